#include "StageKeeper/WorkspaceTitleBar.h"

#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace WM {

namespace {
// Lengths at 100 %, scaled once when the library loads.
const std::int32_t kBarHeight = static_cast<std::int32_t>(42 * Tuvex::GetViewScaleFactor());
const std::int32_t kStripHeight = static_cast<std::int32_t>(2 * Tuvex::GetViewScaleFactor());
const Tuvex::Color kBarColour{38, 38, 38};
const Tuvex::Color kStripColour{24, 24, 24};
}  // namespace

WorkspaceTitleBar::WorkspaceTitleBar(Tuvex::Commander* commander) { SetSuperCommander(commander); }

WorkspaceTitleBar::~WorkspaceTitleBar() {
    if (IsCreated()) Destroy();
}

std::int32_t WorkspaceTitleBar::GetTitleBarHeight() { return kBarHeight + kStripHeight; }

Tuvex::Rect WorkspaceTitleBar::GetButtonScreenRect(std::uint32_t) const {
    Tuvex::Rect rect = ClientRect(false);
    rect.width = 0;
    ClientToScreen(rect);
    return rect;
}

void WorkspaceTitleBar::ToggleWSButtons(bool quick) {
    mQuickToggled = quick;
    mExpertToggled = !quick;
    mGlimsaToggled = false;
    Invalidate();
}

void WorkspaceTitleBar::SetNoviceMode(bool on) {
    mNoviceMode = on;
    if (on) {
        mQuickToggled = true;
        mExpertToggled = false;
        mGlimsaToggled = false;
    }
}

void WorkspaceTitleBar::SetGlimsaMode(bool on) {
    mGlimsaToggled = on;
    if (on) mQuickToggled = mExpertToggled = false;
}

void WorkspaceTitleBar::SetGlimsaButtonHidden(bool hidden) {
    mGlimsaButtonHidden = hidden;
    Invalidate();
}

void WorkspaceTitleBar::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect(false);
    dc.FillRect({client.x, client.y, client.width, kBarHeight}, kBarColour);
    dc.FillRect({client.x, client.y + kBarHeight, client.width, kStripHeight}, kStripColour);
}

}  // namespace WM
