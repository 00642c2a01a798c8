#include "FileUtils/UniqueFileName.h"

#include <cerrno>

#include "FileUtils/Utf.h"
#include "Win/CRuntime.h"

namespace FU {

namespace {
constexpr int kProbeFlags = _O_CREAT | _O_EXCL | _O_TEMPORARY | _O_SHORT_LIVED | _O_RDONLY;  // 0x1540
constexpr int kProbePermission = _S_IREAD | _S_IWRITE;
}  // namespace

std::string MakeUniqueFileName(const std::string& path, unsigned startIndex, bool alwaysNumber) {
    // The extension is looked for in the file name only: a dot in a folder
    // name ("my.dir/clip") is no extension.
    const auto nameStart = path.find_last_of("/\\");
    const auto dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    const std::string base = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : std::string();

    for (unsigned index = startIndex; index < kUniqueFileNameLimit; ++index) {
        const std::string candidate =
            (index == 0 && !alwaysNumber) ? path : base + "-" + std::to_string(index) + extension;
        const int fd = _wsopen(Utf8ToWide(candidate).c_str(), kProbeFlags, _SH_DENYNO, kProbePermission);
        if (fd != -1) {
            _close(fd);  // the temporary file goes with its descriptor
            return candidate;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace FU
