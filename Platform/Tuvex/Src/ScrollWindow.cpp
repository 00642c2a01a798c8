/*
 * Records scroll requests instead of moving pixels: ScrollWindow notes the target and offsets,
 * then repaints the whole window. The Testing functions read and clear that record under the same
 * mutex.
 */
#include "Tuvex/ScrollWindow.h"

#include <mutex>

#include "Tuvex/OSWindow.h"

namespace Tuvex {

namespace {
std::mutex gMutex;
std::vector<Testing::ScrollRecord>& ScrollRecords() {
    static std::vector<Testing::ScrollRecord> records;
    return records;
}
}  // namespace

bool ScrollWindow(HWND window, int dx, int dy, const Rect*, const Rect*) {
    OSWindow* target = OSWindow::FromHWND(window);
    // A handle with no OSWindow behind it leaves no record.
    if (!target) return false;
    {
        std::lock_guard lock(gMutex);
        ScrollRecords().push_back({target, dx, dy});
    }
    target->Invalidate();
    return true;
}

namespace Testing {
std::vector<ScrollRecord> GetWindowScrolls() {
    // The list is copied while the lock is held, so the caller's copy is unaffected by later
    // scrolls.
    std::lock_guard lock(gMutex);
    return ScrollRecords();
}
void ClearWindowScrolls() {
    std::lock_guard lock(gMutex);
    ScrollRecords().clear();
}
}  // namespace Testing

}  // namespace Tuvex
