#pragma once
// Volumes and network drives. Linux has no drive letters: a process-wide
// volume table (which tests fill) answers for roots such as "C:\" or "Z:";
// any other root that is an existing folder counts as a fixed volume, with
// the device number as its serial.
#include <vector>

#include "Win/Types.h"
#include "qelcore/utility/PlatformString.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

inline constexpr DWORD NO_ERROR = 0;
inline constexpr DWORD ERROR_NOT_CONNECTED = 2250;
inline constexpr DWORD ERROR_BAD_DEVICE = 1200;

UINT GetDriveTypeW(LPCWSTR rootPathName);
BOOL GetVolumeInformationW(LPCWSTR rootPathName, LPWSTR volumeNameBuffer, DWORD volumeNameSize,
                           DWORD* volumeSerialNumber, DWORD* maximumComponentLength, DWORD* fileSystemFlags,
                           LPWSTR fileSystemNameBuffer, DWORD fileSystemNameSize);
// The remote name of a mapped drive ("Z:" -> "\\server\share").
DWORD WNetGetConnectionW(LPCWSTR localName, LPWSTR remoteName, DWORD* length);
// The temporary folder with a trailing "/" ($TMPDIR or /tmp); units written
// without the NUL, or the size needed when the buffer is too small.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);

namespace Win {
struct VolumeEntry {
    qelcore::utility::PlatformString root;        // "C:\" (compared without case, trailing "\" optional)
    UINT driveType = DRIVE_FIXED;
    qelcore::utility::PlatformString volumeName;  // label
    DWORD serial = 0;
    bool mediumPresent = true;                    // false: volume queries fail (empty removable drive)
    qelcore::utility::PlatformString remoteName;  // non-empty for a mapped network drive
};
void SetVolumeTable(std::vector<VolumeEntry> volumes);
void ClearVolumeTable();
}  // namespace Win
