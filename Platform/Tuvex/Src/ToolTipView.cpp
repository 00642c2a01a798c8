/*
 * Owns one ToolTipWindow for a window and forwards to it, turning client points into screen points
 * on the way.
 */
#include "Tuvex/ToolTipView.h"

#include "Tuvex/OSWindow.h"
#include "Tuvex/ToolTipWindow.h"

namespace Tuvex {

namespace {
constexpr int kMinWidth = 60;
constexpr int kMaxWidth = 300;
constexpr int kMargin = 6;
}  // namespace

// The zeros are the show delay and the hiding time: the tip appears at once and no timer hides it.
ToolTipView::ToolTipView(OSWindow* window)
    : mWindow(window),
      mTip(std::make_unique<ToolTipWindow>(window, window, ToolTipWindow::kBelowPoint, 0, kMinWidth, kMaxWidth, kMargin,
                                           0)) {}

ToolTipView::~ToolTipView() = default;

void ToolTipView::SetToolTipHeader(const PlatformString& header) { mTip->SetToolTipHeader(header); }
void ToolTipView::SetToolTipText(const PlatformString& text) { mTip->SetToolTipText(text); }

void ToolTipView::ShowToolTipWindow(const Point& clientPoint) {
    Point screen = clientPoint;
    // Without a window the point is passed on unchanged, as if already in screen coordinates.
    if (mWindow) mWindow->ClientToScreen(screen);
    mTip->ShowToolTipWindow(screen);
}

bool ToolTipView::HideToolTipWindow() { return mTip->HideToolTipWindow(); }
bool ToolTipView::IsShown() const { return mTip->IsToolTipWindowVisible(); }
void ToolTipView::DestroyToolTipWindow() { mTip->Destroy(); }

}  // namespace Tuvex
