#pragma once
// Developer switches: an in-memory table of text entries by key.
#include <map>
#include <string>

#include "qelcore/threads/RecursiveMutex.h"

namespace qelcore::debug {

class DebugDatabase {
public:
    static DebugDatabase& Instance();

    // The entry's text, or the default when the key has no entry.
    std::string GetEntry(const std::string& key, const std::string& defaultValue) const;
    void SetEntry(const std::string& key, const std::string& value);
    bool HasEntry(const std::string& key) const;
    void RemoveEntry(const std::string& key);
    void Clear();

private:
    DebugDatabase() = default;
    mutable threads::RecursiveMutex mMutex;
    std::map<std::string, std::string> mEntries;
};

// Reads a boolean switch: true exactly when the entry is the text "true".
inline bool ReadDebugBoolSwitch(const std::string& key, bool defaultValue) {
    return DebugDatabase::Instance().GetEntry(key, defaultValue ? "true" : "false") == "true";
}

}  // namespace qelcore::debug
