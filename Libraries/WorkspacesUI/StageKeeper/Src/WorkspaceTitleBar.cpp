#include "StageKeeper/WorkspaceTitleBar.h"

#include <algorithm>
#include <array>

#include "Patchwell/Patchwell.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/StageKeeperModule.h"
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

namespace WM {

namespace {

using qelcore::utility::PlatformString;
using Tuvex::Rect;

// Lengths at 100 %, scaled once when the library loads.
const float kScale = Tuvex::GetViewScaleFactor();
std::int32_t S(double length) { return static_cast<std::int32_t>(length * kScale); }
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

constexpr std::uint32_t kProjectAssetsCommand = 13229;
constexpr std::uint32_t kAddMediaCommand = 13230;
constexpr std::uint32_t kExportCommand = 13231;
constexpr std::uint32_t kCreateCommand = 13243;
constexpr std::uint32_t kGlimsaCommand = 1913;
constexpr std::uint32_t kQuickCommand = 1906;
constexpr std::uint32_t kExpertCommand = 1907;
constexpr std::uint32_t kGuidedCommand = Tuvex::MakeCommandID("OgEW");
constexpr std::uint32_t kSettingsCommand = 11400;
constexpr std::uint32_t kUpdateCommand = Tuvex::MakeCommandID("ShUC");
constexpr std::uint32_t kCloseCommand = 1911;
constexpr std::uint32_t kHelpCommand = 1914;
constexpr std::uint32_t kStoryAssetsCommand = Tuvex::MakeCommandID("VsAs");
constexpr std::uint32_t kDetailViewCommand = Tuvex::MakeCommandID("SlIv");
constexpr std::uint32_t kOverviewCommand = Tuvex::MakeCommandID("StNV");
constexpr std::uint32_t kMediaBinCommand = Tuvex::MakeCommandID("Vcga");
constexpr std::uint32_t kExportToTimelineCommand = Tuvex::MakeCommandID("Vcet");

constexpr int kNewContentTimer = 1;
constexpr int kNewContentMilliseconds = 3000;

const char* const kStoryAssetsText = "$$$/StageKeeper/WorkspaceTitleBar/StoryAssetString=Story Assets";
const char* const kMediaBinText = "$$$/StageKeeper/WorkspaceTitleBar/MediabinString=Media bin";
const char* const kAddMediaText = "$$$/StageKeeper/WorkspaceTitleBar/AddMediaString=Add Media";
const char* const kProjectAssetsText = "$$$/StageKeeper/WorkspaceTitleBar/ProjectAssetString=Project Assets";
const char* const kGlimsaText = "$$$/StageKeeper/WorkspaceTitleBar/GlimsaRoomString=Glimsa";
const char* const kQuickText = "$$$/StageKeeper/WorkspaceTitleBar/BriskRoomString=Quick";
const char* const kExpertText = "$$$/StageKeeper/WorkspaceTitleBar/MasterRoomString=Expert";
const char* const kGuidedText = "$$$/StageKeeper/WorkspaceTitleBar/CoachMarksString=Guided";
const char* const kExportText = "$$$/StageKeeper/WorkspaceTitleBar/ExportAndShareString=Export & Share";
const char* const kExportToTimelineText = "$$$/StageKeeper/WorkspaceTitleBar/ExportString=Export to timeline";
const char* const kCreateText = "$$$/StageKeeper/WorkspaceTitleBar/CraftRoomString=Create";
// Measured under these keys (spelled so), shown under the ListViewString ones.
const char* const kDetailViewMeasureText = "$$$/StageKeeper/WorkspaceTitleBarr/ListViewString=Detail View";
const char* const kOverviewMeasureText = "$$$/StageKeeper/WorkspaceTitleBarr/ThumbnailViewString=Overview";

PlatformString Localize(const char* key) { return qelcore::config::Localizer::Get()->Localize(key); }

const qelcore::utility::ImmutableString& HighlightButtonStation() {
    static const auto station = qelcore::utility::ImmutableString::CreateStatic("tesk.highlightButton");
    return station;
}

// Shared by every title bar and never reset by a new one.
PlatformString& NewContentCount() {
    static PlatformString count = u"0";
    return count;
}

Tuvex::ImageList List(const Tuvex::ResourceCollection* collection, std::initializer_list<const char*> names) {
    Tuvex::ImageList list;
    for (const char* name : names) list.Add(Tuvex::Bitmap::GetBitmap(collection, name));
    return list;
}

enum class Look { kPopup, kPopupWithArrow, kSelector, kViewToggle };

// Keeps a picture button's image in the middle of the button.
void CentreImage(Tuvex::ThemeButton& button) {
    const Tuvex::Extent image = button.GetBitmaps().normal.GetSize();
    const Rect bounds = button.GetBounds();
    button.SetImageOffset({(bounds.width - image.width) / 2, (bounds.height - image.height) / 2});
}

}  // namespace

struct WorkspaceTitleBar::PrivateImpl {
    explicit PrivateImpl(WorkspaceTitleBar* bar)
        : projectAssetsButton(bar, kProjectAssetsCommand),
          addMediaButton(bar, kAddMediaCommand),
          glimsaButton(bar, kGlimsaCommand),
          quickButton(bar, kQuickCommand),
          guidedButton(bar, int(kGuidedCommand)),
          expertButton(bar, kExpertCommand),
          createButton(bar, kCreateCommand),
          exportButton(bar, kExportCommand),
          settingsButton(bar, kSettingsCommand),
          updateButton(bar, int(kUpdateCommand)),
          menuFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2))),
          selectorFont(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.bold.XXXlarge"))),
          closeButton(bar, kCloseCommand),
          helpButton(bar, kHelpCommand),
          storyAssetsButton(bar, int(kStoryAssetsCommand)),
          detailViewButton(bar, int(kDetailViewCommand)),
          overviewButton(bar, int(kOverviewCommand)),
          storyLabel(bar),
          mediaBinButton(bar, int(kMediaBinCommand)),
          exportToTimelineButton(bar, int(kExportToTimelineCommand)),
          tilecastHeadingLabel(bar),
          snapfindHeadingLabel(bar) {
        const auto* tesk = Tesk::GetResourceCollection();
        monitorBackgroundImage = Tuvex::Bitmap::LoadBitmapW(tesk, "monitorBackground.png");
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
    WorkspaceTitleBarMode mode = kWorkspaceTitleBarMode_Normal;
    Tuvex::ThemeButton closeButton;
    Tuvex::ThemeButton helpButton;
    PlatformString trimwiseHeading;
    PlatformString motionTrackingHeading;
    Tuvex::ThemePanelButton storyAssetsButton;
    Tuvex::ThemePanelButton detailViewButton;
    Tuvex::ThemePanelButton overviewButton;
    Tuvex::Static storyLabel;
    std::int32_t lastStoryState = 0;
    Tuvex::Bitmap monitorBackgroundImage;
    Tuvex::Bitmap dividerImage;
    Tuvex::Bitmap closeImage;
    Tuvex::Bitmap objectTrackingIcon;
    Tuvex::Bitmap trimwiseIcon;
    Tuvex::Bitmap discIcon;
    bool glimsaButtonHidden = true;
    Tuvex::ThemePanelButton mediaBinButton;
    Tuvex::ThemePanelButton exportToTimelineButton;
    Tuvex::Static tilecastHeadingLabel;
    Tuvex::Static snapfindHeadingLabel;
    Tuvex::Bitmap snapfindIcon;
    PlatformString collageTooltipText;

    // Built in FinishCreateSelf.
    Tuvex::ImageList selectorLeft, selectorCentre, selectorRight;
    Tuvex::ImageList popupLeft, popupCentre, popupRight, dropDownArrow;

    std::array<Tuvex::SubView*, 20> Controls() {
        return {&projectAssetsButton, &addMediaButton, &glimsaButton,      &quickButton,
                &guidedButton,        &expertButton,   &settingsButton,    &exportButton,
                &updateButton,        &closeButton,    &helpButton,        &createButton,
                &storyAssetsButton,   &detailViewButton, &overviewButton,  &storyLabel,
                &tilecastHeadingLabel, &snapfindHeadingLabel, &mediaBinButton, &exportToTimelineButton};
    }

    std::int32_t MenuWidth(const PlatformString& text) const { return std::int32_t(menuFont.StringWidth(text)); }
    std::int32_t PopupWidth(const char* key) const {
        return std::max(kPopupMinWidth, dropDownArrow.Size().width + 2 * kTextOffset + kArrowGap + MenuWidth(Localize(key)));
    }
    std::int32_t SelectorWidth(const char* key) const {
        return std::max(kSelectorMinWidth, std::int32_t(selectorFont.StringWidth(Localize(key))) + 2 * kTextOffset);
    }

    void MakeTextButton(WorkspaceTitleBar* bar, Tuvex::ThemePanelButton& button, int creationID, Look look,
                        const char* title, const char* toolTip) {
        Tuvex::ThemeButton::Info info(nullptr, kInitialButtonRect, creationID, {}, toolTip ? Localize(toolTip) : u"",
                                      u"");
        info.SetRequestsFocus(false).SetTextOffset(kTextOffset, 0).SetTitle(Localize(title));
        const bool popup = look == Look::kPopup || look == Look::kPopupWithArrow;
        if (look == Look::kSelector) info.SetTextAlign(1);
        if (look == Look::kViewToggle) info.SetTextAlign(0);
        Tuvex::ThemePanelButton::CreateThemePanelButton(bar, button, info);
        if (popup) {
            button.SetImageLists(popupLeft, popupRight, popupCentre);
            button.SetTextColors(kPopupNormal, kPopupNormal, kPopupSelected);
            if (look == Look::kPopupWithArrow) button.SetDropDownArrowImageList(dropDownArrow);
        } else {
            button.SetImageLists(selectorLeft, selectorRight, selectorCentre);
            button.SetTextColors(kSelectorNormal, kSelectorRollover, kSelectorSelected);
        }
    }

    void MakeImageButton(WorkspaceTitleBar* bar, Tuvex::ThemeButton& button, const Rect& rect, int creationID,
                         const Tuvex::Bitmap& image, const char* toolTip) {
        Tuvex::ThemeButton::Info info(nullptr, rect, creationID, {image, image, image},
                                      toolTip ? Localize(toolTip) : u"", u"");
        info.SetRequestsFocus(false);
        Tuvex::ThemeButton::CreateThemeButton(bar, button, info);
    }

    void MakeLabel(WorkspaceTitleBar* bar, Tuvex::Static& label, const PlatformString& text) {
        label.Create(bar, kInitialButtonRect, false);
        label.SetTextColorID(Tuvex::kColor_Black);
        label.SetFontID(Tuvex::GDIObjectID("fonts.kasp.normal"));
        label.SetString(text);
        label.SetFontID(menuFont.GetID());
        label.SetTextAlign(1);
        label.Show(false);
    }
};

WorkspaceTitleBar::WorkspaceTitleBar(Tuvex::Commander* commander) : mImpl(std::make_unique<PrivateImpl>(this)) {
    SetSuperCommander(commander);
    using qelcore::messaging::AddListener;
    AddListener(Dravo::kStation_SequenceActivation, this);
    AddListener(HighlightButtonStation(), this);
    AddListener(WSP::kStation_Workspace, this);
    AddListener(Dravo::Trimwise::kStation_Trimwise, this);
    AddListener(Dravo::kStation_ObjectTrackingActivation, this);
}

WorkspaceTitleBar::~WorkspaceTitleBar() {
    using qelcore::messaging::RemoveListener;
    RemoveListener(Dravo::Trimwise::kStation_Trimwise, this);
    RemoveListener(HighlightButtonStation(), this);
    RemoveListener(WSP::kStation_Workspace, this);
    RemoveListener(Dravo::kStation_SequenceActivation, this);
    RemoveListener(Dravo::kStation_ObjectTrackingActivation, this);
    if (IsCreated()) Destroy();
    mImpl.reset();
}

std::int32_t WorkspaceTitleBar::GetTitleBarHeight() { return kBarHeight + kStripHeight; }

WorkspaceTitleBarMode WorkspaceTitleBar::GetTitleBarMode() const { return mImpl->mode; }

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

    p.MakeImageButton(this, p.settingsButton, kInitialButtonRect, 123,
                      Tuvex::Bitmap::LoadBitmapW(tesk, "CO_Settings_24x24_N.png"),
                      "$$$/StageKeeper/WorkspaceTitleBar/WSSettingsButtonString=Open Project Settings");
    p.settingsButton.Show(true);
    p.settingsButton.Enable(true);

    p.MakeTextButton(this, p.exportButton, 105, Look::kPopup, kExportText,
                     "$$$/StageKeeper/WorkspaceTitleBar/ShareToolTipString=Share your output to various locations");
    p.exportButton.Enable(static_cast<bool>(Tesk::GetActiveSequenceForCurrentWorkflow()));

    p.MakeImageButton(this, p.updateButton, kInitialButtonRect, 119, Tuvex::Bitmap::LoadBitmapW(tesk, "E_update_icon.png"),
                      "$$$/StageKeeper/WorkspaceTitleBar/UpdateToolTipString=View and install available updates");
    p.updateButton.Show(false);

    p.closeImage = Tuvex::Bitmap::LoadBitmapW(tesk, "crosswindow.png");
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
    helpInfo.SetRequestsFocus(false).SetImageOffset({0, (kToolButtonHeight - helpNormal.GetSize().height) / 2});
    Tuvex::ThemeButton::CreateThemeButton(this, p.helpButton, helpInfo);
    p.helpButton.Show(false);

    p.MakeTextButton(this, p.createButton, 112, Look::kPopupWithArrow, kCreateText,
                     "$$$/StageKeeper/WorkspaceTitleBar/CreationsToolTipString=Create");
    p.createButton.Enable(true);

    p.MakeTextButton(this, p.storyAssetsButton, 117, Look::kPopupWithArrow, kStoryAssetsText,
                     "$$$/StageKeeper/WorkspaceTitleBar/StoryAssetToolTipString=Story Assets");
    p.storyAssetsButton.SetSticky(true);
    p.storyAssetsButton.SetTextColors(kPopupNormal, kPopupNormal, kPopupSelected);
    p.storyAssetsButton.Show(false);

    const auto* ownIcons = tesk;
    p.MakeTextButton(this, p.detailViewButton, 115, Look::kViewToggle,
                     "$$$/StageKeeper/WorkspaceTitleBar/ListViewString=Detail View",
                     "$$$/StageKeeper/WorkspaceTitleBar/ListViewTooltip=Detailed view with options to edit moods for each chapter");
    const Tuvex::Bitmap sectionIcon = Tuvex::Bitmap::GetBitmap(ownIcons, "CO_Section_Md_N.png");
    p.detailViewButton.SetIcon(sectionIcon, sectionIcon);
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
    for (auto* control : mImpl->Controls())
        if (control->IsCreated()) control->Destroy();
}

void WorkspaceTitleBar::SetBoundsSelf(const Rect&) { Layout(); }

void WorkspaceTitleBar::Layout() {
    auto& p = *mImpl;
    if (!IsCreated()) return;
    const Rect r = ClientRect(false);
    const int mode = p.mode;
    const int buttonY = r.y + kUnit;
    const int buttonHeight = kBarHeight - kUnit;
    const int selectorY = r.y + 2 * kUnit;
    const int selectorHeight = r.height - kStripHeight - 4 * kUnit;
    const int centre = (2 * r.x + r.width) / 2;

    // 1-3: story and collage controls.
    p.storyAssetsButton.SetPositionAndSize({r.x, buttonY, p.PopupWidth(kStoryAssetsText), buttonHeight});
    if (mode == kWorkspaceTitleBarMode_Tilecast) {
        p.mediaBinButton.SetPositionAndSize({r.x, buttonY, p.PopupWidth(kMediaBinText), buttonHeight});
        const int l = p.MenuWidth(p.tilecastHeadingLabel.GetString()) + 2 * kTextOffset;
        p.tilecastHeadingLabel.SetPositionAndSize({centre - l / 2, r.y, l, r.height});
    }
    if (mode == kWorkspaceTitleBarMode_Snapfind) {
        p.snapfindHeadingLabel.SetPositionAndSize({r.x + p.snapfindIcon.GetSize().width + 2 * kTextOffset, buttonY,
                                                   p.MenuWidth(p.snapfindHeadingLabel.GetString()) + 2 * kTextOffset,
                                                   buttonHeight});
    }

    // 4-5: the media buttons.
    const int addMediaWidth = p.PopupWidth(kAddMediaText);
    p.addMediaButton.SetPositionAndSize({r.x, buttonY, addMediaWidth, buttonHeight});
    const int x1 = r.x + addMediaWidth + 2 * kUnit;
    int projectAssetsWidth = 0;
    if (p.projectAssetsButton.IsShown()) {
        projectAssetsWidth = p.PopupWidth(kProjectAssetsText);
        if (mode != kWorkspaceTitleBarMode_MotionTracking)
            p.projectAssetsButton.SetPositionAndSize({x1, buttonY, projectAssetsWidth, buttonHeight});
    }

    // 6: the selector, centred as if the Glimsa button always took its room.
    const int g = p.SelectorWidth(kGlimsaText), q = p.SelectorWidth(kQuickText);
    const int e = p.SelectorWidth(kExpertText), d = p.SelectorWidth(kGuidedText);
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
    if (p.updateButton.IsShown()) {
        const unsigned free = unsigned(r.height - kUpdateSize);
        p.updateButton.SetPositionAndSize(
            {createX - kUpdateGap - kUpdateSize, r.y + int(free / 2), kUpdateSize, kUpdateSize});
        CentreImage(p.updateButton);
    }

    // 11-13: the tool buttons.
    const Tuvex::Extent closeSize = p.closeImage.GetSize();
    const int band = (selectorHeight - kToolButtonHeight) / 2;
    const int toolY = selectorY + band;
    const Rect close{r.x + r.width - kCloseMargin - closeSize.width, toolY, closeSize.width, closeSize.height};
    p.closeButton.SetPositionAndSize(close);
    const int helpWidth = p.helpButton.GetBitmaps().normal.GetSize().width;
    const Rect help{close.x - kHelpGap - helpWidth, toolY, helpWidth, selectorHeight - 2 * band};
    p.helpButton.SetPositionAndSize(help);
    if (mode == kWorkspaceTitleBarMode_MotionTracking && p.projectAssetsButton.IsShown())
        p.projectAssetsButton.SetPositionAndSize(
            {help.x - 2 * kHelpGap - projectAssetsWidth, buttonY, projectAssetsWidth, buttonHeight});

    // 14-15: the story controls.
    if (p.lastStoryState != 103 && p.lastStoryState != 104 && p.storyLabel.IsShown()) {
        const int l = p.MenuWidth(p.storyLabel.GetString()) + 2 * kTextOffset;
        int t = l;
        if (p.detailViewButton.IsShown()) t += p.detailViewButton.GetBounds().width;
        if (p.overviewButton.IsShown()) t += p.overviewButton.GetBounds().width;
        p.storyLabel.SetPositionAndSize({centre - t / 2, r.y, l, r.height});
    }
    const auto viewWidth = [&](const char* key, const char* icon) {
        const int iconWidth = Tuvex::Bitmap::GetBitmap(Tesk::GetResourceCollection(), icon).GetSize().width;
        return std::max(kSelectorMinWidth,
                        int(p.selectorFont.StringWidth(Localize(key))) + iconWidth + kArrowGap + kTextOffset);
    };
    const int l = viewWidth(kDetailViewMeasureText, "CO_Section_Md_N.png");
    const int o = viewWidth(kOverviewMeasureText, "CO_Overview_Md_N.png");
    const int detailX = centre - (l + o + kSelectorGap) / 2;
    p.detailViewButton.SetPositionAndSize({detailX, selectorY, l, selectorHeight});
    p.overviewButton.SetPositionAndSize({detailX + l + kSelectorGap, selectorY, o, selectorHeight});
}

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
        case kProjectAssetsCommand: rect = p.projectAssetsButton.GetBounds(); break;
        case kAddMediaCommand: rect = p.addMediaButton.GetBounds(); break;
        case kExportCommand: rect = p.exportButton.GetBounds(); break;
        case kCreateCommand: rect = p.createButton.GetBounds(); break;
        case kGuidedCommand: {
            rect = p.guidedButton.GetBounds();
            const Rect exportRect = p.exportButton.GetBounds();
            rect.height = exportRect.y + exportRect.height - rect.y;
            break;
        }
        default:
            rect = ClientRect(false);
            rect.width = 0;
            break;
    }
    ClientToScreen(rect);
    return rect;
}

void WorkspaceTitleBar::ShowUpdateIfAvailable() {
    if (auto* updates = PATCHWELL::Patchwell::Instance(); updates && updates->IsUpdateAvailable())
        mImpl->updateButton.Show(true);
}

void WorkspaceTitleBar::ToggleWSButtons(bool quick) {
    auto& p = *mImpl;
    p.quickButton.SetToggled(quick);
    p.expertButton.SetToggled(!quick);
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
    Layout();
    Invalidate();
}

void WorkspaceTitleBar::SetGlimsaMode(bool on) {
    auto& p = *mImpl;
    p.glimsaButton.SetToggled(on);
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
    mImpl->glimsaButtonHidden = hidden;
    mImpl->glimsaButton.Show(!hidden);
    Layout();
    Invalidate();
}

void WorkspaceTitleBar::ShowUpdateIcon() {
    mImpl->updateButton.Show(true);
    Layout();
}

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
    RemoveTimer(kNewContentTimer);
    return true;
}

bool WorkspaceTitleBar::IsQuickToggled() const { return mImpl->quickButton.IsToggled(); }
bool WorkspaceTitleBar::IsExpertToggled() const { return mImpl->expertButton.IsToggled(); }
bool WorkspaceTitleBar::IsGlimsaToggled() const { return mImpl->glimsaButton.IsToggled(); }
bool WorkspaceTitleBar::IsGuidedToggled() const { return mImpl->guidedButton.IsToggled(); }
bool WorkspaceTitleBar::IsGlimsaButtonHidden() const { return mImpl->glimsaButtonHidden; }

void WorkspaceTitleBar::ListenToMessage(const qelcore::messaging::Message&) {}

// The bar paints its own background.
bool WorkspaceTitleBar::PaintWindowBackgroundSelf(Tuvex::DC&) { return false; }

void WorkspaceTitleBar::PaintSelf(Tuvex::DC& dc) {
    const Rect client = ClientRect(false);
    dc.FillRect({client.x, client.y, client.width, kBarHeight}, kBarFill);
    dc.FillRect({client.x, client.y, client.width, kUnit}, kBarBorder);
    dc.FillRect({client.x, client.y + kBarHeight - kUnit, client.width, kUnit}, kBarBorder);
    const int half = std::max(1, kStripHeight / 2);
    dc.FillRect({client.x, client.y + kBarHeight, client.width, half}, Tuvex::ColorManager::GetColor(kShadowDark));
    dc.FillRect({client.x, client.y + kBarHeight + half, client.width, kStripHeight - half},
                Tuvex::ColorManager::GetColor(kShadowLight));
}

// --- Modes and the selector's sync after the manager's commands ------------

namespace {
// The manager, when it exists and is set up (its Instance would build one).
StageKeeper::Ref InitializedKeeper() {
    auto keeper = StageKeeper::Instance();
    return keeper && keeper->IsInitialized() ? keeper : StageKeeper::Ref();
}
}  // namespace

void WorkspaceTitleBar::SetTitleBarMode(WorkspaceTitleBarMode mode) {
    mImpl->mode = mode;
    Layout();
    Invalidate();
}

bool WorkspaceTitleBar::IsUpdateIconShown() const { return mImpl->updateButton.IsShown(); }

void WorkspaceTitleBar::SyncWorkspaceButtons(std::int32_t commandID) {
    auto& p = *mImpl;
    auto followWorkspace = [this](StageKeeper& keeper) {
        auto workspace = keeper.GetCurrentWorkspace();
        if (!workspace) return;
        if (workspace->GetID() == WSP::kMasterRoomID) ToggleWSButtons(false);
        else if (workspace->GetID() == WSP::kBriskRoomID) ToggleWSButtons(true);
    };
    if (commandID == 13243) {
        if (auto keeper = InitializedKeeper()) followWorkspace(*keeper);
        return;
    }
    if (commandID == std::int32_t(kGuidedCommand)) {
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
        const auto id = keeper->GetLastVisitedWorkspaceIDBeforeGlimsa();
        keeper->OpenWorkspace(id);
        ToggleWSButtons(id == WSP::kBriskRoomID);
    } else {
        followWorkspace(*keeper);
    }
}

void WorkspaceTitleBar::SetCoachMarksMode(bool on) {
    auto& p = *mImpl;
    p.guidedButton.SetToggled(false);
    if (on) {
        auto* app = Tuvex::Application::Instance();
        if (app && app->IsQuickMode()) p.quickButton.SetToggled(true);
        else p.expertButton.SetToggled(true);
    }
    Invalidate();
}

}  // namespace WM
