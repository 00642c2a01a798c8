/*
 * Shows a list of background presets and, under it, the controls the chosen kind of background
 * needs: a colour swatch, a freeze-frame text with a refresh button, and an opacity slider.
 * Initialize binds the back end; FinishCreateSelf then builds the controls, and Layout places and
 * shows them by the preset type the back end reports. List picks and slider moves arrive as
 * messages on one station, button presses as commands, and both are passed to the back end. While
 * a guided edit runs, its current step can limit which preset may be picked and can wait for a
 * pick. DestroySelf takes down the controls and the station, and Uninitialize separately undoes
 * the binding.
 */
#include "KitPanel/BackgroundKitPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Kasp/Language.h"
#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "Localize.h"
#include "PanelBinding.h"
#include "PanelMetrics.h"
#include "RefCount.h"
#include "Tesk/Resources.h"
#include "TextButton.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/CategorySelector.h"
#include "Tuvex/Command.h"
#include "Tuvex/DC.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Font.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/Static.h"
#include "Tuvex/ThemeButton.h"

namespace Steps = GE::Steps;

namespace KitPanel {

using qelcore::classref::InterfaceRef;
using qelcore::utility::PlatformString;
using Tuvex::Rect;

namespace {

// The selector and the opacity slider are both given this station, so ListenToMessage tells them
// apart by message type and control ID.
const qelcore::utility::ImmutableString kStation("tool.backgroundKitPanel");
const Tuvex::GDIObjectID kLabelFont("fonts.kasp.normal");

constexpr const char* kBackgroundDisplayNameKey = "$$$/KitPanel/BackgroundToolDisplayName=Background";
constexpr const char* kColorLabelKey = "$$$/Tesk/TitlesContextualControlsView/ColorLabel=Color:";
constexpr const char* kFreezeFrameTextKey =
    "$$$/KitsPanel/BackgroundTool/FreezeFrameText=This utilizes a frame from your video as background.\n"
    "Drag your motion title to select a new frame, and then click on Refresh Frame.";
constexpr const char* kRefreshFrameKey = "$$$/KitsPanel/BackgroundTool/FreezeFrameRefreshText=Refresh Frame";
constexpr const char* kOpacityLabelKey = "$$$/KitsPanel/BackgroundTool/OpacityText=Opacity:";
constexpr const char* kFreezeFramePresetKey =
    "$$$/RichTitleTemplate/BackgroundTool/FreezeFrame/DisplayName=Freeze Frame";
constexpr const char* kTransparentPresetKey =
    "$$$/RichTitleTemplate/BackgroundTool/Transparent/DisplayName=Transparent";
constexpr const char* kSwatchImage = "C_ColorSwatch_N.png";

// The guided edits that ask for one background each: while one runs, only
// its background can be picked, and at its select step it waits for it.
enum class Background : std::uint8_t { kFreezeFrame, kTransparent };
// One step of a guided edit: the background whose preset alone stays enabled in the list, and
// whether the edit is held at this step until that background is applied.
struct BackgroundStepReaction {
    std::uint32_t step;
    Background only;
    bool waitsForIt;
};

// ReactionTo returns the first match, so a step belongs in one row only; a second row for it would
// not be reached. A step without a row puts no limit on the list.
constexpr BackgroundStepReaction kStepReactions[] = {
    {Steps::MTFreezeFrame::kOpenTitlePanel, Background::kFreezeFrame, false},
    {Steps::MTFreezeFrame::kDragDropTitle, Background::kFreezeFrame, false},
    {Steps::MTFreezeFrame::kSelectFreezeFrame, Background::kFreezeFrame, true},
    {Steps::MTFreezeFrame::kCustomizeText, Background::kFreezeFrame, false},
    {Steps::SocialPostable::kDragDropTitle, Background::kTransparent, false},
    {Steps::SocialPostable::kSelectTransparentBackground, Background::kTransparent, true},
    {Steps::SocialPostable::kCustomizeText, Background::kTransparent, false},
    {Steps::SocialPostable::kResizeTitle, Background::kTransparent, false},
};

const BackgroundStepReaction* ReactionTo(std::uint32_t step) {
    for (const auto& reaction : kStepReactions)
        if (reaction.step == step) return &reaction;
    return nullptr;
}

// The row of the running guided edit's step, or null.
const BackgroundStepReaction* RunningReaction() {
    const auto manager = GE::CoachMarksManager::Instance();
    // No manager and no active edit both read as no reaction, which leaves the presets enabled and
    // skips the handling of the edit's windows after a pick.
    if (!manager || !manager->IsActive()) return nullptr;
    return ReactionTo(manager->GetWorkflowStepID());
}

const internal::PanelMetrics& M() { return internal::Metrics(); }

// Widths of the labels' texts; some languages need more room than measured.
struct TextWidths {
    std::int32_t color = 0;
    std::int32_t refresh = 0;
    std::int32_t opacity = 0;
    std::int32_t minus = 0;
    std::int32_t plus = 0;
    std::int32_t freezeTextHeight = 0;
};

// Measures the localized texts and adds fixed slack for two languages: an opacity text measured at
// 40 gets 55 in zh_CN and 50 in ja_JP. The signs get no slack, as they are the same in each
// language.
TextWidths MeasureTexts(const Tuvex::Font& font) {
    const auto width = [&font](const PlatformString& text) {
        return static_cast<std::int32_t>(font.StringWidth(text));
    };
    const PlatformString language = Kasp::GetLanguageString();
    TextWidths w;
    w.color = width(internal::Localize(kColorLabelKey));
    w.refresh = width(internal::Localize(kRefreshFrameKey));
    w.opacity = width(internal::Localize(kOpacityLabelKey));
    w.minus = width(u"-");
    w.plus = width(u"+");
    if (language == u"zh_CN") {
        w.color += 10;
        w.refresh += 10;
        w.opacity += 15;
    } else if (language == u"ja_JP") {
        w.color += 10;
        w.refresh += 10;
        w.opacity += 10;
    }
    // The freeze-frame text wraps, so a longer translation needs more height rather than more
    // width; only en_US makes do with the plain height.
    w.freezeTextHeight = M().freezeTextHeight + (language == u"en_US" ? 0 : M().freezeTextExtra);
    return w;
}

Tuvex::Bitmap SwatchImage() { return Tuvex::Bitmap::GetBitmap(Tesk::GetResourceCollection(), kSwatchImage); }

// The gap between the rows under the preset list: the design's where the
// panel has room for it. A panel given less than its design height (the
// titler leaves its tools less) closes the gaps up, down to a few pixels,
// so that the last row stays inside it.
std::int32_t RowGapFor(const Rect& client, std::int32_t below, std::int32_t gaps, std::int32_t rowsHeight) {
    const auto& m = internal::Metrics();
    // Keeps the division below from dividing by zero.
    if (gaps <= 0) return m.rowGap;
    const std::int32_t room = client.Bottom() - m.bottomRoom - below - rowsHeight;
    // With a client bottom of 200, a bottomRoom of 10, the list ending at 40 and rows of 120 in
    // total, room is 30; three gaps get 10 each if that lies within the limits. Negative room,
    // when the rows alone do not fit, comes out as minRowGap.
    return std::clamp(room / gaps, m.minRowGap, m.rowGap);
}

// Lets teardown run over controls that were not created or whose windows went with the parent.
void DestroyIfCreated(Tuvex::ViewBase& view) {
    if (view.IsCreated()) view.Destroy();
}

// A destroyed control must not stay among the active views.
void RemoveIfActive(Tuvex::ActiveView* view) {
    // Null and unregistered views are accepted, so teardown need not know whether a guided edit
    // registered the control.
    if (view && Tuvex::ActiveView::IsActiveViewRegistered(view)) Tuvex::ActiveView::RemoveActiveView(view);
}

}  // namespace

// The labels and buttons are members and live as long as the panel, while the selector and slider
// are made anew at each window creation and so are held by pointer. Members are destroyed in
// reverse order, so the binding, declared first, outlives the controls.
class BackgroundKitPanel::PrivateImpl {
public:
    explicit PrivateImpl(BackgroundKitPanel& panel)
        : measuringFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))),
          colorLabel(&panel),
          plusLabel(&panel),
          minusLabel(&panel),
          colorSwatch(&panel, kColorSwatchCommand, false, -1),
          freezeFrameText(&panel),
          refreshFrameButton(&panel, kRefreshFrameCommand, false, -1),
          opacityLabel(&panel) {
        // Set once here, as the label objects stay the same however often their windows are
        // created.
        for (auto* label : {&colorLabel, &plusLabel, &minusLabel, &freezeFrameText, &opacityLabel}) {
            label->SetTextColorID(Tuvex::kColor_Black);
            label->SetFontID(kLabelFont);
        }
    }

    internal::PanelBinding<Dravo::BackgroundToolBE> binding;
    std::unique_ptr<Tuvex::CategorySelector> presetSelector;
    // The last preset taken from the back end or applied through it, counted from 0. A refused
    // pick puts the list back to it, and the refresh command applies it again.
    std::int32_t selectedPresetIndex = 0;
    Tuvex::Font measuringFont;
    Tuvex::Static colorLabel;
    Tuvex::Static plusLabel;
    Tuvex::Static minusLabel;
    Tuvex::ThemeButton colorSwatch;
    Tuvex::Static freezeFrameText;
    Tuvex::ThemeButton refreshFrameButton;
    Tuvex::Static opacityLabel;
    std::unique_ptr<Tuvex::FloatSliderControl> opacitySlider;
    // Filled when the window is created and read by each Layout; all zero before that.
    TextWidths widths;

    // Gives a reference, so callers have no null to test for: they count on Initialize having
    // bound a back end.
    Dravo::BackgroundToolBE& BackEnd() const { return binding.GetBackEnd(); }
    // The object can exist without its window: DestroySelf destroys the window but keeps the
    // selector object until Uninitialize or the next creation.
    bool SelectorCreated() const { return presetSelector && presetSelector->IsCreated(); }
};

BackgroundKitPanel::BackgroundKitPanel() : mImpl(std::make_unique<PrivateImpl>(*this)) {}

BackgroundKitPanel::~BackgroundKitPanel() {
    LeaveAllStations();
    // Done here and not left to the base class: once this destructor has ended, virtual calls no
    // longer reach this class's overrides and mImpl is gone, yet DestroySelf needs it.
    if (IsCreated()) Destroy();
}

std::uint32_t BackgroundKitPanel::AddRef() { return internal::AddReference(mRefCount); }
std::uint32_t BackgroundKitPanel::Release() { return internal::ReleaseReference(this, mRefCount); }

qelcore::classref::ResultCode BackgroundKitPanel::QueryInterface(const qelcore::classref::InterfaceID& iid,
                                                                 void** out) {
    return QueryInterfaceOrOwn(kBackgroundKitPanelClassID, iid, out);
}

InterfaceRef<qelcore::classref::Unknown> BackgroundKitPanel::GetSelfRef() {
    return InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

// A failed Bind returns before the panel is attached to the parent, so there is nothing to undo.
// The parsing callback needs the bound back end, and Complete comes last, when the other steps are
// done.
bool BackgroundKitPanel::Initialize(Tuvex::ViewBase* parent, InterfaceRef<Dravo::IToolBE> toolBE,
                                    qelcore::utility::ImmutableString name) {
    auto& d = *mImpl;
    if (!d.binding.Bind(*this, toolBE)) return false;
    internal::AttachToParent(*this, parent);
    d.BackEnd().SetEffectPresetParsingCallback(&ParseEffectPresetBin);
    d.binding.Complete(std::move(name));
    return true;
}

bool BackgroundKitPanel::IsInitialized() { return mImpl->binding.IsInitialized(); }

// Unbind decides: when it fails, the panel keeps its parent, selector and index. The selector is
// freed here because DestroySelf leaves the object alive, and it must be out of the active views
// first, since they were given its raw pointer.
bool BackgroundKitPanel::Uninitialize() {
    auto& d = *mImpl;
    if (!d.binding.Unbind()) return false;
    d.selectedPresetIndex = 0;
    internal::DetachFromParent(*this);
    if (d.presetSelector) {
        RemoveIfActive(d.presetSelector.get());
        d.presetSelector.reset();
    }
    return true;
}

qelcore::utility::Guid BackgroundKitPanel::GetToolBEClassID() { return Dravo::kBackgroundToolBEClassID; }
qelcore::utility::Guid BackgroundKitPanel::GetClassID() { return kBackgroundKitPanelClassID; }
PlatformString BackgroundKitPanel::GetDisplayName() { return internal::Localize(kBackgroundDisplayNameKey); }
// The design height, the same for each kind of background. A host that gives the panel less gets
// narrower gaps through RowGapFor.
std::int32_t BackgroundKitPanel::GetPanelHeight() { return M().panelHeight; }

Tuvex::CategorySelector* BackgroundKitPanel::GetPresetSelector() const { return mImpl->presetSelector.get(); }
// Null until the window is created and again after DestroySelf, unlike the selector, which stays
// until Uninitialize.
Tuvex::FloatSliderControl* BackgroundKitPanel::GetOpacitySlider() const { return mImpl->opacitySlider.get(); }
Tuvex::ThemeButton& BackgroundKitPanel::GetColorSwatch() const { return mImpl->colorSwatch; }
Tuvex::ThemeButton& BackgroundKitPanel::GetRefreshFrameButton() const { return mImpl->refreshFrameButton; }
Tuvex::Static& BackgroundKitPanel::GetColorLabel() const { return mImpl->colorLabel; }
Tuvex::Static& BackgroundKitPanel::GetFreezeFrameText() const { return mImpl->freezeFrameText; }
Tuvex::Static& BackgroundKitPanel::GetOpacityLabel() const { return mImpl->opacityLabel; }
Tuvex::Static& BackgroundKitPanel::GetMinusLabel() const { return mImpl->minusLabel; }
Tuvex::Static& BackgroundKitPanel::GetPlusLabel() const { return mImpl->plusLabel; }
std::int32_t BackgroundKitPanel::GetSelectedPresetIndex() const { return mImpl->selectedPresetIndex; }

// Builds the full set of controls whatever the preset, so that a later pick only has to move, show
// and hide them. The back end must be bound by now, as the menu, the first selection and the
// opacity are read from it. Most rectangles here are starting values that Layout replaces, but the
// freeze-frame text and the refresh button keep the x and width they get here.
void BackgroundKitPanel::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    auto& d = *mImpl;
    auto& backEnd = d.BackEnd();
    const auto& m = M();
    d.widths = MeasureTexts(d.measuringFont);
    const auto& w = d.widths;
    const std::int32_t W = size.width;
    const std::int32_t selectorHeight = Tuvex::CategorySelector::GetViewDefaultHeight();

    // The station comes before the selector and the slider, as both are constructed with its name.
    qelcore::messaging::RegisterStation(kStation);
    qelcore::messaging::AddListener(kStation, this);

    d.presetSelector = std::make_unique<Tuvex::CategorySelector>(this, kStation);
    d.presetSelector->CreateCategorySelector(Tuvex::CategorySelector::CategorySelectorInfo(
        this, Rect(m.margin, m.margin, W - 2 * m.margin, selectorHeight), kPresetSelectorID));
    d.presetSelector->Show();
    d.presetSelector->ShowLeftButton(false);
    d.presetSelector->ShowRightButton(false);

    const Rect colorRect(m.margin, m.margin + selectorHeight + m.rowGap, w.color, selectorHeight);
    d.colorLabel.Create(this, colorRect, false);
    d.colorLabel.SetString(internal::Localize(kColorLabelKey));
    d.colorLabel.Hide();

    const Tuvex::Bitmap swatch = SwatchImage();
    const Tuvex::Extent swatchSize = swatch.GetSize();
    const Rect swatchRect(colorRect.Right() + 10, colorRect.y, swatchSize.width, swatchSize.height);
    Tuvex::ThemeButton::Info swatchInfo(GetWindowHWND(), swatchRect, kColorSwatchControlID,
                                        Tuvex::ThemeButton::Bitmaps(swatch, swatch, swatch), {}, {});
    swatchInfo.SetRequestsFocus(false);
    // The cast picks the base through which the panel paints what lies behind the swatch.
    swatchInfo.SetBackgroundPainter(static_cast<Tuvex::PaintWindowBackground*>(this));
    Tuvex::ThemeButton::CreateThemeButton(this, d.colorSwatch, swatchInfo);
    // Makes the panel the receiver of the swatch's command, which ObeyCommand handles.
    d.colorSwatch.SetSuperCommander(this);

    const Rect freezeRect(m.margin, m.margin + selectorHeight + m.rowGap, W - 2 * m.margin, w.freezeTextHeight);
    d.freezeFrameText.Create(this, freezeRect, true);
    d.freezeFrameText.SetString(internal::Localize(kFreezeFrameTextKey));
    d.freezeFrameText.Hide();
    // The text is longer than one line, and without wrapping it could not use the height measured
    // for it.
    d.freezeFrameText.SetTextWrap(true);
    d.freezeFrameText.SetTruncationFlags(0);

    const Rect refreshRect(m.margin, freezeRect.Bottom() + m.rowGap, w.refresh, m.refreshHeight);
    internal::CreateTextButton(this, d.refreshFrameButton, refreshRect, kRefreshFrameControlID,
                               internal::Localize(kRefreshFrameKey));
    d.refreshFrameButton.Hide();

    // The preset menu: one entry per preset, ids from 1. While a guided edit
    // waits for one kind of background, only that preset can be chosen.
    auto menu = Tuvex::MenuUtils::CreatePopupMenu();
    auto presetMenu = Tuvex::MenuUtils::CreatePopupMenu();
    menu->AppendSubMenu(u"Popup", presetMenu);
    // Presets are matched by their localized display name, so the key texts must agree with the
    // names the back end gives. Each row of the step table sets the limit, also the rows that do
    // not wait. Left empty, the optional enables each entry.
    std::optional<PlatformString> onlyPreset;
    if (const BackgroundStepReaction* reaction = RunningReaction())
        onlyPreset = internal::Localize(reaction->only == Background::kFreezeFrame ? kFreezeFramePresetKey
                                                                                   : kTransparentPresetKey);
    const auto presets = backEnd.GetPresetList();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const InterfaceRef<Dravo::IToolBEPreset> record(presets[i]);
        // A null record still gets an entry, with an empty name, so that menu positions keep
        // matching the back end's preset indices.
        const PlatformString name = record ? record->GetName() : PlatformString();
        // Preset 0 gets id 1, preset 1 gets id 2. If the limit is Freeze Frame and preset 2 bears
        // that name, only id 3 is enabled.
        presetMenu->AppendItem(static_cast<int>(i + 1), name, !onlyPreset || name == *onlyPreset);
    }
    d.presetSelector->SetCategories(menu, true, -1);
    // The back end may already have a preset applied, so the list starts from its index, which is
    // also the one to return to if the first pick is refused.
    d.selectedPresetIndex = backEnd.GetCurrentPresetIndex();
    d.presetSelector->SelectedCategoryAtIndex(d.selectedPresetIndex);

    const auto type = backEnd.GetSelectedBackgroundToolBEPresetType();
    d.colorSwatch.Show(type == Dravo::kBackgroundToolBEPresetType_ColorMatte);
    d.colorLabel.Show(type == Dravo::kBackgroundToolBEPresetType_ColorMatte);
    const bool freezeFrame = type == Dravo::kBackgroundToolBEPresetType_FreezeFrame;
    d.refreshFrameButton.Show(freezeFrame);
    d.freezeFrameText.Show(freezeFrame);
    if (freezeFrame) d.refreshFrameButton.Enable(backEnd.IsFreezeFrameWorkflowEnabled());

    d.opacitySlider = std::make_unique<Tuvex::FloatSliderControl>(this, kStation, kOpacitySliderID);
    d.opacitySlider->SetIntegerOption(0);
    d.opacitySlider->Create(this, Rect(m.margin, m.sliderTop, W - 2 * m.margin, m.rowHeight));
    d.opacitySlider->SetRange(0.0f, 100.0f);
    // The slider starts at a whole number: an opacity of 74.6 is shown as 74.
    d.opacitySlider->SetValue(std::trunc(backEnd.GetOpacityValue()));
    d.opacitySlider->SetColorID(Tuvex::kColor_White);
    d.opacitySlider->Hide();

    // Only the size matters here; Layout gives the label its place once the background has an
    // opacity row.
    d.opacityLabel.Create(this, Rect(0, 0, w.opacity, m.rowHeight), false);
    d.opacityLabel.SetString(internal::Localize(kOpacityLabelKey));
    d.opacityLabel.Hide();
    const std::int32_t underSlider = m.sliderTop + m.rowHeight + m.rowGap;
    d.minusLabel.Create(this, Rect(m.margin, underSlider, w.minus, m.rowHeight), false);
    d.minusLabel.SetString(u"-");
    d.minusLabel.Hide();
    d.plusLabel.Create(this, Rect(W - m.margin - w.plus, underSlider, w.plus, m.rowHeight), false);
    d.plusLabel.SetString(u"+");
    d.plusLabel.Hide();

    // Placed now too: a window created at its final size hears no resize.
    Layout();
}

// The size passed in is not needed, as Layout reads the client rectangle itself.
void BackgroundKitPanel::SetSizeSelf(int, int) { Layout(); }

// Works from the top down: the list, then the rows of the current background, then the opacity
// row, each placed from the bottom edge of the one above. It shows the rows it places and hides
// the others, so running it again after a resize or a new preset is enough to bring the panel up
// to date. The selector and slider are tested first because they are held by pointer and may be
// missing.
void BackgroundKitPanel::Layout() {
    auto& d = *mImpl;
    auto& backEnd = d.BackEnd();
    const auto& m = M();
    const auto& w = d.widths;
    const Rect c = ClientRect();

    const Rect selector(c.x + m.margin, c.y + m.margin, c.width - 2 * m.margin,
                        Tuvex::CategorySelector::GetViewDefaultHeight());
    if (d.SelectorCreated()) d.presetSelector->SetBounds(selector);

    const auto type = backEnd.GetSelectedBackgroundToolBEPresetType();
    // The rows each background shows under the list, the opacity row last.
    const std::int32_t gap =
        type == Dravo::kBackgroundToolBEPresetType_FreezeFrame
            ? RowGapFor(c, selector.Bottom(), 3, w.freezeTextHeight + m.refreshHeight + m.rowHeight)
        : type == Dravo::kBackgroundToolBEPresetType_ColorMatte
            ? RowGapFor(c, selector.Bottom(), 2, selector.height + m.rowHeight)
            : RowGapFor(c, selector.Bottom(), 1, m.rowHeight);
    // Three gaps are shared out here: list to text, text to button, and button to opacity row.
    if (type == Dravo::kBackgroundToolBEPresetType_FreezeFrame) {
        // Only y and height change; x and width are read back and kept.
        const Rect text = d.freezeFrameText.GetBounds();
        d.freezeFrameText.SetBounds(Rect(text.x, selector.Bottom() + gap, text.width, w.freezeTextHeight));
        const Rect refresh = d.refreshFrameButton.GetBounds();
        // The text has to be moved first, as the button hangs from its new bottom edge.
        d.refreshFrameButton.SetBounds(
            Rect(refresh.x, d.freezeFrameText.GetBounds().Bottom() + gap, refresh.width, m.refreshHeight));
        d.freezeFrameText.Show();
        d.refreshFrameButton.Show();
        // Asked again at each layout, because the back end's answer can differ from the one at
        // creation.
        d.refreshFrameButton.Enable(backEnd.IsFreezeFrameWorkflowEnabled());
    } else {
        d.freezeFrameText.Hide();
        d.refreshFrameButton.Hide();
    }

    // Two gaps here: list to colour row, and colour row to opacity row.
    if (type == Dravo::kBackgroundToolBEPresetType_ColorMatte) {
        const Rect label(selector.x, selector.Bottom() + gap, w.color, selector.height);
        d.colorLabel.SetBounds(label);
        const Tuvex::Extent swatch = SwatchImage().GetSize();
        // The swatch stands right of the label and slightly higher: for a label at x 10, y 50 and
        // width 40, a swatchGap of 6 and a swatchRaise of 2 put it at x 56, y 48.
        d.colorSwatch.SetBounds(
            Rect(label.x + m.swatchGap + label.width, label.y - m.swatchRaise, swatch.width, swatch.height));
        d.colorLabel.Show();
        d.colorSwatch.Show();
    } else {
        d.colorLabel.Hide();
        d.colorSwatch.Hide();
    }

    auto* slider = d.opacitySlider.get();
    // A transparent background shows no opacity row. The early return leaves those controls hidden
    // with their old bounds until another preset places them again.
    if (type == Dravo::kBackgroundToolBEPresetType_Transparent) {
        if (slider) slider->Hide();
        d.opacityLabel.Hide();
        d.minusLabel.Hide();
        d.plusLabel.Hide();
        return;
    }
    // The opacity row hangs under the last visible row, or under the list itself when the
    // background adds none. The bounds are read from the controls, so this must come after the
    // rows above were placed.
    const Rect anchor = type == Dravo::kBackgroundToolBEPresetType_ColorMatte    ? d.colorLabel.GetBounds()
                        : type == Dravo::kBackgroundToolBEPresetType_FreezeFrame ? d.refreshFrameButton.GetBounds()
                                                                                 : selector;
    const std::int32_t y = anchor.Bottom() + gap;
    // From left to right: opacity label, labelGap, minus, slider, plus. With the client at x 0 and
    // 300 wide, a margin of 10 and widths of 50 for the label, 6 for minus and 8 for plus, a
    // labelGap of 4 puts the slider from 70 to 282 and the minus sign at 64.
    const std::int32_t sliderX = c.x + m.margin + w.opacity + w.minus + m.labelGap;
    const std::int32_t sliderRight = c.Right() - m.margin - w.plus;
    if (slider) {
        // In a very narrow panel the right end can fall left of the start; the width then becomes
        // 0 instead of negative.
        slider->SetBounds(Rect(sliderX, y, std::max(0, sliderRight - sliderX), m.rowHeight));
        slider->Show();
    }
    d.opacityLabel.SetBounds(Rect(c.x + m.margin, y - m.textRaise, w.opacity, m.rowHeight));
    d.minusLabel.SetBounds(Rect(sliderX - w.minus, y - m.textRaise, w.minus, m.rowHeight));
    d.plusLabel.SetBounds(Rect(sliderRight, y - m.textRaise, w.plus, m.rowHeight));
    d.opacityLabel.Show();
    d.minusLabel.Show();
    d.plusLabel.Show();
}

// Messages of other types or from other controls are ignored. A new opacity goes straight to the
// back end without a layout, since it moves no row.
void BackgroundKitPanel::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* selection = message.As<Tuvex::SelectionChangedMessage>()) {
        if (selection->controlID == kPresetSelectorID) OnPresetSelected(selection->value);
    } else if (const auto* slider = message.As<Tuvex::FloatSliderControlChangedMessage>()) {
        if (slider->id == kOpacitySliderID) mImpl->BackEnd().SetOpacityValue(slider->value);
    }
}

// Tries the pick on the back end first and lets the result decide what the list shows. If preset 1
// is applied and a pick of 3 is refused, the index stays 1 and the list goes back to it.
void BackgroundKitPanel::OnPresetSelected(std::int32_t index) {
    auto& d = *mImpl;
    auto& backEnd = d.BackEnd();
    const bool applied = backEnd.ApplyPresetAtIndex(index, false);
    if (applied) {
        d.selectedPresetIndex = index;
        // The opacity is read back because the applied preset may bring its own.
        if (d.opacitySlider) d.opacitySlider->SetValue(backEnd.GetOpacityValue());
    } else if (d.presetSelector) {
        d.presetSelector->SelectedCategoryAtIndex(d.selectedPresetIndex);
    }
    // The rows depend on the preset type, so a layout follows each pick. It runs after a refused
    // one too, and takes the type from the back end, not from the index.
    const Rect c = ClientRect();
    SetSizeSelf(c.width, c.height);
    // The guided edit waits for an applied background, not for a refused pick.
    if (const BackgroundStepReaction* reaction = applied ? RunningReaction() : nullptr;
        reaction && reaction->waitsForIt) {
        // The manager needs no test: a non-null reaction means RunningReaction has just found it
        // active. Its two windows may be absent and are tested one by one.
        const auto manager = GE::CoachMarksManager::Instance();
        if (auto info = manager->GetInfoWindow()) info->SetNextButtonState(true, false);
        if (auto arrow = manager->GetArrowWindow()) arrow->HideArrowWindow();
    }
}

// Returns true for the two commands of the panel's own buttons and false for others, which leaves
// those to the caller.
bool BackgroundKitPanel::ObeyCommand(const Tuvex::Command& command) {
    auto& d = *mImpl;
    switch (command.GetID()) {
        case kColorSwatchCommand: d.BackEnd().ChangeColorOfColorMatte(); return true;
        case kRefreshFrameCommand:
            // Applies the same preset again, with true where a pick from the list passes false.
            // The index does not change, so the result is not needed.
            d.BackEnd().ApplyPresetAtIndex(d.selectedPresetIndex, true);
            // Applying the preset may change whether a refresh is possible, so the button's state
            // is asked for again.
            d.refreshFrameButton.Enable(d.BackEnd().IsFreezeFrameWorkflowEnabled());
            return true;
        default: return false;
    }
}

// Prepares the panel for a step that waits for a background; other steps return at once. The step
// comes from the argument, not from the manager. If the wanted background is already applied, the
// Next button is set right away, as no further pick may come; otherwise the arrow points at the
// list.
void BackgroundKitPanel::SetCoachMarksState(std::uint32_t stepID) {
    auto& d = *mImpl;
    const BackgroundStepReaction* reaction = ReactionTo(stepID);
    if (!reaction || !reaction->waitsForIt) return;
    const bool freezeFrame = reaction->only == Background::kFreezeFrame;
    if (d.SelectorCreated()) {
        // The active views get raw pointers, which DestroySelf and Uninitialize take out again.
        // The slider is created together with the selector, so it exists here. Only the
        // freeze-frame step adds the slider and the refresh button, as a transparent background
        // shows neither.
        Tuvex::ActiveView::AddActiveView(d.presetSelector.get());
        if (freezeFrame) {
            Tuvex::ActiveView::AddActiveView(d.opacitySlider.get());
            Tuvex::ActiveView::AddActiveView(&d.refreshFrameButton);
        }
    }
    const auto wanted =
        freezeFrame ? Dravo::kBackgroundToolBEPresetType_FreezeFrame : Dravo::kBackgroundToolBEPresetType_Transparent;
    if (d.BackEnd().GetSelectedBackgroundToolBEPresetType() == wanted) {
        if (auto info = GE::CoachMarksManager::Instance()->GetInfoWindow()) info->SetNextButtonState(true, false);
    } else {
        PointArrowAtSelector();
    }
}

// The arrow is placed in screen coordinates, so the list's bounds are converted first. For a list
// at screen x 100 reaching from y 40 to 60, the point is (98, 50): just left of the list, at half
// its height.
void BackgroundKitPanel::PointArrowAtSelector() {
    auto& d = *mImpl;
    auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow();
    if (!arrow || !d.presetSelector) return;
    Rect r = d.presetSelector->GetBounds();
    ClientToScreen(r);
    arrow->ShowArrowWindow(Tuvex::Point(r.x - 2, (r.y + r.Bottom()) / 2), GE::kArrowRight);
}

// Each control that may have been registered leaves the active views before its window is
// destroyed. The slider object is freed here, the selector object only loses its window, and the
// station goes last, after the controls that were given its name.
void BackgroundKitPanel::DestroySelf() {
    auto& d = *mImpl;
    if (d.opacitySlider) {
        RemoveIfActive(d.opacitySlider.get());
        DestroyIfCreated(*d.opacitySlider);
        d.opacitySlider.reset();
    }
    RemoveIfActive(&d.refreshFrameButton);
    for (Tuvex::ViewBase* control : std::initializer_list<Tuvex::ViewBase*>{
             &d.colorSwatch, &d.colorLabel, &d.plusLabel, &d.minusLabel, &d.refreshFrameButton, &d.freezeFrameText})
        DestroyIfCreated(*control);
    // The window's children may be gone already (a window destroys them
    // first): the selector leaves the active views whether or not it is.
    if (d.presetSelector) {
        RemoveIfActive(d.presetSelector.get());
        DestroyIfCreated(*d.presetSelector);
    }
    DestroyIfCreated(d.opacityLabel);
    // The listener goes before its station, the reverse of the order in FinishCreateSelf.
    qelcore::messaging::RemoveListener(kStation, this);
    qelcore::messaging::DisposeStation(kStation);
}

// Fills with the same white as PaintSelf, so no seam shows between the panel and what it paints
// behind its controls; true reports the background as painted.
bool BackgroundKitPanel::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_White), 255);
    return true;
}

void BackgroundKitPanel::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_White), 255);
}

}  // namespace KitPanel
