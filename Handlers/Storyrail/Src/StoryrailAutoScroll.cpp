/*
 * Forwards auto-scroll requests to a scroll bar held by weak reference, locking it anew for each
 * call, so that once the bar is gone requests do nothing and the mode query answers false.
 */
#include "StoryrailBay/StoryrailAutoScroll.h"

#include "Tuvex/ScrollBar.h"

namespace StoryrailBay {

bool ScrollBarAutoScroll::IsInAutoScrollMode() const {
    const auto bar = mBar.lock();
    return bar && bar->IsInAutoScrollMode();
}

void ScrollBarAutoScroll::StartAutoScroll(bool leftward, unsigned delay) {
    if (const auto bar = mBar.lock()) bar->StartExternalAutoScroll(leftward, delay);
}

void ScrollBarAutoScroll::ChangeAutoScrollDelay(unsigned delay) {
    if (const auto bar = mBar.lock()) bar->ChangeExternalAutoScrollDelay(delay);
}

void ScrollBarAutoScroll::StopAutoScroll() {
    if (const auto bar = mBar.lock()) bar->StopExternalAutoScroll();
}

}  // namespace StoryrailBay
