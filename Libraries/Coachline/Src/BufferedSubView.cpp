#include "Coachline/BufferedSubView.h"

#include "CoachMarks/RefreshState.h"
#include "Tuvex/Scale.h"

namespace GEW {

namespace {

// Beyond this many pixels a side an off-screen costs more than it saves
// (and the drawing layer refuses it well before its own limit).
constexpr int kMaxBufferedPixelSide = 8192;

}  // namespace

Tuvex::ViewBase::RefreshState_t BufferedSubView::SetRefreshState(RefreshState_t state) {
    int current = RefreshState();
    const int old = GE::ApplyRefreshState(current, state);
    if (current != old) Tuvex::SubView::SetRefreshState(current);
    return old;
}

void BufferedSubView::ResizeOffscreen(const Tuvex::Extent& size) {
    const int scale = static_cast<int>(Tuvex::GetScaleFactor()) > 0 ? static_cast<int>(Tuvex::GetScaleFactor()) : 1;
    const bool fits = size.width >= 1 && size.height >= 1 && static_cast<long long>(size.width) * scale <= kMaxBufferedPixelSide &&
                      static_cast<long long>(size.height) * scale <= kMaxBufferedPixelSide;
    if (fits) {
        mOffscreen = std::make_unique<Tuvex::DC>(size.width, size.height, static_cast<float>(scale));
    } else {
        mOffscreen.reset();
    }
    EnableDoubleBuffering(fits);
    SetRefreshState(3);
}

}  // namespace GEW
