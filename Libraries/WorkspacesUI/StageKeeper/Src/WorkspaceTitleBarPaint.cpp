// What the title bar draws itself: the bar, its borders, the tabs that join a
// button to the panel it opened, the strip under the bar and the heading of
// the tool that runs. The buttons and labels paint themselves.
#include "WorkspaceTitleBarImpl.h"

#include "Tuvex/ThemeButton.h"

namespace WM {

namespace {

// Paints the bar from back to front in one PaintSelf call: fill and border lines first, then the
// tabs of buttons whose panel is open, then the strip below the bar, and last the heading or
// divider that the current mode asks for. The order matters because later steps cover parts of
// earlier ones. Tabs depend on the state of the views and buttons at the moment of painting, so
// nothing is remembered between paints. HighlightButton draws nothing here; it sets highlight
// state on two of the buttons, which paint themselves.
const Tuvex::Color kHeadingText{0, 0, 0};
const Tuvex::Color kHeadingEmboss{237, 237, 237};
const Tuvex::Color kTrackingHeadingShadow{10, 10, 10};
constexpr int kShadowOpacity = 145;
const char* const kMovieMenusHeading = "$$$/StageKeeper/WorkspaceTitleBar/MoviesMenuString=Movie Menus";

// With no initialized keeper this answers false, so a paint at that time draws the bar without the
// tabs that depend on a view.
bool ViewVisible(const PlatformString& viewID) {
    auto keeper = InitializedKeeper();
    return keeper && keeper->IsViewVisible(viewID);
}

}  // namespace

// The bar paints its own background.
bool WorkspaceTitleBar::PaintWindowBackgroundSelf(Tuvex::DC&) { return false; }

// The side lines lie one kUnit outside the button: with kUnit at 1, a button at x 100 and 50 wide
// gets them at 99 and 151.
void WorkspaceTitleBar::PaintTab(Tuvex::DC& dc, const Tuvex::ThemeButton& button, bool left, bool right) const {
    const Rect b = button.GetBounds();
    const int bottom = b.y + b.height - kUnit;
    dc.DrawLine({b.x, bottom}, {b.x + b.width, bottom}, kBarFill, 1.0f);
    if (left) dc.DrawLine({b.x - kUnit, b.y}, {b.x - kUnit, b.y + b.height}, kBarBorder, 1.0f);
    if (right)
        dc.DrawLine({b.x + b.width + kUnit, b.y}, {b.x + b.width + kUnit, b.y + b.height}, kBarBorder, 1.0f);
}

void WorkspaceTitleBar::PaintSelf(Tuvex::DC& dc) {
    const auto& p = *mImpl;
    Rect r = ClientRect(false);
    r.height = kBarHeight;
    const float line = float(kUnit);

    // Both ends of the gradient have the same colour, so the result is a flat fill.
    dc.PaintVerticalGradient(r, kBarFill, kBarFill);
    dc.DrawLine({r.x, r.y}, {r.x + r.width, r.y}, kBarBorder, line);
    // At exactly twice the size the line would sit on the bar's last row.
    const int bottomY = r.y + kBarHeight - kUnit + (kScale == 2.0f ? 1 : 0);
    dc.DrawLine({r.x, bottomY}, {r.x + r.width - kUnit, bottomY}, kBarBorder, line);

    // Two views share this button, so either one being visible is enough for the tab.
    if (p.addMediaButton.IsShown() && (ViewVisible(WSP::kAddMediaViewID) || ViewVisible(WSP::kEmbeddedSortavelViewID)))
        PaintTab(dc, p.addMediaButton, false, true);
    if (p.projectAssetsButton.IsShown() && ViewVisible(WSP::kProjectViewID))
        PaintTab(dc, p.projectAssetsButton, true, true);
    if (p.exportButton.IsShown() && ViewVisible(WSP::kShareViewID)) PaintTab(dc, p.exportButton, true, false);
    if (p.createButton.IsShown() && ViewVisible(WSP::kCreationsViewID)) PaintTab(dc, p.createButton, true, true);
    // This tab follows the button's toggle rather than a view's visibility. The result is kept
    // because the strip below needs it again.
    const bool storyAssetsOpen = p.storyAssetsButton.IsShown() && p.storyAssetsButton.IsToggled();
    if (storyAssetsOpen) PaintTab(dc, p.storyAssetsButton, false, true);

    const int y0 = r.y + kBarHeight;
    // The strip starts on the first row under the bar, with a dark band above a light one, both
    // laid over the monitor background at partial opacity.
    dc.FillRect({r.x, y0, r.width, int(2 * kScale)}, p.monitorBackgroundImage);
    dc.FillRect({r.x, y0, r.width, int(kScale)}, Tuvex::ColorManager::GetColor(kShadowDark), kShadowOpacity);
    // Makes up for truncation at 1.5: the strip is int(3.0) = 3 rows and the dark band int(1.5) =
    // 1, so the light band must be int(2.5) = 2 rows. Without the extra it would be 1, leaving the
    // last row unshaded.
    const float extra = kScale == 1.5f ? 1.0f : 0.0f;
    dc.FillRect({r.x, int(float(y0) + kScale), r.width, int(kScale + extra)},
                Tuvex::ColorManager::GetColor(kShadowLight), kShadowOpacity);
    if (storyAssetsOpen) {
        const Rect b = p.storyAssetsButton.GetBounds();
        // Drawn after both shadow bands and fully opaque, so the open tab runs through the strip
        // without a shadow across it.
        dc.FillRect({b.x, y0, b.width + 1, int(2 * kScale)}, kBarFill, 255);
    }

    // A null text draws the icon alone. The icon is centred by its own height, while the text is
    // centred within a rectangle of the full bar height.
    const auto heading = [&](const Tuvex::Bitmap& icon, const PlatformString* text, bool emboss,
                             const Tuvex::Color& effect) {
        const Tuvex::Extent size = icon.GetSize();
        const int x = r.x + kTextOffset;
        dc.DrawImage(icon, Tuvex::Point{x, r.y + (kBarHeight - size.height) / 2}, 1.0f);
        if (!text) return;
        const Rect textRect{x + size.width + kArrowGap, r.y, p.MenuWidth(*text), kBarHeight};
        dc.DrawString(p.menuFont, textRect, *text, kHeadingText, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter,
                      Tuvex::Truncate::kNone, emboss, effect, 1.0f, 1.0f, 90);
    };
    switch (p.mode) {
        case kWorkspaceTitleBarMode_Normal: {
            // Equal to r.x plus half the width, rounded once: x 10 and width 301 give 321 / 2 =
            // 160.
            const int centre = (2 * r.x + r.width) / 2;
            dc.DrawImage(p.dividerImage, Tuvex::Point{centre - S(3) / 2, r.y + kUnit + kUnit}, 1.0f);
            break;
        }
        case kWorkspaceTitleBarMode_MovieMenus: {
            const PlatformString text = Localize(kMovieMenusHeading);
            // Passing the address of a local is fine because the lambda draws at once and keeps no
            // pointer.
            heading(p.discIcon, &text, true, kHeadingEmboss);
            break;
        }
        case kWorkspaceTitleBarMode_Trimwise: heading(p.trimwiseIcon, &p.trimwiseHeading, true, kHeadingEmboss); break;
        case kWorkspaceTitleBarMode_MotionTracking:
            heading(p.objectTrackingIcon, &p.motionTrackingHeading, false, kTrackingHeadingShadow);
            break;
        // The empty colour is never used, since the lambda returns before the text is drawn.
        case kWorkspaceTitleBarMode_Snapfind: heading(p.snapfindIcon, nullptr, false, {}); break;
        default: break;
    }
}

// Turning on affects just the button matching commandID and leaves the other as it was; an unknown
// command changes nothing. Turning off ignores commandID.
void WorkspaceTitleBar::HighlightButton(bool on, std::int32_t commandID) {
    auto& p = *mImpl;
    if (on) {
        Tuvex::ThemePanelButton* button = nullptr;
        if (std::uint32_t(commandID) == WSP::kCmdGuidedEdits) button = &p.guidedButton;
        else if (std::uint32_t(commandID) == WSP::kCmdQuickWorkspace) button = &p.quickButton;
        if (!button) return;
        button->SetPaintHighlightColor(Tuvex::kColor_VornHighlight);
        button->SetPaintHighlight(true);
        return;
    }
    // Clears both buttons, so a caller need not know which was lit, and puts back the coach mark
    // colour in place of the one set above.
    for (auto* button : {&p.quickButton, &p.guidedButton}) {
        button->SetPaintHighlight(false);
        button->SetPaintHighlightColor(Tuvex::kColor_CoachMarks);
    }
}

}  // namespace WM
