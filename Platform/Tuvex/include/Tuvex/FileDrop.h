#pragma once
// Files dropped from the desktop: the window system hands them over as
// file-list drag data, offered to the drag-and-drop handler under the drop.
#include <string>
#include <vector>

#include "Tuvex/Types.h"
#include "qelui/datatransfer/DataTransfer.h"

namespace Tuvex {

// The data of a drop of files. Receivers get it as the `const void*` of the
// window layer's drag calls (an `OS_ReceiveData*`) and dynamic_cast it.
class FileListData : public qelui::datatransfer::OS_ReceiveData {
public:
    // Paths as the window system gave them (bytes, any but NUL).
    explicit FileListData(std::vector<std::string> nativePaths);

    // The platform's path strings: UTF-8 decoded; a byte that is not part of
    // UTF-8 becomes a lone surrogate U+DC80-U+DCFF, never U+FFFD, so a name
    // that cannot be written back is seen as such rather than taken for
    // another file.
    const std::vector<PlatformString>& GetPaths() const { return Payload().GetFiles(); }
    const std::vector<std::string>& GetNativePaths() const { return mNativePaths; }

private:
    std::vector<std::string> mNativePaths;
};

// Offers files dropped at a screen point to the innermost handler there that
// accepts drag and drop (enter, then drop when it answered an effect, else
// leave). A drop of nothing, or where no window or handler takes it, is
// ignored. True when a handler took the drop.
bool DropFiles(const Point& screen, std::vector<std::string> nativePaths);

}  // namespace Tuvex
