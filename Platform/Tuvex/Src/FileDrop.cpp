#include "Tuvex/FileDrop.h"

#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/Desktop.h"
#include "qelcore/utility/UTF.h"
#include "qelui/RefCounted.h"
#include "qelui/ui/Node.h"

namespace Tuvex {

FileListData::FileListData(std::vector<std::string> nativePaths) : mNativePaths(std::move(nativePaths)) {
    mPaths.reserve(mNativePaths.size());
    for (const std::string& path : mNativePaths) mPaths.push_back(qelcore::utility::UTF8to16(path));
}

bool DropFiles(const Point& screen, std::vector<std::string> nativePaths) {
    std::erase_if(nativePaths, [](const std::string& path) { return path.empty(); });
    if (nativePaths.empty()) return false;
    OSWindow* window = Testing::Desktop::Get().FindWindowAt(screen);
    if (!window) return false;
    Point local = screen;
    window->ScreenToClient(local);
    qelui::ui::UI_Node* node = window->GetHostNode()->UI_FindNodeAt({float(local.x), float(local.y)});
    for (; node; node = node->UI_GetParentContainer()) {
        auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(node);
        if (handler && handler->UI_AcceptsDragAndDrop()) break;
    }
    if (!node) return false;
    // The handler may change the tree it sits in while it takes the drop.
    const qelui::RefPtr<qelui::ui::UI_Node> keep(node);
    auto* handler = dynamic_cast<qelui::ui::UI_DragDropHandler*>(node);
    const FileListData data(std::move(nativePaths));
    const void* carried = static_cast<const qelui::datatransfer::OS_ReceiveData*>(&data);
    const qelui::ui::PointF at = node->UI_GlobalToLocal({float(screen.x), float(screen.y)});
    if (handler->UI_DragEnter(carried, at) == 0) {
        handler->UI_DragLeave();
        return false;
    }
    return handler->UI_Drop(carried, at);
}

}  // namespace Tuvex
