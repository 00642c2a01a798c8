/*
 * Answers questions about drives, network shares and the temporary folder, with paths written in
 * forward slashes. A path starting with "//" is handled as text alone, without asking Windows;
 * other paths are first cut to their root or drive, which is what the system calls take.
 */
#include "FileUtils/Volumes.h"

#include <boost/lexical_cast.hpp>

#include "FileUtils/PathNames.h"
#include "FileUtils/Utf.h"
#include "Win/Process.h"
#include "Win/Volumes.h"

namespace FU {

namespace {
// The end of "//server/share": the fourth "/" of a network path.
std::string::size_type FourthSlash(const std::string& path) {
    // Starts on the second slash; in "//srv/vol/x" the search finds index 5 and then 9.
    std::size_t pos = 1;
    for (int found = 2; found < 4; ++found) {
        pos = path.find('/', pos + 1);
        if (pos == std::string::npos) return pos;
    }
    return pos;
}
}  // namespace

DriveKind GetDriveKind(const std::string& path) {
    if (path.starts_with("//")) return kDriveRemote;
    const std::u16string root = Utf8ToWide(ToBackslashes(PathRoot(path)));
    switch (GetDriveTypeW(root.c_str())) {
        case DRIVE_REMOVABLE: return kDriveRemovable;
        case DRIVE_FIXED: return kDriveFixed;
        case DRIVE_REMOTE: return kDriveRemote;
        case DRIVE_CDROM: return kDriveCDROM;
        case DRIVE_RAMDISK: return kDriveRAMDisk;
        default: return kDriveUnknown;
    }
}

bool GetVolumeInfo(const std::string& path, std::string& volumeName, std::string& serialText, bool showErrorDialogs) {
    if (path.starts_with("//")) {
        const auto end = FourthSlash(path);
        if (end == std::string::npos) return false;
        // The share stands in for both name and serial: "//srv/vol/x" gives "//srv/vol". A path
        // without the fourth slash was turned down above.
        volumeName = serialText = path.substr(0, end);
        return true;
    }
    const std::u16string root = Utf8ToWide(ToBackslashes(PathRoot(path)));
    // The error mode belongs to the whole process, so the old one is put back after the call. The
    // flag keeps Windows from showing a message box when, say, a drive holds no disk.
    const UINT previous = SetErrorMode(showErrorDialogs ? 0 : SEM_FAILCRITICALERRORS);
    char16_t name[256] = {};
    DWORD serial = 0, maxComponent = 0, flags = 0;
    const BOOL ok = GetVolumeInformationW(root.c_str(), name, 256, &serial, &maxComponent, &flags, nullptr, 0);
    if (ok) {
        volumeName = WideToUtf8(name);
        serialText = boost::lexical_cast<std::string>(serial);
    }
    SetErrorMode(previous);
    return ok != FALSE;
}

// If Z: is connected to the share "//srv/vol", "Z:/a" becomes "//srv/vol/a". A drive without a
// network connection makes the lookup fail, and the path comes back unchanged.
std::string ToNetworkPath(const std::string& path) {
    if (path.starts_with("//")) return path;
    const auto slash = path.find('/');
    const std::string drive = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash);
    char16_t remote[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (WNetGetConnectionW(Utf8ToWide(drive).c_str(), remote, &length) != NO_ERROR) return path;
    return ToForwardSlashes(WideToUtf8(remote)) + rest;
}

std::string GetTempFolder() {
    char16_t buffer[MAX_PATH] = {};
    const DWORD n = GetTempPathW(MAX_PATH, buffer);
    // A result above the capacity is the size needed, not a length copied, so the buffer can't be
    // used then.
    if (n == 0 || n >= MAX_PATH) return {};
    return ToForwardSlashes(WideToUtf8(std::u16string(buffer, n)));
}

}  // namespace FU
