#pragma once
// The preference store behind IProperties: the user's entries and the
// administrator's locked entries, each a serializer dictionary kept in memory
// and saved atomically to the user's file.
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "BE/Serialization/ISerializeable.h"
#include "BE/Serialization/SerializeableValue.h"
#include "SerializedNode.h"
#include "qelcore/utility/ImmutableString.h"

namespace BE::detail {

class PreferenceStore {
public:
    // Reads both files; a missing or unreadable file gives an empty set (an
    // unreadable user file is set aside as "<file>.bad", said on standard
    // error and on the desktop, so that the next save does not destroy what
    // a person may still want to repair; one read in part is copied there
    // and saved again without its damaged entries).
    // Temporary files of saves that were killed part-way are removed.
    //
    // Saves from several processes: each save takes the advisory lock on
    // "<file>.lock", reads the file as it is now, applies the keys this store
    // changed since its last save, writes and renames. Keys nobody else
    // changed survive every save; a key two processes changed holds the
    // later save's value.
    PreferenceStore(std::string userFile, std::string lockedFile);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void Synchronize();
    bool GetValue(const std::string& key, SerializeableValue& value);
    bool SetValue(const std::string& key, const SerializeableValue& value, bool saveNow);
    bool IsReadOnly(const std::string& key);
    void SetReadOnly(const std::string& key, bool readOnly);
    bool GetObject(const std::string& key, ISerializeableRef& object);
    bool SetObject(const std::string& key, const ISerializeableRef& object, bool saveNow);
    bool Flush();
    const qelcore::utility::ImmutableString& GetWarningStation() const { return mStation; }

private:
    struct FileStamp {
        bool exists = false;
        std::int64_t modified = 0;
        std::int64_t size = 0;
        std::uint64_t inode = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    FileStamp Stamp() const;
    void LoadUserFile();
    // False when the file could not be set aside (it must then stay).
    bool KeepAsideUnreadableFile(std::int32_t status);
    std::string LockPath() const { return mUserFile + ".lock"; }
    // A copy of the file read with damaged entries is kept once (true when
    // it was, or had been before); false when none could be made.
    bool KeepCopyOfPartlyRead(const FileStamp& stamp, const std::string& text, std::int32_t status);
    bool SaveLocked();
    bool Refuse(const std::string& key);
    void Store(std::unique_ptr<Node> entry, bool saveNow);

    std::recursive_mutex mMutex;
    const std::string mUserFile;
    Node mEntries;
    Node mLocked;
    std::set<std::string> mReadOnly;
    std::set<std::string> mPending;  // changed here, not yet saved
    FileStamp mStamp;
    // The file as this store's last save left it: never kept aside.
    FileStamp mSaved;
    // The file read in part whose copy was kept.
    FileStamp mCopied;
    bool mSaidTooLarge = false;
    qelcore::utility::ImmutableString mStation;
};

}  // namespace BE::detail
