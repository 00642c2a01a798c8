/*
 * Delivers a list of file paths to the drag-and-drop node under a screen point, as an enter
 * followed at once by the drop.
 */
#include "Tuvex/FileDrop.h"

#include "DragLoop.h"

#include "Tuvex/OSWindow.h"
#include "Tuvex/Desktop.h"
#include "qelcore/utility/UTF.h"
#include "qelui/RefCounted.h"
#include "qelui/ui/Node.h"

namespace Tuvex {

FileListData::FileListData(std::vector<std::string> nativePaths) : mNativePaths(std::move(nativePaths)) {
    for (const std::string& path : mNativePaths) MutablePayload().AddFile(qelcore::utility::UTF8to16(path));
}

bool DropFiles(const Point& screen, std::vector<std::string> nativePaths) {
    std::erase_if(nativePaths, [](const std::string& path) { return path.empty(); });
    if (nativePaths.empty()) return false;
    // The handler may change the tree it sits in while it takes the drop.
    const qelui::RefPtr<qelui::ui::UI_Node> node = internal::FindDragDropNodeAt(screen);
    if (!node) return false;
    auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(node.Get());
    // Lives on this stack frame, so the pointer given to the handler is good only until DropFiles
    // returns.
    const FileListData data(std::move(nativePaths));
    const void* carried = static_cast<const qelui::datatransfer::OS_ReceiveData*>(&data);
    const qelui::ui::PointF at = node->UI_GlobalToLocal({float(screen.x), float(screen.y)});
    // Zero means the handler refuses the data. It has already seen the enter, so it gets a leave
    // to close it.
    if (handler->UI_DragEnter(carried, at) == 0) {
        handler->UI_DragLeave();
        return false;
    }
    return handler->UI_Drop(carried, at);
}

}  // namespace Tuvex
