#pragma once
// What the system knows about the volume a path lies on.
#include <cstdint>
#include <string>

namespace FU {

enum DriveKind : std::uint8_t {
    kDriveUnknown = 0,
    kDriveRemovable = 1,
    kDriveFixed = 2,
    kDriveRemote = 3,
    kDriveCDROM = 4,
    kDriveRAMDisk = 5,
};

DriveKind GetDriveKind(const std::string& path);
// Volume label and serial number (decimal text) of the path's volume; for a
// network path both are "//server/share". False (outputs unchanged) when
// the volume cannot be asked; showErrorDialogs false keeps the system's
// critical-error dialog away during the query.
bool GetVolumeInfo(const std::string& path, std::string& volumeName, std::string& serialText, bool showErrorDialogs);
// "Z:/clips/a.mp4" on a drive mapped to \\server\share gives
// "//server/share/clips/a.mp4"; any other path comes back unchanged.
std::string ToNetworkPath(const std::string& path);
// The temporary folder with "/" separators, ending with "/".
std::string GetTempFolder();

}  // namespace FU
