/*
 * Shows a tip in a top-level pop-up of its own, with a pointer towards a given screen point.
 * ShowToolTipWindow creates the pop-up if needed, calls Layout, then either calls Reveal or starts
 * a timer whose notification calls it; Reveal may start a second timer that hides the tip. Layout
 * stores the measured geometry in the pop-up for its PaintSelf, so it has to run before the pop-up
 * is shown.
 */
#include "Tuvex/ToolTipWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Desktop.h"

namespace Tuvex {

namespace {
constexpr int kShowTimer = 1;
constexpr int kHideTimer = 2;
constexpr Color kBody(66, 66, 66);
constexpr Color kEdge(40, 40, 40);
constexpr Color kHeaderColor(255, 255, 255);
constexpr Color kTextColor(222, 222, 222);

// Truncates: 6 at a scale of 1.25 is 7.5 and gives 7.
int Scaled(int designSize) { return static_cast<int>(float(designSize) * GetViewScaleFactor()); }
Font HeaderFont() { return Font::GetFont(FontManager::GetFontID(2, 2)); }
Font TextFont() { return Font::GetFont(FontManager::GetFontID(2, 0)); }
}  // namespace

// The pop-up: the body with header and text, and the pointer on the side
// that faces the point.
class ToolTipWindow::Popup : public OSWindow {
public:
    explicit Popup(ToolTipWindow& tip) : mTip(tip) {}

    // In the pop-up's own coordinates; the window's height beyond the body belongs to the pointer.
    Rect body;
    int pointerX = 0;  // in the window, where the pointer touches the point
    int headerHeight = 0;
    int gap = 0;

protected:
    void PaintSelf(DC& dc) override {
        dc.FillRect(body, kBody);
        dc.FrameRect(body, kEdge, 1.0f);
        // The pointer, a triangle narrowing row by row towards the point.
        const Rect client = ClientRect();
        const bool above = mTip.mPlacement == kAbovePoint;
        const int rows = client.height - body.height;
        for (int row = 0; row < rows; ++row) {
            // With 6 rows, row 0 next to the body is 12 wide and row 5 at the tip is 2 wide.
            const int half = rows - row;
            const int y = above ? body.y + body.height + row : body.y - 1 - row;
            dc.FillRect(Rect(pointerX - half, y, 2 * half, 1), kBody);
        }
        const int margin = Scaled(mTip.mMargin);
        const Rect inner(body.x + margin, body.y + margin, body.width - 2 * margin, body.height - 2 * margin);
        if (!mTip.mHeader.empty())
            dc.DrawString(HeaderFont(), Rect(inner.x, inner.y, inner.width, headerHeight), mTip.mHeader, kHeaderColor,
                          Align::kLeft, VerticalAlignment::kTop, Truncate::kEllipsisEnd);
        // headerHeight and gap are both 0 without a header, so the text then starts right at the
        // margin.
        const int textTop = inner.y + headerHeight + gap;
        dc.DrawMultilineString(TextFont(), Rect(inner.x, textTop, inner.width, inner.y + inner.height - textTop),
                               mTip.mText, kTextColor);
    }
    bool LeftButtonDownSelf(const Point&, KeyModifiers) override {
        mTip.HideToolTipWindow();
        return true;
    }
    bool TimerNotifySelf(int timerID) override {
        // UILoop timers repeat until removed; this makes both of them fire once.
        RemoveTimer(timerID);
        if (timerID == kShowTimer) mTip.Reveal();
        else if (timerID == kHideTimer) mTip.HideToolTipWindow();
        return timerID == kShowTimer || timerID == kHideTimer;
    }

private:
    ToolTipWindow& mTip;
};

// Values are forced into range here: any placement other than kAbovePoint means below, and
// mMaxWidth is never under mMinWidth, which the clamp in Layout relies on.
ToolTipWindow::ToolTipWindow(OSWindow* owner, Commander* commander, int placement, int showDelay, int minWidth,
                             int maxWidth, int margin, int hideAfter)
    : mOwner(owner),
      mCommander(commander),
      mPlacement(placement == kAbovePoint ? kAbovePoint : kBelowPoint),
      mShowDelay(std::max(showDelay, 0)),
      mMinWidth(std::max(minWidth, 0)),
      mMaxWidth(std::max({maxWidth, minWidth, 1})),
      mMargin(std::max(margin, 0)),
      mHideAfter(std::max(hideAfter, 0)) {}

ToolTipWindow::~ToolTipWindow() { Destroy(); }

void ToolTipWindow::SetToolTipHeader(const PlatformString& header) { mHeader = header; }

void ToolTipWindow::SetToolTipText(const PlatformString& text) { mText = text; }

void ToolTipWindow::ShowToolTipWindow(const Point& screenPoint) {
    // With nothing to show it returns before touching the pop-up, so a tip already on the screen
    // stays as it is.
    if (mHeader.empty() && mText.empty()) return;
    if (!IsWindow()) {
        mPopup = std::make_unique<Popup>(*this);
        OSWindow* owner = mOwner.Get();
        // The 1 by 1 size is provisional; Layout sets the real bounds below.
        mPopup->CreateTopLevel("ToolTipWindow", Rect(screenPoint.x, screenPoint.y, 1, 1), owner, WindowKind::kToolTip);
    }
    // Timers left from an earlier call would otherwise reveal or hide the new tip too early.
    mPopup->RemoveTimer(kShowTimer);
    mPopup->RemoveTimer(kHideTimer);
    Layout(screenPoint);
    if (mShowDelay > 0) {
        mPopup->Show(false);
        // Lets HideToolTipWindow return true for a tip that is still waiting for its delay.
        mPending = true;
        mPopup->SetTimer(kShowTimer, mShowDelay);
    } else {
        Reveal();
    }
}

void ToolTipWindow::Reveal() {
    mPending = false;
    if (!IsWindow()) return;
    mPopup->Show(true);
    mPopup->BringWindowToTop();
    mPopup->Invalidate();
    if (mHideAfter > 0) mPopup->SetTimer(kHideTimer, mHideAfter);
}

void ToolTipWindow::Layout(const Point& point) {
    Popup& popup = *mPopup;
    const Font header = HeaderFont();
    const Font text = TextFont();
    const int margin = Scaled(mMargin);
    const int minWidth = Scaled(mMinWidth);
    // Leaves at least one pixel for text between the two margins.
    const int maxWidth = std::max(Scaled(mMaxWidth), 2 * margin + 1);
    const double natural = std::max(mHeader.empty() ? 0.0 : header.StringWidth(mHeader), text.StringWidth(mText));
    // At scale 1 with margin 6 and limits 60 and 300, a text 100.2 wide gives 101 + 12 = 113.
    const int width = std::clamp(static_cast<int>(std::ceil(natural)) + 2 * margin, std::max(minWidth, 1), maxWidth);
    const DC measure(1, 1);
    popup.headerHeight = mHeader.empty() ? 0 : static_cast<int>(std::ceil(header.FontHeight()));
    popup.gap = mHeader.empty() || mText.empty() ? 0 : Scaled(4);
    // Measured at the clamped width, so this must follow the width calculation.
    const int textHeight = static_cast<int>(std::ceil(measure.MeasureMultilineStringHeight(text, width - 2 * margin, mText)));
    const int bodyHeight = popup.headerHeight + popup.gap + textHeight + 2 * margin;
    const int pointer = Scaled(6);
    const int height = bodyHeight + pointer;

    // Centred on the point, kept on the screen; the pointer still touches it.
    const Extent screen = Desktop::Get().GetScreenSize();
    // On a screen 1000 wide, a 200 wide tip for x 950 would start at 850 and is moved to 800;
    // pointerX then becomes 150, still under the point.
    const int x = std::clamp(point.x - width / 2, 0, std::max(screen.width - width, 0));
    const int y = mPlacement == kAbovePoint ? point.y - height : point.y;
    popup.body = Rect(0, mPlacement == kAbovePoint ? 0 : pointer, width, bodyHeight);
    // The pointer's widest row reaches its own height to each side, so this keeps it within the
    // body even when the point is near or past an edge.
    popup.pointerX = std::clamp(point.x - x, pointer + 1, std::max(width - pointer - 1, pointer + 1));
    popup.SetBounds(Rect(x, y, width, height));
    popup.Invalidate();
}

bool ToolTipWindow::HideToolTipWindow() {
    if (!IsWindow()) return false;
    mPopup->RemoveTimer(kHideTimer);
    mPopup->RemoveTimer(kShowTimer);
    const bool pending = std::exchange(mPending, false);
    const bool shown = mPopup->IsShown();
    mPopup->Show(false);
    return shown || pending;
}

bool ToolTipWindow::IsToolTipWindowVisible() const { return IsWindow() && mPopup->IsShown(); }

bool ToolTipWindow::IsWindow() const { return mPopup && mPopup->IsCreated(); }

// Also called by the destructor; a later ShowToolTipWindow creates a new pop-up.
void ToolTipWindow::Destroy() {
    mPending = false;
    if (IsWindow()) mPopup->Destroy();
    mPopup.reset();
}

OSWindow* ToolTipWindow::GetWindow() const { return mPopup.get(); }

}  // namespace Tuvex
