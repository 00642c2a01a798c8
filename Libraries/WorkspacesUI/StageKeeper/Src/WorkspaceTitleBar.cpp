/*
 * Builds the bar of buttons above the workspaces, places each control by calculation and keeps the
 * selector's toggles in step with the open workspace. FinishCreateSelf makes the controls once,
 * several of them hidden, and Layout then positions them from the client area, the mode and which
 * buttons are shown. Showing or hiding a button therefore changes the arrangement only at the next
 * Layout. ToggleWSButtons, SetGlimsaMode and SetNoviceMode put the selector into a given state,
 * and SyncWorkspaceButtons picks that state by asking the keeper which workspace is current.
 */
#include "WorkspaceTitleBarImpl.h"
#include <algorithm>

#include "Workspace/CommandIDs.h"

namespace WM {

WorkspaceTitleBar::WorkspaceTitleBar(Tuvex::Commander* commander) : mImpl(std::make_unique<PrivateImpl>(this)) {
    SetSuperCommander(commander);
    using qelcore::messaging::AddListener;
    // Every station joined here has its RemoveListener in the destructor; a new one must be added
    // in both places, or messages would go to a bar that no longer exists.
    AddListener(Dravo::kStation_SequenceActivation, this);
    AddListener(HighlightButtonStation(), this);
    AddListener(WSP::kStation_Workspace, this);
    AddListener(Dravo::Trimwise::kStation_Trimwise, this);
    AddListener(Dravo::kStation_ObjectTrackingActivation, this);
}

WorkspaceTitleBar::~WorkspaceTitleBar() {
    using qelcore::messaging::RemoveListener;
    // Listening stops before anything is torn down, so no message arrives at a bar whose controls
    // are already gone.
    RemoveListener(Dravo::Trimwise::kStation_Trimwise, this);
    RemoveListener(HighlightButtonStation(), this);
    RemoveListener(WSP::kStation_Workspace, this);
    RemoveListener(Dravo::kStation_SequenceActivation, this);
    RemoveListener(Dravo::kStation_ObjectTrackingActivation, this);
    // DestroySelf walks the controls held in mImpl, so the bar has to be destroyed while mImpl
    // still exists.
    if (IsCreated()) Destroy();
    mImpl.reset();
}

std::int32_t WorkspaceTitleBar::GetTitleBarHeight() { return kBarHeight + kStripHeight; }

WorkspaceTitleBarMode WorkspaceTitleBar::GetTitleBarMode() const { return mImpl->mode; }

// Creates the images and controls but does not arrange them: kInitialButtonRect is only a starting
// place, and Layout sets the real bounds. The images are loaded first because the buttons are made
// from them. Controls that belong to a special mode are created hidden here and wait to be shown.
void WorkspaceTitleBar::FinishCreateSelf(const Rect&) {
    auto& p = *mImpl;
    const auto* own = WM::GetResourceCollection();
    const auto* tesk = Tesk::GetResourceCollection();
    p.selectorLeft = List(own, {"E_WorkspaceTitleButton_N.png", "E_WorkspaceTitleButtonL_R.png", "E_WorkspaceTitleButtonL_S.png"});
    p.selectorCentre = List(own, {"E_WorkspaceTitleButton_N.png", "E_WorkspaceTitleButtonC_R.png", "E_WorkspaceTitleButtonC_S.png"});
    p.selectorRight = List(own, {"E_WorkspaceTitleButton_N.png", "E_WorkspaceTitleButtonR_R.png", "E_WorkspaceTitleButtonR_S.png"});
    p.popupLeft = List(own, {"E_WorkspaceTitlePopupButtonL_N.png", "E_WorkspaceTitlePopupButtonL_R.png", "E_WorkspaceTitlePopupButtonL_S.png"});
    p.popupCentre = List(own, {"E_WorkspaceTitlePopupButtonC_N.png", "E_WorkspaceTitlePopupButtonC_R.png", "E_WorkspaceTitlePopupButtonC_S.png"});
    p.popupRight = List(own, {"E_WorkspaceTitlePopupButtonR_N.png", "E_WorkspaceTitlePopupButtonR_R.png", "E_WorkspaceTitlePopupButtonR_S.png"});
    p.dropDownArrow = List(own, {"E_DropDownArrow_N.png", "E_DropDownArrow_R.png", "E_DropDownArrow_D.png"});

    p.MakeTextButton(this, p.projectAssetsButton, 101, Look::kPopupWithArrow, kProjectAssetsText,
                     "$$$/StageKeeper/WorkspaceTitleBar/ProjectAssetToolTipString=View and access media used in this project");
    p.MakeTextButton(this, p.addMediaButton, 102, Look::kPopupWithArrow, kAddMediaText,
                     "$$$/StageKeeper/WorkspaceTitleBar/AddMediaToolTipString=Import video, image and audio");
    p.MakeTextButton(this, p.glimsaButton, 118, Look::kSelector, kGlimsaText,
                     "$$$/StageKeeper/WorkspaceTitleBar/GlimsaWorkspaceButtonlTipString=Switch to Glimsa");
    p.MakeTextButton(this, p.quickButton, 104, Look::kSelector, kQuickText,
                     "$$$/StageKeeper/WorkspaceTitleBar/QuickWorkspaceButtonlTipString=Switch to Quick View");
    p.MakeTextButton(this, p.guidedButton, 111, Look::kSelector, kGuidedText,
                     "$$$/StageKeeper/WorkspaceTitleBar/CoachMarksButtonlTipString=Guided");
    p.MakeTextButton(this, p.expertButton, 104, Look::kSelector, kExpertText,
                     "$$$/StageKeeper/WorkspaceTitleBar/ExpertWorkspaceButtonlTipString=Switch to Expert View");
    KeepSelectorUsableInGuidedEdits();

    p.MakeImageButton(this, p.settingsButton, kInitialButtonRect, 123,
                      Tuvex::Bitmap::LoadBitmapW(tesk, "CO_Settings_24x24_N.png"),
                      "$$$/StageKeeper/WorkspaceTitleBar/WSSettingsButtonString=Open Project Settings", true);
    // Passes the button's own first colour back in, so that only the other two change to the
    // selector's colours.
    p.settingsButton.SetTextColors(p.settingsButton.GetTextColorID(0), kSelectorRollover, kSelectorSelected);
    p.settingsButton.Show(true);
    p.settingsButton.Enable(true);

    p.MakeTextButton(this, p.exportButton, 105, Look::kPopup, kExportText,
                     "$$$/StageKeeper/WorkspaceTitleBar/ShareToolTipString=Share your output to various locations");
    // Export starts usable only if a sequence is active; ToggleWSButtons and SetGlimsaMode change
    // this later.
    p.exportButton.Enable(static_cast<bool>(Tesk::GetActiveSequenceForCurrentWorkflow()));

    p.MakeImageButton(this, p.updateButton, kInitialButtonRect, 119, Tuvex::Bitmap::LoadBitmapW(tesk, "E_update_icon.png"),
                      "$$$/StageKeeper/WorkspaceTitleBar/UpdateToolTipString=View and install available updates");
    p.updateButton.Show(false);

    p.closeImage = Tuvex::Bitmap::LoadBitmapW(tesk, "crosswindow.png");
    // The button is made exactly as large as its image, and Layout reads the same image's size
    // again to place it.
    const Tuvex::Extent closeSize = p.closeImage.GetSize();
    const Rect closeRect{kInitialButtonRect.x, kInitialButtonRect.y, closeSize.width, closeSize.height};
    p.MakeImageButton(this, p.closeButton, closeRect, 110, p.closeImage, nullptr);
    p.closeButton.Show(false);

    const auto* framework = Tuvex::GetResourceCollection();
    const Tuvex::Bitmap helpNormal = Tuvex::Bitmap::GetBitmap(framework, Tuvex::kHelpIconNormalBitmap);
    const Tuvex::Bitmap helpSelected = Tuvex::Bitmap::GetBitmap(framework, Tuvex::kHelpIconSelectedBitmap);
    const int helpWidth = helpNormal.GetSize().width;
    Tuvex::ThemeButton::Info helpInfo(nullptr, {closeRect.x - kHelpGap - helpWidth, closeRect.y, helpWidth, kToolButtonHeight},
                                      109, {helpNormal, helpSelected, helpSelected}, u"", u"");
    // The offset centres the image vertically in a button of fixed height: were the button 24 high
    // and the image 16, it would start (24 - 16) / 2 = 4 down.
    helpInfo.SetRequestsFocus(false)
        .SetImageOffset({0, (kToolButtonHeight - helpNormal.GetSize().height) / 2})
        .SetBackgroundPainter(&PrivateImpl::PaintTitleButtonBackground);
    Tuvex::ThemeButton::CreateThemeButton(this, p.helpButton, helpInfo);
    p.helpButton.Show(false);

    p.MakeTextButton(this, p.createButton, 112, Look::kPopupWithArrow, kCreateText,
                     "$$$/StageKeeper/WorkspaceTitleBar/CreationsToolTipString=Create");
    p.createButton.Enable(true);

    p.MakeTextButton(this, p.storyAssetsButton, 117, Look::kPopupWithArrow, kStoryAssetsText,
                     "$$$/StageKeeper/WorkspaceTitleBar/StoryAssetToolTipString=Story Assets");
    p.storyAssetsButton.SetSticky(true);
    // The first two colours are the same, so the text does not change between those states, unlike
    // the media bin button's below.
    p.storyAssetsButton.SetTextColors(kPopupNormal, kPopupNormal, kPopupSelected);
    p.storyAssetsButton.Show(false);

    const auto* ownIcons = tesk;
    p.MakeTextButton(this, p.detailViewButton, 115, Look::kViewToggle,
                     "$$$/StageKeeper/WorkspaceTitleBar/ListViewString=Detail View",
                     "$$$/StageKeeper/WorkspaceTitleBar/ListViewTooltip=Detailed view with options to edit moods for each chapter");
    const Tuvex::Bitmap sectionIcon = Tuvex::Bitmap::GetBitmap(ownIcons, "CO_Section_Md_N.png");
    p.detailViewButton.SetIcon(sectionIcon, sectionIcon);
    // Detail view and overview form a pair, and the bar starts with detail view as the chosen one.
    p.detailViewButton.SetToggled(true);
    p.detailViewButton.Show(false);
    p.MakeTextButton(this, p.overviewButton, 116, Look::kViewToggle,
                     "$$$/StageKeeper/WorkspaceTitleBar/ThumbnailViewString=Overview",
                     "$$$/StageKeeper/WorkspaceTitleBar/ThumbnailViewTooltip=Overview of all chapters making up your Talecut");
    const Tuvex::Bitmap overviewIcon = Tuvex::Bitmap::GetBitmap(ownIcons, "CO_Overview_Md_N.png");
    p.overviewButton.SetIcon(overviewIcon, overviewIcon);
    p.overviewButton.SetToggled(false);
    p.overviewButton.Show(false);

    p.MakeLabel(this, p.storyLabel, u"Add Media to your story");
    p.MakeLabel(this, p.tilecastHeadingLabel, Localize("$$$/StageKeeper/WorkspaceTitleBar/TilecastHeading=Tilecast"));
    p.collageTooltipText =
        Localize("$$$/Libraries/StageKeeper/TItlebar/MediabinTooltipString=Add photos/ videos from here");
    p.MakeLabel(this, p.snapfindHeadingLabel, Localize("$$$/StageKeeper/WorkspaceTitleBar/SnapfindHeading=Snapfind"));

    p.snapfindIcon = Tuvex::Bitmap::LoadBitmapW(tesk, "E_Icon_Snapfind.png");
    p.MakeTextButton(this, p.mediaBinButton, 120, Look::kPopupWithArrow, kMediaBinText,
                     "$$$/StageKeeper/WorkspaceTitleBar/MediabinToolTipString=Add Photos/Videos from here");
    p.mediaBinButton.SetTextColors(kPopupNormal, kPopupRollover, kPopupSelected);
    p.mediaBinButton.SetIcon({}, sectionIcon);
    p.mediaBinButton.Show(false);
    p.MakeTextButton(this, p.exportToTimelineButton, 122, Look::kPopup, kExportToTimelineText,
                     "$$$/StageKeeper/WorkspaceTitleBar/ExportToolTipString=Export To Timeline");
    p.exportToTimelineButton.Show(false);

    // The Glimsa button follows its hidden flag from the start.
    p.glimsaButton.Show(!p.glimsaButtonHidden);
    EnableDoubleBuffering(true, false);
}

void WorkspaceTitleBar::DestroySelf() {
    // The check lets this run when only some of the controls were ever created, or when some are
    // already destroyed.
    for (auto* control : mImpl->Controls())
        if (control->IsCreated()) control->Destroy();
}

// The rectangle passed in is not needed, since Layout reads the client area itself.
void WorkspaceTitleBar::SetBoundsSelf(const Rect&) { Layout(); }

// Works in from both ends: the media buttons from the left, the settings, export and create
// buttons from the right, and the selector around the centre. Most positions are set whether or
// not the control is shown, so a control shown later already has its place. The steps are ordered,
// because later ones use widths and edges found by earlier ones.
void WorkspaceTitleBar::Layout() {
    auto& p = *mImpl;
    // The setters call this too, and without a created bar there is no client area to measure.
    if (!IsCreated()) return;
    const Rect r = ClientRect(false);
    const int mode = p.mode;
    // Buttons start one unit down and end at kBarHeight, while the selector keeps two units clear
    // above and below. With a bar of 40, a strip of 10, a unit of 2 and a client height of 50,
    // buttons span 2 to 40 and the selector 4 to 36.
    const int buttonY = r.y + kUnit;
    const int buttonHeight = kBarHeight - kUnit;
    const int selectorY = r.y + 2 * kUnit;
    const int selectorHeight = r.height - kStripHeight - 4 * kUnit;
    // Same as x plus half the width, but rounded once: x 100 and width 801 give 1001 / 2 = 500.
    const int centre = (2 * r.x + r.width) / 2;

    // 1-3: story and collage controls.
    p.storyAssetsButton.SetPositionAndSize({r.x, buttonY, p.PopupWidth(kStoryAssetsText), buttonHeight});
    if (mode == kWorkspaceTitleBarMode_Tilecast) {
        p.mediaBinButton.SetPositionAndSize({r.x, buttonY, p.PopupWidth(kMediaBinText), buttonHeight});
        // The label is as wide as its text plus one kTextOffset on either side; half of that is
        // taken from the centre to find its left edge.
        const int l = p.MenuWidth(p.tilecastHeadingLabel.GetString()) + 2 * kTextOffset;
        p.tilecastHeadingLabel.SetPositionAndSize({centre - l / 2, r.y, l, r.height});
    }
    if (mode == kWorkspaceTitleBarMode_Snapfind) {
        // Starts to the right of the icon's width, which leaves the left end free for the icon.
        p.snapfindHeadingLabel.SetPositionAndSize({r.x + p.snapfindIcon.GetSize().width + 2 * kTextOffset, buttonY,
                                                   p.MenuWidth(p.snapfindHeadingLabel.GetString()) + 2 * kTextOffset,
                                                   buttonHeight});
    }

    // 4-5: the media buttons.
    const int addMediaWidth = p.PopupWidth(kAddMediaText);
    p.addMediaButton.SetPositionAndSize({r.x, buttonY, addMediaWidth, buttonHeight});
    const int x1 = r.x + addMediaWidth + 2 * kUnit;
    // Stays 0 while the button is hidden. In motion tracking mode only the width is found here,
    // because the button then goes beside Help, whose place is not known until later.
    int projectAssetsWidth = 0;
    if (p.projectAssetsButton.IsShown()) {
        projectAssetsWidth = p.PopupWidth(kProjectAssetsText);
        if (mode != kWorkspaceTitleBarMode_MotionTracking)
            p.projectAssetsButton.SetPositionAndSize({x1, buttonY, projectAssetsWidth, buttonHeight});
    }

    // 6: the selector, centred as if the Glimsa button always took its room.
    const int g = p.SelectorWidth(kGlimsaText), q = p.SelectorWidth(kQuickText);
    const int e = p.SelectorWidth(kExpertText), d = p.SelectorWidth(kGuidedText);
    // With widths of 80, 60, 70 and 80 for g, q, e and d and a gap of 2, the row starts at centre
    // - 146. If the Glimsa button is hidden, x is not advanced and Quick takes that same starting
    // place.
    int x = centre - (g + q + e + d + kSelectorGap) / 2;
    if (mode == kWorkspaceTitleBarMode_Normal) {
        const auto& left = p.projectAssetsButton.IsShown() ? p.projectAssetsButton : p.addMediaButton;
        const Rect bounds = left.GetBounds();
        InvalidateRect(Rect(bounds.x + bounds.width, selectorY, kSelectorGap, selectorHeight));
    }
    if (p.glimsaButton.IsShown()) {
        p.glimsaButton.SetPositionAndSize({x, selectorY, g, selectorHeight});
        x += g + kSelectorGap;
    }
    p.quickButton.SetPositionAndSize({x, selectorY, q, selectorHeight});
    x += q + kSelectorGap;
    p.guidedButton.SetPositionAndSize({x, selectorY, d, selectorHeight});
    x += d + kSelectorGap;
    p.expertButton.SetPositionAndSize({x, selectorY, e, selectorHeight});

    // 7-10: the right end.
    const int settingsX = r.x + r.width - kSettingsMargin - kSettingsWidth;
    // Rounds the bottom edge down, not the height: with buttonY 2, buttonHeight 38 and a scale of
    // 1.5, the edge is int(40 - 3) = 37 and the height 35.
    const int settingsHeight = int(float(buttonY + buttonHeight) - 2 * kScale) - buttonY;
    p.settingsButton.SetPositionAndSize({settingsX, buttonY, kSettingsWidth, settingsHeight});
    CentreImage(p.settingsButton);
    const int exportWidth = p.PopupWidth(kExportText);
    const int exportX = settingsX - exportWidth;
    p.exportButton.SetPositionAndSize({exportX, buttonY, exportWidth, buttonHeight});
    if (mode == kWorkspaceTitleBarMode_Tilecast) {
        const int w = p.PopupWidth(kExportToTimelineText);
        p.exportToTimelineButton.SetPositionAndSize({exportX - kTextOffset - w, buttonY, w, buttonHeight});
    }
    const int createWidth = p.PopupWidth(kCreateText);
    const int createX = exportX - 2 * kUnit - createWidth;
    p.createButton.SetPositionAndSize({createX, buttonY, createWidth, buttonHeight});
    // The update icon is placed only while shown, so code that shows it must run Layout
    // afterwards, as ShowUpdateIcon does.
    if (p.updateButton.IsShown()) {
        const unsigned free = unsigned(r.height - kUpdateSize);
        p.updateButton.SetPositionAndSize(
            {createX - kUpdateGap - kUpdateSize, r.y + int(free / 2), kUpdateSize, kUpdateSize});
        CentreImage(p.updateButton);
    }

    // 11-13: the tool buttons.
    const Tuvex::Extent closeSize = p.closeImage.GetSize();
    // The space left over above and below a tool button inside the selector's height: 32 with a
    // tool height of 24 gives 4.
    const int band = (selectorHeight - kToolButtonHeight) / 2;
    const int toolY = selectorY + band;
    const Rect close{r.x + r.width - kCloseMargin - closeSize.width, toolY, closeSize.width, closeSize.height};
    p.closeButton.SetPositionAndSize(close);
    const int helpWidth = p.helpButton.GetBitmaps().normal.GetSize().width;
    // Taking the band off twice gives the tool height back, or one more when the spare space is
    // odd: a selector height of 33 and a tool height of 24 give a band of 4 and a height of 25.
    const Rect help{close.x - kHelpGap - helpWidth, toolY, helpWidth, selectorHeight - 2 * band};
    p.helpButton.SetPositionAndSize(help);
    if (mode == kWorkspaceTitleBarMode_MotionTracking && p.projectAssetsButton.IsShown())
        p.projectAssetsButton.SetPositionAndSize(
            {help.x - 2 * kHelpGap - projectAssetsWidth, buttonY, projectAssetsWidth, buttonHeight});

    // 14-15: the story controls.
    if (p.lastStoryState != 103 && p.lastStoryState != 104 && p.storyLabel.IsShown()) {
        const int l = p.MenuWidth(p.storyLabel.GetString()) + 2 * kTextOffset;
        // The label and whichever view buttons are shown count as one group, and the label begins
        // at the group's left edge. A label of 200 with buttons of 90 and 110 makes t 400, so it
        // starts at centre - 200.
        int t = l;
        if (p.detailViewButton.IsShown()) t += p.detailViewButton.GetBounds().width;
        if (p.overviewButton.IsShown()) t += p.overviewButton.GetBounds().width;
        p.storyLabel.SetPositionAndSize({centre - t / 2, r.y, l, r.height});
    }
    // Room for the text, the icon and the spacing, but not less than kSelectorMinWidth, so a short
    // translation still gives a full-sized button.
    const auto viewWidth = [&](const char* key, const char* icon) {
        const int iconWidth = Tuvex::Bitmap::GetBitmap(Tesk::GetResourceCollection(), icon).GetSize().width;
        return std::max(kSelectorMinWidth,
                        int(p.selectorFont.StringWidth(Localize(key))) + iconWidth + kArrowGap + kTextOffset);
    };
    const int l = viewWidth(kDetailViewMeasureText, "CO_Section_Md_N.png");
    const int o = viewWidth(kOverviewMeasureText, "CO_Overview_Md_N.png");
    // Centres the two view buttons with the gap between them: widths of 100 and 120 with a gap of
    // 2 run from centre - 111 to centre + 111.
    const int detailX = centre - (l + o + kSelectorGap) / 2;
    p.detailViewButton.SetPositionAndSize({detailX, selectorY, l, selectorHeight});
    p.overviewButton.SetPositionAndSize({detailX + l + kSelectorGap, selectorY, o, selectorHeight});
}

// Goes through the buttons in the order listed and returns the first whose command matches, so
// that order decides if two share a command. The pointer belongs to the bar, and null means that
// no button has the command.
Tuvex::ThemeButton* WorkspaceTitleBar::GetButton(std::uint32_t commandID) const {
    auto& p = *mImpl;
    for (Tuvex::ThemeButton* button :
         {static_cast<Tuvex::ThemeButton*>(&p.projectAssetsButton), static_cast<Tuvex::ThemeButton*>(&p.addMediaButton),
          static_cast<Tuvex::ThemeButton*>(&p.glimsaButton), static_cast<Tuvex::ThemeButton*>(&p.quickButton),
          static_cast<Tuvex::ThemeButton*>(&p.guidedButton), static_cast<Tuvex::ThemeButton*>(&p.expertButton),
          static_cast<Tuvex::ThemeButton*>(&p.createButton), static_cast<Tuvex::ThemeButton*>(&p.exportButton),
          &p.settingsButton, &p.updateButton, &p.closeButton, &p.helpButton,
          static_cast<Tuvex::ThemeButton*>(&p.storyAssetsButton), static_cast<Tuvex::ThemeButton*>(&p.detailViewButton),
          static_cast<Tuvex::ThemeButton*>(&p.overviewButton), static_cast<Tuvex::ThemeButton*>(&p.mediaBinButton),
          static_cast<Tuvex::ThemeButton*>(&p.exportToTimelineButton)})
        if (std::uint32_t(button->GetCommandID()) == commandID) return button;
    return nullptr;
}

Tuvex::Rect WorkspaceTitleBar::GetButtonScreenRect(std::uint32_t commandID) const {
    auto& p = *mImpl;
    Rect rect;
    switch (commandID) {
        case WSP::kCmdProjectAssets: rect = p.projectAssetsButton.GetBounds(); break;
        case WSP::kCmdAddMedia: rect = p.addMediaButton.GetBounds(); break;
        case WSP::kCmdExportAndShare: rect = p.exportButton.GetBounds(); break;
        case WSP::kCmdCreate: rect = p.createButton.GetBounds(); break;
        case WSP::kCmdQuickWorkspace: rect = p.quickButton.GetBounds(); break;
        case WSP::kCmdExpertWorkspace: rect = p.expertButton.GetBounds(); break;
        case WSP::kCmdOnlineContent: rect = p.glimsaButton.GetBounds(); break;
        case WSP::kCmdGuidedEdits: {
            rect = p.guidedButton.GetBounds();
            const Rect exportRect = p.exportButton.GetBounds();
            // Stretches the rectangle down to the bottom of the Export button, which reaches lower
            // than the selector: with Guided at y 4 and Export at y 2 and 38 high, the height
            // becomes 2 + 38 - 4 = 36.
            rect.height = exportRect.y + exportRect.height - rect.y;
            break;
        }
        default:
            // An unknown command yields a rectangle of no width at the bar's left edge, still as
            // high as the bar, so callers get a usable position rather than an error.
            rect = ClientRect(false);
            rect.width = 0;
            break;
    }
    ClientToScreen(rect);
    return rect;
}

Tuvex::Rect WorkspaceTitleBar::GetButtonRowScreenRect() const {
    Rect rect = ClientRect(false);
    // Leaves out the strip below the buttons, and copes with a bar that is currently lower than
    // the button row.
    rect.height = std::min(rect.height, kBarHeight);
    ClientToScreen(rect);
    return rect;
}

// Only ever shows the icon; when no update is available its present state is left alone. Callers
// run Layout themselves if the icon needs placing.
void WorkspaceTitleBar::ShowUpdateIfAvailable() {
    if (auto* updates = PATCHWELL::Patchwell::Instance(); updates && updates->IsUpdateAvailable())
        mImpl->updateButton.Show(true);
}

// Puts the selector on Quick or Expert, exactly one of the two, and clears Guided and Glimsa. It
// also ends online content mode, so it is the way back from SetGlimsaMode.
void WorkspaceTitleBar::ToggleWSButtons(bool quick) {
    auto& p = *mImpl;
    p.quickButton.SetToggled(quick);
    p.expertButton.SetToggled(!quick);
    // In the other modes these buttons are left as they are, so that a selector change does not
    // bring the normal controls into a story or collage bar. Project Assets is shown for Expert
    // only.
    if (p.mode == kWorkspaceTitleBarMode_Normal) {
        p.addMediaButton.Show(true);
        p.exportButton.Enable(true);
        p.exportButton.Show(true);
        p.projectAssetsButton.Show(!quick);
        p.createButton.Show(true);
    }
    p.guidedButton.SetToggled(false);
    ShowUpdateIfAvailable();
    p.glimsaButton.SetToggled(false);
    if (auto* app = Tuvex::VoskApplication::Instance()) app->SetOnlineContentMode(false);
    // Comes after the visibility changes because Layout reads them: Project Assets gets its bounds
    // only while shown.
    Layout();
    Invalidate();
}

void WorkspaceTitleBar::SetGlimsaMode(bool on) {
    auto& p = *mImpl;
    p.glimsaButton.SetToggled(on);
    // Switching off releases just the Glimsa button. Enabling Export again and leaving online
    // content mode are done by ToggleWSButtons.
    if (!on) return;
    p.guidedButton.SetToggled(false);
    p.quickButton.SetToggled(false);
    p.expertButton.SetToggled(false);
    p.projectAssetsButton.Show(false);
    p.exportButton.Enable(false);
    ShowUpdateIfAvailable();
    if (auto* app = Tuvex::VoskApplication::Instance()) app->SetOnlineContentMode(true);
}

void WorkspaceTitleBar::SetNoviceMode(bool on) {
    auto& p = *mImpl;
    // The novice view counts as Quick in the selector, but hides the media, create and export
    // buttons. Switching it off shows Export, Add Media and Create again and leaves the toggles
    // and Project Assets untouched, as those depend on the workspace that follows.
    if (on) {
        p.guidedButton.SetToggled(false);
        p.quickButton.SetToggled(true);
        p.expertButton.SetToggled(false);
        p.projectAssetsButton.Show(false);
        p.exportButton.Show(false);
        p.addMediaButton.Show(false);
        p.createButton.Show(false);
        p.glimsaButton.SetToggled(false);
    } else {
        p.exportButton.Show(true);
        p.addMediaButton.Show(true);
        p.createButton.Show(true);
    }
}

void WorkspaceTitleBar::SetGlimsaButtonHidden(bool hidden) {
    // The flag is stored as well as applied, because FinishCreateSelf reads it to set the button's
    // first visibility. Layout follows since the rest of the selector moves when this button comes
    // or goes.
    mImpl->glimsaButtonHidden = hidden;
    mImpl->glimsaButton.Show(!hidden);
    Layout();
    Invalidate();
}

void WorkspaceTitleBar::ShowUpdateIcon() {
    mImpl->updateButton.Show(true);
    Layout();
}

// Stores the count where GetGlimsaNewContentCount reads it. If the application clears counts by
// itself, a timer is started that later sets the count to "0".
void WorkspaceTitleBar::ShowGlimsaNewContentView(const PlatformString& count) {
    NewContentCount() = count;
    Layout();
    if (auto* app = Tuvex::Application::Instance(); app && app->AutoClearsGlimsaNewContent())
        SetTimer(kNewContentTimer, kNewContentMilliseconds);
}

PlatformString WorkspaceTitleBar::GetGlimsaNewContentCount() { return NewContentCount(); }

bool WorkspaceTitleBar::TimerNotifySelf(int timerID) {
    if (timerID != kNewContentTimer) return false;
    ShowGlimsaNewContentView(u"0");
    // Must come after the call above: showing "0" passes through the same code that starts the
    // timer, so removing it first would leave it running and firing again.
    RemoveTimer(kNewContentTimer);
    return true;
}

bool WorkspaceTitleBar::IsQuickToggled() const { return mImpl->quickButton.IsToggled(); }
bool WorkspaceTitleBar::IsExpertToggled() const { return mImpl->expertButton.IsToggled(); }
bool WorkspaceTitleBar::IsGlimsaToggled() const { return mImpl->glimsaButton.IsToggled(); }
bool WorkspaceTitleBar::IsGuidedToggled() const { return mImpl->guidedButton.IsToggled(); }
bool WorkspaceTitleBar::IsGlimsaButtonHidden() const { return mImpl->glimsaButtonHidden; }

// --- The selector's sync after the manager's commands ------------------------

bool WorkspaceTitleBar::IsUpdateIconShown() const { return mImpl->updateButton.IsShown(); }

void WorkspaceTitleBar::SyncWorkspaceButtons(std::int32_t commandID) {
    auto& p = *mImpl;
    // Knows only the master and brisk rooms; for any other workspace, or none, the toggles stay as
    // they are.
    auto followWorkspace = [this](StageKeeper& keeper) {
        auto workspace = keeper.GetCurrentWorkspace();
        if (!workspace) return;
        if (workspace->GetID() == WSP::kMasterRoomID) ToggleWSButtons(false);
        else if (workspace->GetID() == WSP::kBriskRoomID) ToggleWSButtons(true);
    };
    // The Create command does not change workspace by itself, so the selector is simply set back
    // to what the current workspace calls for.
    if (commandID == WSP::kCmdCreate) {
        if (auto keeper = InitializedKeeper()) followWorkspace(*keeper);
        return;
    }
    if (commandID == std::int32_t(WSP::kCmdGuidedEdits)) {
        // Guided acts as a switch: each command flips it. Turned on, it clears Quick and Expert;
        // turned off, the current workspace decides which of them lights up again. Without an
        // initialized keeper only the Guided button changes.
        const bool guided = !p.guidedButton.IsToggled();
        p.guidedButton.SetToggled(guided);
        if (auto keeper = InitializedKeeper()) {
            if (guided) {
                p.quickButton.SetToggled(false);
                p.expertButton.SetToggled(false);
            } else {
                followWorkspace(*keeper);
            }
        }
        Invalidate();
        return;
    }
    auto keeper = InitializedKeeper();
    if (!keeper) return;
    auto workspace = keeper->GetCurrentWorkspace();
    if (workspace && workspace->GetID() == WSP::kGlimsaRoomID) {
        // The ID is fetched before the open, while Glimsa is still the current workspace, and then
        // serves both to reopen that workspace and to choose the toggle: the brisk room gives
        // Quick, anything else Expert.
        const auto id = keeper->GetLastVisitedWorkspaceIDBeforeGlimsa();
        keeper->OpenWorkspace(id);
        ToggleWSButtons(id == WSP::kBriskRoomID);
    } else {
        followWorkspace(*keeper);
    }
}

}  // namespace WM
