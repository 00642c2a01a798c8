/*
 * Answers drive, volume, network-connection and temporary-path queries from a table in memory,
 * with the Linux file system behind it. SetVolumeTable replaces the table as a whole; FindVolume
 * compares normalised roots and copies the entry out under the same mutex, so callers use it
 * without the lock. The type and volume queries try a root absent from the table as an absolute
 * folder, while WNetGetConnectionW does not.
 */
#include "Win/Volumes.h"

#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <optional>

#include "qelcore/utility/UTF.h"

namespace {

using qelcore::utility::PlatformString;

struct VolumesState {
    std::mutex mutex;
    std::vector<Win::VolumeEntry> volumes;
};
VolumesState& GetVolumesState() {
    static VolumesState state;
    return state;
}

// Brings roots to one form for comparison: trailing separators go and ASCII letters are raised, so
// "c:\" and "C:" both become "C:". Letters outside a to z keep their case.
PlatformString NormalisedRoot(PlatformString root) {
    while (!root.empty() && (root.back() == u'\\' || root.back() == u'/')) root.pop_back();
    for (auto& c : root)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return root;
}

std::optional<Win::VolumeEntry> FindVolume(LPCWSTR root) {
    if (!root) return std::nullopt;
    const PlatformString wanted = NormalisedRoot(root);
    VolumesState& s = GetVolumesState();
    std::lock_guard lock(s.mutex);
    // The stored root is normalised as well, so table entries may be written either way; the first
    // match wins.
    for (const auto& v : s.volumes)
        if (NormalisedRoot(v.root) == wanted) return v;
    return std::nullopt;
}

// A Linux folder given with backslashes ("\media\") as the path-root logic makes it.
std::optional<struct stat> StatFolder(LPCWSTR root) {
    if (!root || !*root) return std::nullopt;
    std::string path = qelcore::utility::UTF16to8(root);
    for (auto& c : path)
        if (c == '\\') c = '/';
    struct stat st {};
    if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return st;
}

// Copies everything or nothing. The size counts the terminator, so "DATA" needs 5 and fails with
// 4, leaving the buffer untouched; a null buffer succeeds only with size 0.
bool CopyOut(const PlatformString& text, LPWSTR buffer, DWORD size) {
    if (!buffer) return size == 0;
    if (text.size() >= size) return false;
    text.copy(buffer, text.size());
    buffer[text.size()] = u'\0';
    return true;
}

}  // namespace

UINT GetDriveTypeW(LPCWSTR root) {
    if (auto v = FindVolume(root)) return v->driveType;
    return StatFolder(root) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

BOOL GetVolumeInformationW(LPCWSTR root, LPWSTR volumeName, DWORD volumeNameSize, DWORD* serial,
                           DWORD* maximumComponentLength, DWORD* fileSystemFlags, LPWSTR fileSystemName,
                           DWORD fileSystemNameSize) {
    PlatformString label;
    DWORD serialNumber = 0;
    if (auto v = FindVolume(root)) {
        // A listed drive without a medium fails here and is not tried as a folder.
        if (!v->mediumPresent) return FALSE;
        label = v->volumeName;
        serialNumber = v->serial;
    } else if (auto st = StatFolder(root)) {
        // A plain folder has no serial of its own, so its device number, narrowed to a DWORD, is
        // reported and the label stays empty.
        serialNumber = static_cast<DWORD>(st->st_dev);
    } else {
        return FALSE;
    }
    if (volumeName && !CopyOut(label, volumeName, volumeNameSize)) return FALSE;
    if (fileSystemName && !CopyOut(u"", fileSystemName, fileSystemNameSize)) return FALSE;
    if (serial) *serial = serialNumber;
    if (maximumComponentLength) *maximumComponentLength = 255;
    if (fileSystemFlags) *fileSystemFlags = 0;
    return TRUE;
}

DWORD WNetGetConnectionW(LPCWSTR localName, LPWSTR remoteName, DWORD* length) {
    if (!localName || !length) return ERROR_INVALID_PARAMETER;
    auto v = FindVolume(localName);
    if (!v) return ERROR_BAD_DEVICE;
    if (v->remoteName.empty()) return ERROR_NOT_CONNECTED;
    // The length counts the terminator: a name of 10 characters with a length of 10 stores 11 and
    // returns ERROR_MORE_DATA. On success the length is left as it came.
    if (!remoteName || v->remoteName.size() >= *length) {
        *length = static_cast<DWORD>(v->remoteName.size() + 1);
        return static_cast<DWORD>(ERROR_MORE_DATA);
    }
    CopyOut(v->remoteName, remoteName, *length);
    return NO_ERROR;
}

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = (tmp && *tmp) ? tmp : "/tmp";
    if (folder.back() != '/') folder.push_back('/');
    const PlatformString wide = qelcore::utility::UTF8to16(folder);
    // The two results count differently. For "/tmp/" a buffer of 6 or more gives 5, the characters
    // written; a null or smaller one gives 6, the size needed with the terminator.
    if (!buffer || wide.size() >= bufferLength) return static_cast<DWORD>(wide.size() + 1);
    CopyOut(wide, buffer, bufferLength);
    return static_cast<DWORD>(wide.size());
}

namespace Win {
void SetVolumeTable(std::vector<VolumeEntry> volumes) {
    VolumesState& s = GetVolumesState();
    std::lock_guard lock(s.mutex);
    s.volumes = std::move(volumes);
}
void ClearVolumeTable() { SetVolumeTable({}); }
}  // namespace Win
