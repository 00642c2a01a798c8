/*
 * Holds what the title bar keeps behind its pointer: the child controls, two fonts, the pictures,
 * the current mode and the last guided and story steps. The constructor of PrivateImpl ties the
 * controls to the bar and to their commands; the Make helpers then create them, and the width
 * helpers measure their localized text. The image lists are filled after construction, so they
 * have to be ready before MakeTextButton hands them to a button or PopupWidth measures the arrow.
 * The mode code shows and hides these same controls and records its progress in mode and
 * lastStoryState.
 */
#pragma once
// The title bar's private part and its lengths, colours and command ids,
// shared by the files that build, lay out, switch and paint it.
#include "StageKeeper/WorkspaceTitleBar.h"
#include <algorithm>
#include <array>

#include "Patchwell/Patchwell.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/StageKeeperModule.h"
#include "TitleBarTexts.h"
#include "Tesk/Resources.h"
#include "Tesk/Workflow.h"
#include "Tuvex/Application.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Static.h"
#include "Tuvex/ThemePanelButton.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "Workspace/CommandIDs.h"

namespace WM {

// Internal to each file that includes it, so every file scales its own
// lengths when the library loads.
namespace {

using qelcore::utility::PlatformString;
using Tuvex::Rect;

// Lengths at 100 %, scaled once when the library loads.
const float kScale = Tuvex::GetViewScaleFactor();
// The cast drops the fraction, and each length is scaled by itself, so sums can differ from a
// scaled sum: at a scale of 1.5, S(5) is 7 and twice that is 14, while S(10) is 15. kScale has to
// stay defined above the constants that call this as the library loads.
inline std::int32_t S(double length) { return static_cast<std::int32_t>(length * kScale); }
const std::int32_t kBarHeight = S(42);
const std::int32_t kStripHeight = S(2);
const std::int32_t kUnit = S(1);
const std::int32_t kPopupMinWidth = S(20);
const std::int32_t kSelectorMinWidth = S(90);
const std::int32_t kTextOffset = S(5);
const std::int32_t kArrowGap = S(10);
const std::int32_t kSelectorGap = S(3);
const std::int32_t kSettingsWidth = S(40);
const std::int32_t kSettingsMargin = S(10);
const std::int32_t kUpdateSize = S(25);
const std::int32_t kUpdateGap = S(20);
const std::int32_t kCloseMargin = S(5);
const std::int32_t kHelpGap = S(10);
const std::int32_t kToolButtonHeight = S(19);
// The rectangle MakeTextButton and MakeLabel create their controls with. At 100 % it starts one
// unit down and is 90 wide and 42 - 5 = 37 high.
const Rect kInitialButtonRect{0, kUnit, kSelectorMinWidth, kBarHeight - 5 * kUnit};

const Tuvex::Color kBarFill{197, 198, 200};
const Tuvex::Color kBarBorder{33, 33, 33};
const Tuvex::GDIObjectID kSelectorNormal("colors.kasp.workspacetitlebarbutton.normal");
const Tuvex::GDIObjectID kSelectorSelected("colors.kasp.workspacetitlebarbutton.selected");
const Tuvex::GDIObjectID kSelectorRollover("colors.kasp.workspacetitlebarbutton.rollover");
const Tuvex::GDIObjectID kPopupNormal("colors.kasp.workspacetitlebarpopupbutton.normal");
const Tuvex::GDIObjectID kPopupSelected("colors.kasp.workspacetitlebarpopupbutton.selected");
const Tuvex::GDIObjectID kPopupRollover("colors.kasp.workspacetitlebarpopupbutton.rollover");
const Tuvex::GDIObjectID kShadowDark("colors.kasp.shadowDark");
const Tuvex::GDIObjectID kShadowLight("colors.kasp.shadowLight");

constexpr int kNewContentTimer = 1;
constexpr int kNewContentMilliseconds = 3000;  // not-an-id: a duration

using titlebar::kAddMediaText;
using titlebar::kCreateText;
using titlebar::kDetailViewMeasureText;
using titlebar::kExpertText;
using titlebar::kExportText;
using titlebar::kExportToTimelineText;
using titlebar::kGlimsaText;
using titlebar::kGuidedText;
using titlebar::kMediaBinText;
using titlebar::kOverviewMeasureText;
using titlebar::kProjectAssetsText;
using titlebar::kQuickText;
using titlebar::kStoryAssetsText;

using qelcore::config::Localize;

// Created on the first call and kept from then on, so nothing is built while the library loads.
inline const qelcore::utility::ImmutableString& HighlightButtonStation() {
    static const auto station = qelcore::utility::ImmutableString::CreateStatic("tesk.highlightButton");
    return station;
}

// Shared by every title bar and never reset by a new one.
inline PlatformString& NewContentCount() {
    static PlatformString count = u"0";
    return count;
}

// The pictures take their places in the order of the names, so reordering the names changes which
// picture stands at which index.
inline Tuvex::ImageList List(const Tuvex::ResourceCollection* collection, std::initializer_list<const char*> names) {
    Tuvex::ImageList list;
    for (const char* name : names) list.Add(Tuvex::Bitmap::GetBitmap(collection, name));
    return list;
}

// The two popup looks share the popup pictures and colours and differ in the drop-down arrow. The
// selector and the view toggle share the selector pictures and colours and differ in text
// alignment alone.
enum class Look { kPopup, kPopupWithArrow, kSelector, kViewToggle };

// Keeps a picture button's image in the middle of the button.
inline void CentreImage(Tuvex::ThemeButton& button) {
    // Works from the size of the normal picture and the bounds at the time of the call, so it has
    // to run again after either changes. A 25 wide image in a 40 wide button gets an offset of 15
    // / 2 = 7; an image larger than the button gets a negative one.
    const Tuvex::Extent image = button.GetBitmaps().normal.GetSize();
    const Rect bounds = button.GetBounds();
    button.SetImageOffset({(bounds.width - image.width) / 2, (bounds.height - image.height) / 2});
}

// The manager, when it exists and is set up (its Instance would build one).
inline StageKeeper::Ref InitializedKeeper() {
    // A missing manager and one that is not set up both give an empty reference, so callers need a
    // single test before they ask whether a view is visible.
    auto keeper = StageKeeper::Instance();
    return keeper && keeper->IsInitialized() ? keeper : StageKeeper::Ref();
}

}  // namespace

// Constructing a control here gives it its parent and command; the Make helpers create it. The
// update button can still be uncreated while the bar is in use, which is why the mode code asks
// IsCreated before hiding it.
struct WorkspaceTitleBar::PrivateImpl {
    explicit PrivateImpl(WorkspaceTitleBar* bar)
        : projectAssetsButton(bar, WSP::kCmdProjectAssets),
          addMediaButton(bar, WSP::kCmdAddMedia),
          glimsaButton(bar, WSP::kCmdOnlineContent),
          quickButton(bar, WSP::kCmdQuickWorkspace),
          guidedButton(bar, int(WSP::kCmdGuidedEdits)),
          expertButton(bar, WSP::kCmdExpertWorkspace),
          createButton(bar, WSP::kCmdCreate),
          exportButton(bar, WSP::kCmdExportAndShare),
          settingsButton(bar, WSP::kCmdSettings),
          updateButton(bar, int(WSP::kCmdShowUpdates)),
          menuFont(titlebar::MenuFont()),
          selectorFont(titlebar::SelectorFont()),
          closeButton(bar, WSP::kCmdCloseToolMode),
          helpButton(bar, WSP::kCmdToolModeHelp),
          storyAssetsButton(bar, int(WSP::kCmdStoryAssets)),
          detailViewButton(bar, int(WSP::kCmdStoryDetailView)),
          overviewButton(bar, int(WSP::kCmdStoryOverview)),
          storyLabel(bar),
          mediaBinButton(bar, int(WSP::kCmdCollageMediaBin)),
          exportToTimelineButton(bar, int(WSP::kCmdCollageExportToTimeline)),
          tilecastHeadingLabel(bar),
          snapfindHeadingLabel(bar) {
        // Before anything is measured in the two fonts.
        Tuvex::AddKnownTextWidths(titlebar::BuiltWidths());
        const auto* tesk = Tesk::GetResourceCollection();
        monitorBackgroundImage = Tuvex::Bitmap::LoadBitmapW(tesk, "monitorBackground.png");
        // The divider comes from this module's own resources, the other pictures loaded here from
        // Tesk's.
        dividerImage = Tuvex::Bitmap::GetBitmap(WM::GetResourceCollection(), "E_WorkspaceTitleBarDivider.png");
        objectTrackingIcon = Tuvex::Bitmap::LoadBitmapW(tesk, "E_Icon_ObjectTracking.png");
        trimwiseIcon = Tuvex::Bitmap::LoadBitmapW(tesk, "E_Icon_Trimwise.png");
        discIcon = Tuvex::Bitmap::LoadBitmapW(tesk, "E_Icon_Disc.png");
    }

    Tuvex::ThemePanelButton projectAssetsButton;
    Tuvex::ThemePanelButton addMediaButton;
    Tuvex::ThemePanelButton glimsaButton;
    Tuvex::ThemePanelButton quickButton;
    Tuvex::ThemePanelButton guidedButton;
    Tuvex::ThemePanelButton expertButton;
    Tuvex::ThemePanelButton createButton;
    Tuvex::ThemePanelButton exportButton;
    Tuvex::ThemeButton settingsButton;
    Tuvex::ThemeButton updateButton;
    Tuvex::Font menuFont;
    Tuvex::Font selectorFont;
    // SetTitleBarMode stores the new mode before it does anything else, so the layout and the
    // messages it sets off run with the new value in place.
    WorkspaceTitleBarMode mode = kWorkspaceTitleBarMode_Normal;
    // The guided step whose button the bar lit last (0: none).
    std::uint32_t litStep = 0;
    Tuvex::ThemeButton closeButton;
    Tuvex::ThemeButton helpButton;
    // Localized afresh when its mode is entered, since the Trimwise text depends on the settings
    // in force at that moment.
    PlatformString trimwiseHeading;
    PlatformString motionTrackingHeading;
    Tuvex::ThemePanelButton storyAssetsButton;
    Tuvex::ThemePanelButton detailViewButton;
    Tuvex::ThemePanelButton overviewButton;
    Tuvex::Static storyLabel;
    // The last Talecut step acted on, or 0 when none has been since the mode was entered. The
    // choose-template step reads it to decide whether to offer the running stories or a new story.
    std::int32_t lastStoryState = 0;
    Tuvex::Bitmap monitorBackgroundImage;
    Tuvex::Bitmap dividerImage;
    Tuvex::Bitmap closeImage;
    Tuvex::Bitmap objectTrackingIcon;
    Tuvex::Bitmap trimwiseIcon;
    Tuvex::Bitmap discIcon;
    // Starts as true, so SetModeControls keeps the button out of sight even in the normal mode
    // until this is cleared.
    bool glimsaButtonHidden = true;
    Tuvex::ThemePanelButton mediaBinButton;
    Tuvex::ThemePanelButton exportToTimelineButton;
    Tuvex::Static tilecastHeadingLabel;
    Tuvex::Static snapfindHeadingLabel;
    Tuvex::Bitmap snapfindIcon;
    // Sent with the tooltip message each time the Tilecast mode is set.
    PlatformString collageTooltipText;

    // Built in FinishCreateSelf.
    Tuvex::ImageList selectorLeft, selectorCentre, selectorRight;
    Tuvex::ImageList popupLeft, popupCentre, popupRight, dropDownArrow;

    // The size has to follow the list: a number too large compiles and leaves null pointers at the
    // end for callers to trip over, one too small does not compile. The update button is listed
    // whether or not it has been created.
    std::array<Tuvex::SubView*, 20> Controls() {
        return {&projectAssetsButton, &addMediaButton, &glimsaButton,      &quickButton,
                &guidedButton,        &expertButton,   &settingsButton,    &exportButton,
                &updateButton,        &closeButton,    &helpButton,        &createButton,
                &storyAssetsButton,   &detailViewButton, &overviewButton,  &storyLabel,
                &tilecastHeadingLabel, &snapfindHeadingLabel, &mediaBinButton, &exportToTimelineButton};
    }

    std::int32_t MenuWidth(const PlatformString& text) const { return std::int32_t(menuFont.StringWidth(text)); }
    // Takes a localization key, not the text itself. With an arrow 8 wide and a text 60 wide at
    // 100 %, the width is 8 + 2 * 5 + 10 + 60 = 88; the minimum of 20 matters for very short
    // texts. Before the arrow list is filled its width is missing from the sum.
    std::int32_t PopupWidth(const char* key) const {
        return std::max(kPopupMinWidth, dropDownArrow.Size().width + 2 * kTextOffset + kArrowGap + MenuWidth(Localize(key)));
    }
    // Measured in the selector font, unlike PopupWidth. At 100 % a text up to 80 wide gives the
    // minimum of 90, and one 100 wide gives 110.
    std::int32_t SelectorWidth(const char* key) const {
        return std::max(kSelectorMinWidth, std::int32_t(selectorFont.StringWidth(Localize(key))) + 2 * kTextOffset);
    }

    // The title and tooltip are localization keys; a null tooltip gives an empty one, while the
    // title is always looked up. The image lists for the look have to be built first.
    void MakeTextButton(WorkspaceTitleBar* bar, Tuvex::ThemePanelButton& button, int creationID, Look look,
                        const char* title, const char* toolTip) {
        Tuvex::ThemeButton::Info info(nullptr, kInitialButtonRect, creationID, {}, toolTip ? Localize(toolTip) : u"",
                                      u"");
        info.SetRequestsFocus(false).SetTextOffset(kTextOffset, 0).SetTitle(Localize(title));
        const bool popup = look == Look::kPopup || look == Look::kPopupWithArrow;
        // The popup looks set no alignment and keep the default of Info.
        if (look == Look::kSelector) info.SetTextAlign(1);
        if (look == Look::kViewToggle) info.SetTextAlign(0);
        Tuvex::ThemePanelButton::CreateThemePanelButton(bar, button, info);
        if (popup) {
            // The order here is left, right, centre, unlike the order in which the lists are
            // declared.
            button.SetImageLists(popupLeft, popupRight, popupCentre);
            // Popup text passes its normal colour twice, in the place where the selectors pass
            // their rollover colour, so it does not change there.
            button.SetTextColors(kPopupNormal, kPopupNormal, kPopupSelected);
            if (look == Look::kPopupWithArrow) button.SetDropDownArrowImageList(dropDownArrow);
        } else {
            button.SetImageLists(selectorLeft, selectorRight, selectorCentre);
            button.SetTextColors(kSelectorNormal, kSelectorRollover, kSelectorSelected);
        }
    }

    // The settings and help buttons stand on the bar's fill in every state.
    static void PaintTitleButtonBackground(Tuvex::DC& dc, const Rect& client) { dc.FillRect(client, kBarFill, 255); }

    // The one picture serves all three states, so any visible change of state has to come from the
    // background. A null tooltip gives an empty one.
    void MakeImageButton(WorkspaceTitleBar* bar, Tuvex::ThemeButton& button, const Rect& rect, int creationID,
                         const Tuvex::Bitmap& image, const char* toolTip, bool ownBackground = false) {
        Tuvex::ThemeButton::Info info(nullptr, rect, creationID, {image, image, image},
                                      toolTip ? Localize(toolTip) : u"", u"");
        info.SetRequestsFocus(false);
        if (ownBackground) info.SetBackgroundPainter(&PaintTitleButtonBackground);
        Tuvex::ThemeButton::CreateThemeButton(bar, button, info);
    }

    // Takes text that is already localized, unlike the two button helpers.
    void MakeLabel(WorkspaceTitleBar* bar, Tuvex::Static& label, const PlatformString& text) {
        label.Create(bar, kInitialButtonRect, false);
        label.SetTextColorID(Tuvex::kColor_Black);
        label.SetFontID(Tuvex::GDIObjectID("fonts.kasp.normal"));
        label.SetString(text);
        label.SetFontID(menuFont.GetID());
        label.SetTextAlign(1);
        // Labels begin hidden because each belongs to a single mode; SetModeControls shows them
        // when that mode is set.
        label.Show(false);
    }
};

}  // namespace WM
