#pragma once
// A find search that is closed when it goes out of scope, also when an
// exception passes.
#include "Win/Files.h"

namespace FU {

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : mHandle(handle) {}
    ~FindHandle() {
        if (IsValid()) FindClose(mHandle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool IsValid() const { return mHandle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return mHandle; }

private:
    HANDLE mHandle;
};

inline bool IsDotEntry(const char16_t* name) {
    return name[0] == u'.' && (name[1] == u'\0' || (name[1] == u'.' && name[2] == u'\0'));
}
inline bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
// A folder the walks descend into: a real one, not a link to one.
inline bool IsWalkableFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace FU
