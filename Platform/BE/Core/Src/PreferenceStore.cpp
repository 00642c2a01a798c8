#include "PreferenceStore.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "BE/Preferences/IProperties.h"
#include "BE/Preferences/PreferenceDefaults.h"
#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "BE/Serialization/XMLFile.h"
#include "FileIO.h"
#include "FileLock.h"
#include "ValueText.h"
#include "XmlCodec.h"
#include "qelcore/filesupport/SetAside.h"
#include "qelcore/messaging/Messaging.h"

namespace BE::detail {

namespace {

constexpr const char* kWarningStation = "be.properties";
// How long a save waits for another process's save to finish.
constexpr int kSaveLockTimeoutMilliseconds = 10'000;
// Opening only tidies up: it does not wait long for a busy lock.
constexpr int kOpenLockTimeoutMilliseconds = 200;

std::int64_t WallClockNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<Node> CloneNode(const Node& node) {
    auto copy = std::make_unique<Node>();
    copy->kind = node.kind;
    copy->key = node.key;
    copy->type = node.type;
    copy->text = node.text;
    copy->escaped = node.escaped;
    copy->hasVersion = node.hasVersion;
    copy->version = node.version;
    copy->isEmptyObject = node.isEmptyObject;
    copy->classIsValid = node.classIsValid;
    copy->classID = node.classID;
    copy->className = node.className;
    copy->hasIndex = node.hasIndex;
    copy->index = node.index;
    copy->listComplete = node.listComplete;
    copy->positions = node.positions;
    copy->children.reserve(node.children.size());
    for (const auto& child : node.children) copy->children.push_back(CloneNode(*child));
    return copy;
}

// What reading a preference document came to; entries are set only when read.
enum class Read {
    kRead,
    kMissing,
    // Something else than a regular file is there: never read, never
    // replaced, never kept aside (it is not ours).
    kNotRegular,
    // A file that cannot be used (too large, not a document).
    kUnreadable,
};

struct ReadResult {
    Read read = Read::kMissing;
    Status status = kStatus_OK;  // kStatus_ReadWithDefects: read, some entries left out
    std::string text;            // the file as read, kept only when entries were left out
};

ReadResult ReadEntries(const std::string& path, Node& entries) {
    ReadResult result;
    if (path.empty()) return result;
    std::string text;
    result.status = ReadWholeFile(path, kMaxDocumentBytes, text);
    if (result.status == kStatus_FileNotFound) return result;
    if (result.status == kStatus_NotRegularFile) {
        result.read = Read::kNotRegular;
        return result;
    }
    result.read = Read::kUnreadable;
    if (result.status < 0) return result;
    Node read;
    result.status = DecodeDocument(text, read);
    if (result.status < 0) return result;
    entries = std::move(read);
    result.read = Read::kRead;
    if (result.status == kStatus_ReadWithDefects) result.text = std::move(text);
    return result;
}

constexpr const char* kWhat = "preferences file";

}  // namespace

PreferenceStore::PreferenceStore(std::string userFile, std::string lockedFile)
    : mUserFile(std::move(userFile)), mStation(kWarningStation) {
    qelcore::messaging::RegisterStation(mStation);
    if (ReadEntries(lockedFile, mLocked).read != Read::kRead) mLocked = Node();
    for (const auto& entry : mLocked.children) mReadOnly.insert(entry->key);
    if (!mUserFile.empty()) {
        // Under the lock no save is running, so a temporary file older than
        // this open belongs to a save that was killed.
        const std::int64_t openedAt = WallClockNanos();
        FileLock lock(LockPath(), kOpenLockTimeoutMilliseconds);
        if (lock.IsHeld()) RemoveStaleSaveFiles(mUserFile, openedAt);
    }
    LoadUserFile();
}

PreferenceStore::~PreferenceStore() { Flush(); }

PreferenceStore::FileStamp PreferenceStore::Stamp() const {
    FileStamp stamp;
    struct stat info {};
    if (mUserFile.empty() || ::stat(mUserFile.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.modified = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.size = info.st_size;
    stamp.inode = info.st_ino;
    return stamp;
}

bool PreferenceStore::KeepAsideUnreadableFile(std::int32_t status) {
    return !qelcore::filesupport::SetAside(mUserFile, kWhat, DescribeReadStatus(status)).empty();
}

void PreferenceStore::LoadUserFile() {
    const FileStamp stamp = Stamp();
    Node read;
    ReadResult outcome = ReadEntries(mUserFile, read);
    if (outcome.read == Read::kUnreadable || outcome.read == Read::kNotRegular) {
        // The file this store saved last stays, whatever happens to its
        // reading: what it holds is what the store holds.
        if (outcome.read == Read::kUnreadable && !(stamp == mSaved)) KeepAsideUnreadableFile(outcome.status);
        mStamp = Stamp();
        return;
    }
    // Entries that could not be read would be gone with the next save: the
    // file as it is goes to a copy, and is saved again at once without them,
    // so that the next start reads it whole and keeps no second copy.
    const bool leftOut =
        outcome.status == kStatus_ReadWithDefects && KeepCopyOfPartlyRead(stamp, outcome.text, outcome.status);
    // Changes made here and not saved yet win over the file.
    for (const std::string& key : mPending) {
        if (const Node* mine = mEntries.Find(key)) read.Put(CloneNode(*mine), true);
    }
    mEntries = std::move(read);
    mStamp = stamp;
    if (leftOut) SaveLocked();
}

void PreferenceStore::Synchronize() {
    std::lock_guard lock(mMutex);
    if (Stamp() != mStamp) LoadUserFile();
}

bool PreferenceStore::GetValue(const std::string& key, SerializeableValue& value) {
    std::lock_guard lock(mMutex);
    const Node* node = mLocked.Find(key);
    if (!node) node = mEntries.Find(key);
    if (node) return node->kind == kNodeValue && LoadValue(*node, value);
    std::string text;
    return FindPreferenceDefault(key, text) && value.FromText(text);
}

bool PreferenceStore::IsReadOnly(const std::string& key) {
    std::lock_guard lock(mMutex);
    return mReadOnly.count(key) != 0;
}

void PreferenceStore::SetReadOnly(const std::string& key, bool readOnly) {
    std::lock_guard lock(mMutex);
    // Keys locked by the administrator stay locked.
    if (readOnly) mReadOnly.insert(key);
    else if (!mLocked.Find(key)) mReadOnly.erase(key);
}

bool PreferenceStore::Refuse(const std::string& key) {
    if (!mReadOnly.count(key)) return false;
    qelcore::messaging::PostMessageToUIThread(mStation, OverrideReadOnlyPropertyWarningMessage());
    return true;
}

void PreferenceStore::Store(std::unique_ptr<Node> entry, bool saveNow) {
    mPending.insert(entry->key);
    mEntries.Put(std::move(entry), true);
    if (saveNow) SaveLocked();
}

bool PreferenceStore::SetValue(const std::string& key, const SerializeableValue& value, bool saveNow) {
    std::lock_guard lock(mMutex);
    if (!IsStorableName(key) || Refuse(key)) return false;
    auto entry = std::make_unique<Node>();
    entry->kind = kNodeValue;
    entry->key = key;
    StoreValue(*entry, value);
    Store(std::move(entry), saveNow);
    return true;
}

bool PreferenceStore::SetObject(const std::string& key, const ISerializeableRef& object, bool saveNow) {
    // The object writes itself outside the lock: its code may read preferences.
    auto document = std::make_shared<WriteDocument>();
    {
        DataWriter writer(document, &document->root, 1);
        writer.WriteObject(key, object);
    }
    if (document->status < 0 || document->root.children.empty()) return false;
    std::lock_guard lock(mMutex);
    if (Refuse(key)) return false;
    Store(std::move(document->root.children.front()), saveNow);
    return true;
}

bool PreferenceStore::GetObject(const std::string& key, ISerializeableRef& object) {
    auto document = std::make_shared<ReadDocument>();
    {
        std::lock_guard lock(mMutex);
        const Node* node = mLocked.Find(key);
        if (!node) node = mEntries.Find(key);
        if (!node || node->kind != kNodeObject) return false;
        document->root.Put(CloneNode(*node), true);
    }
    DataReader reader(document, &document->root);
    ISerializeableRef read = reader.ReadObject(key);
    if (!read) return false;
    object = read;
    return true;
}

bool PreferenceStore::KeepCopyOfPartlyRead(const FileStamp& stamp, const std::string& text, std::int32_t status) {
    if (stamp == mCopied) return true;
    if (qelcore::filesupport::KeepCopy(mUserFile, text, kWhat, DescribeReadStatus(status)).empty()) return false;
    mCopied = stamp;
    return true;
}

bool PreferenceStore::SaveLocked() {
    if (mUserFile.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(mUserFile).parent_path(), ec);
    FileLock lock(LockPath(), kSaveLockTimeoutMilliseconds);
    if (!lock.IsHeld()) return false;
    // Start from the file as it is now: other processes' saves stay.
    Node merged;
    const FileStamp stamp = Stamp();
    const ReadResult outcome = ReadEntries(mUserFile, merged);
    switch (outcome.read) {
        case Read::kRead:
            // What the save would leave out of a damaged file is kept first.
            if (outcome.status == kStatus_ReadWithDefects && !KeepCopyOfPartlyRead(stamp, outcome.text, outcome.status))
                return false;
            break;
        case Read::kMissing: merged = Node(); break;
        case Read::kNotRegular: return false;
        case Read::kUnreadable:
            if (stamp == mSaved) {
                merged = std::move(*CloneNode(mEntries));
            } else {
                // Never written over: a file that could not be set aside stays.
                if (!KeepAsideUnreadableFile(outcome.status)) return false;
                merged = Node();
            }
            break;
    }
    for (const std::string& key : mPending) {
        if (const Node* mine = mEntries.Find(key)) merged.Put(CloneNode(*mine), true);
    }
    // What this save writes must read back: a file past the reader's bound
    // would be kept aside as unreadable at the next start, and with it
    // everything the user had.
    const std::string text = EncodeDocument(merged);
    const std::int32_t written = WriteDocumentFile(mUserFile, text);
    if (written == kStatus_TooLarge && !mSaidTooLarge) {
        std::fprintf(stderr,
                     "The preferences were not saved: at %zu bytes they would be larger than the %zu bytes "
                     "read back; \"%s\" stays as it was.\n",
                     text.size(), kMaxDocumentBytes, mUserFile.c_str());
        mSaidTooLarge = true;
    }
    if (written != kStatus_OK) return false;
    mEntries = std::move(merged);
    mPending.clear();
    mStamp = mSaved = Stamp();
    return true;
}

bool PreferenceStore::Flush() {
    std::lock_guard lock(mMutex);
    return mPending.empty() || SaveLocked();
}

}  // namespace BE::detail
