#include "Tuvex/FileDrop.h"

#include <cstdint>

#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/Desktop.h"
#include "qelui/RefCounted.h"
#include "qelui/ui/Node.h"

namespace Tuvex {

namespace {

PlatformString PathFromBytes(const std::string& bytes) {
    PlatformString out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = b0 < 0x80 ? 1 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3
                                 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
        bool ok = length > 0 && i + length <= bytes.size();
        std::uint32_t codePoint = length == 1 ? b0 : b0 & (0x7F >> length);
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            ok = (b & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (b & 0x3F);
        }
        if (ok && length == 3) ok = codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (ok && length == 4) ok = codePoint >= 0x10000 && codePoint <= 0x10FFFF;
        if (!ok) {
            out.push_back(static_cast<char16_t>(0xDC00 | b0));
            ++i;
            continue;
        }
        if (codePoint > 0xFFFF) {
            out.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(codePoint));
        }
        i += length;
    }
    return out;
}

}  // namespace

FileListData::FileListData(std::vector<std::string> nativePaths) : mNativePaths(std::move(nativePaths)) {
    mPaths.reserve(mNativePaths.size());
    for (const std::string& path : mNativePaths) mPaths.push_back(PathFromBytes(path));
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
