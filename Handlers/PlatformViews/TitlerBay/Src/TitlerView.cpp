#include "TitlerBay/TitlerView.h"

#include <algorithm>
#include <utility>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolBEMessages.h"
#include "BaySupport/ToolPanel.h"
#include "BaySupport/ToolSteps.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "TitlerBay/PictureUnder.h"
#include "TitlerBay/TitleLook.h"
#include "TitlerBay/TitlerCommandIDs.h"
#include "TitlerBay/TitlerControls.h"
#include "Tesk/TitlerMessages.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Keys.h"
#include "Tuvex/WeakRef.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace TitlerBay {

namespace {
using BaySupport::ToolScaled;
const int kMargin = ToolScaled(10);
const int kRowHeight = ToolScaled(26);
const int kToolsWidth = ToolScaled(360);
const int kTabWidth = ToolScaled(88);
const int kDoneWidth = ToolScaled(96);

constexpr const char16_t* kToolNames[] = {u"Text", u"Background", u"Graphics", u"Shape"};
constexpr Tool kTools[] = {Tool::kText, Tool::kBackground, Tool::kGraphics, Tool::kShape};
}  // namespace

// Low enough to leave the transport bar under the monitor in sight.
qelcore::geom::ExtentT<int> TitlerView::GetPreferredFloatingSize() { return {ToolScaled(840), ToolScaled(340)}; }

TitlerView::TitlerView() : mGuide(*this) {
    SetName("Titler");
    qelcore::messaging::AddListener(Dravo::kStation_TitleActivation, this);
}

TitlerView::~TitlerView() {
    LeaveAllStations();
    if (IsCreated()) Destroy();
    // The title tools' editing ends with the titler.
    if (mTitle) Dravo::ToolBECommonInfo::Terminate();
}

BE::Ref<BE::ISequence> TitlerView::Sequence() { return Dravo::ToolBECommonInfo::Instance()->GetParentSequence(); }

void TitlerView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Rect empty;
    BaySupport::CreateToolHeading(mHeading, this);
    mCanvas.Create(this, empty);
    mCanvas.SetName(kControl_TitleArt);
    mCanvas.SetOnClick([this] { mGuide.Marks().Use(kControl_TitleArt); });
    mCanvas.Show();
    for (std::size_t i = 0; i < std::size(kTools); ++i) {
        auto tab = std::make_unique<Tuvex::TextButton>();
        tab->Create(this, empty, kToolNames[i], kCmdTitlerTool + Tuvex::CommandID(i));
        tab->SetName(qelcore::utility::UTF16to8(kToolNames[i]));
        tab->Show();
        mToolTabs.push_back(std::move(tab));
    }
    mDone.Create(this, empty, u"Done", kCmdTitlerDone);
    mDone.SetName(kControl_Done);
    mDone.Show();
    mStatus.Create(this, empty, false);
    mStatus.SetTextColorID(Tuvex::kColor_TextDefault);
    mStatus.Show();
    // Laid out first: the tools' panels lay their controls out as they are
    // made, at the bounds the layout gives them.
    Layout();
    mTools.Create(*this, [this](std::int32_t index) { ApplyBackground(index); });
    ShowTitle();
}

void TitlerView::DestroySelf() {
    mTools.Destroy();
    for (auto& tab : mToolTabs)
        if (tab->IsCreated()) tab->Destroy();
    mToolTabs.clear();
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mHeading, &mCanvas, &mDone, &mStatus})
        if (child->IsCreated()) child->Destroy();
}

bool TitlerView::OpenOn(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& title) {
    if (!sequence || !TitleLookOf(title)) return false;
    mTitle = title;
    Dravo::ToolBECommonInfo::Instance()->SetParentSequence(sequence);
    ShowTitle();
    return true;
}

void TitlerView::ShowTitle() {
    const auto look = TitleLookOf(mTitle);
    if (!look && mTitle) {
        mTitle = {};
        Dravo::ToolBECommonInfo::Instance()->SetParentSequence({});
    }
    if (!mStatus.IsCreated()) return;
    BaySupport::ShowToolHeading(mHeading, "Titler", mTitle);
    mCanvas.SetTitle(TitleTextOf(mTitle), [sequence = Sequence(), title = mTitle](int width, int height) {
        return PictureUnder(sequence, title, width, height);
    });
    if (look) mTools.Offer(*look);
    mStatus.SetString(look ? u"Type the text and press Enter; set its font, size and colour, or a style or a background."
                           : u"Double-click a title on the timeline or the storyboard to edit it here.");
    for (auto& tab : mToolTabs) tab->Enable(look.has_value());
}

void TitlerView::SetSizeSelf(int, int) { Layout(); }

void TitlerView::Layout() {
    if (!mStatus.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(client.width - 2 * kMargin, 1);
    const int toolsWidth = std::min(kToolsWidth, width / 2);
    const int canvasWidth = std::max(width - toolsWidth - kMargin, 1);
    int y = kMargin;
    mHeading.SetBounds({kMargin, y, width, kRowHeight});
    y += kRowHeight + kMargin;
    const int bottom = client.height - kMargin - kRowHeight;
    const int bodyHeight = std::max(bottom - kMargin - y, 1);
    mCanvas.SetBounds({kMargin, y, canvasWidth, bodyHeight});
    const int toolsX = kMargin + canvasWidth + kMargin;
    int x = toolsX;
    const int tabWidth = std::min(kTabWidth, (toolsWidth - 3 * ToolScaled(4)) / 4);
    for (auto& tab : mToolTabs) {
        tab->SetBounds({x, y, tabWidth, kRowHeight});
        x += tabWidth + ToolScaled(4);
    }
    mTools.SetBounds({toolsX, y + kRowHeight + ToolScaled(4), toolsWidth, std::max(bodyHeight - kRowHeight - ToolScaled(4), 1)});
    mStatus.SetBounds({kMargin, bottom, width - kDoneWidth - kMargin, kRowHeight});
    mDone.SetBounds({kMargin + width - kDoneWidth, bottom, kDoneWidth, kRowHeight});
    mGuide.Marks().Repoint(*this, mGuide.Marks().GetStep());
}

bool TitlerView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

bool TitlerView::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) {
    if (virtualKey != Tuvex::VK::kEscape) return Tuvex::WindowImpl::KeyDownSelf(virtualKey, mods, repeat);
    Close();
    return true;
}

void TitlerView::DidShow() {
    // Shown for a title that was not opened here first (a guided step, or
    // the title changed under it): the selected title.
    if (!mTitle || !TitleLookOf(mTitle))
        if (const auto sequence = Dravo::GetActiveSequence()) OpenOn(sequence, SelectedTitle(sequence));
    ShowTitle();
    mGuide.TakePart();
    mGuide.Repoint(*this, mGuide.Marks().GetStep());
    // Ready for typing: what the title says is selected, so typing replaces it.
    if (Tesk::TitlePropertiesPanel* properties = mTools.PropertiesPanel(); properties && mTools.Showing() == Tool::kText)
        properties->FocusText();
}

void TitlerView::SetFocusSelf() {
    Tesk::TitlePropertiesPanel* properties = mTools.PropertiesPanel();
    if (properties && mTools.Showing() == Tool::kText) properties->FocusText();
}

void TitlerView::DidHide() { Tuvex::ActiveView::RemoveActiveView(this); }

bool TitlerView::Give(const Captionsmith::TitleTemplate& look, const char* done) {
    const bool given = GiveTitleLook(Sequence(), mTitle, look);
    ShowTitle();
    if (mStatus.IsCreated() && !given && mTitle) mStatus.SetString(u"The title was not changed (its track may be locked).");
    if (mStatus.IsCreated() && given) mStatus.SetString(qelcore::utility::UTF8to16(done));
    return given;
}

bool TitlerView::ApplyText(const qelcore::utility::PlatformString& text) {
    auto look = TitleLookOf(mTitle);
    if (!look) return false;
    look->text = text;
    return Give(*look, "Text changed.");
}

bool TitlerView::ApplyStyle(const qelcore::utility::PlatformString& style) {
    auto look = TitleLookOf(mTitle);
    if (!look) return false;
    for (const Captionsmith::TitleStyle& s : Captionsmith::TitleStyles()) {
        if (qelcore::utility::UTF8to16(s.name) != style) continue;
        look->textColor = s.textColor;
        // A style's background gives way to a freeze frame the user chose.
        if (!look->freezeFrame) look->backgroundColor = s.background;
        return Give(*look, "Style applied.");
    }
    return false;
}

bool TitlerView::ApplyBackground(std::int32_t presetIndex) {
    auto look = TitleLookOf(mTitle);
    const auto presets = BackgroundPresets();
    if (!look || presetIndex < 0 || std::size_t(presetIndex) >= presets.size()) return false;
    const BackgroundPreset& preset = presets[std::size_t(presetIndex)];
    look->freezeFrame = preset.type == Dravo::kBackgroundToolBEPresetType_FreezeFrame;
    // A matte keeps the colour the title has, when it has one.
    if (preset.type != Dravo::kBackgroundToolBEPresetType_ColorMatte || look->backgroundColor >> 24 == 0)
        look->backgroundColor = preset.background;
    return Give(*look, "Background changed.");
}

bool TitlerView::ApplyFormat(const Dravo::TitleTextFormat& format) {
    auto look = TitleLookOf(mTitle);
    if (!look) return false;
    // The setting changed, for a step that points at each in turn.
    const char* changed = format.font != look->font       ? Tesk::kControl_TitleFont
                          : format.bold != look->bold      ? Tesk::kControl_TitleBold
                          : format.size != look->size      ? Tesk::kControl_TitleSize
                          : format.color != look->textColor ? Tesk::kControl_TitleColor
                                                            : Tesk::kControl_TitleAnimation;
    const bool animated = format.animation != look->animation;
    look->font = format.font;
    look->bold = format.bold;
    look->size = std::clamp(format.size, BE::kMinTitleSize, BE::kMaxTitleSize);
    look->textColor = format.color;
    look->animation = format.animation;
    if (!Give(*look, animated ? "Animation applied: it plays as the title begins." : "Text setting changed."))
        return false;
    mGuide.Marks().Advance(*this, changed);
    return true;
}

namespace {
// The information window offers Next: the step showing can be left forwards.
bool GuidedNextIsOn(GE::CoachMarksManager& manager) {
    const auto info = manager.GetInfoWindow();
    return info && info->GetContentView().GetNextButton().IsEnabled();
}
}  // namespace

void TitlerView::Close() {
    if (Tesk::TitlePropertiesPanel* properties = mTools.PropertiesPanel()) properties->CommitText();
    // The arrow at one of its controls goes with it.
    const auto manager = GE::CoachMarksManager::Instance();
    if (!mGuide.Marks().GetLit().empty() && manager)
        if (const auto arrow = manager->GetArrowWindow()) arrow->HideArrowWindow();
    mGuide.Marks().Leave(*this);
    mOpenedByStep = false;
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kRichTitleMainViewID));
    // A step that waits for the titler and cannot be left forwards would
    // strand the user: back to the step that leads into the titler.
    if (manager && manager->IsActive() && !GuidedNextIsOn(*manager))
        BaySupport::LeaveToolSteps(TitlerToolSteps(), BaySupport::ToolClosed::kCancelled);
}

// The desktop's close request (the window's close box, Alt+F4) is Done.
void TitlerView::OnClose() { Close(); }

void TitlerView::OnGuidedMessage(const qelcore::messaging::Message& message) {
    if (!message.Is<GE::GEMoveToPrevStepMessage>() || !mOpenedByStep) return;
    // The manager may hear of the Back after this, and the step it lands on
    // may pass itself over: the landing is looked at two turns later.
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<TitlerView>(this)] {
        qelcore::threads::AsyncCallFromMainThread([self] {
            TitlerView* view = self.Get();
            const auto manager = GE::CoachMarksManager::Instance();
            if (!view || !view->mOpenedByStep || !manager || !manager->IsActive()) return;
            if (WorksAtStep(static_cast<GE::Steps::StepID>(manager->GetWorkflowStepID()))) return;
            view->mOpenedByStep = false;
            if (!view->IsCreated() || !view->IsVisible()) return;
            view->mGuide.Marks().Leave(*view);
            qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace,
                                                 WSP::HideViewMessage(WSP::kRichTitleMainViewID));
        });
    });
}

bool TitlerView::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id >= kCmdTitlerTool && std::size_t(id - kCmdTitlerTool) < std::size(kTools)) {
        mTools.Show(kTools[std::size_t(id - kCmdTitlerTool)]);
        return true;
    }
    if (id == kCmdTitlerDone) {
        Close();
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void TitlerView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* opened = message.As<Dravo::TitleTrackItemOpenedMessage>()) {
        mOpenedByStep = mOpeningForStep;
        if (OpenOn(opened->GetSequence(), opened->GetTrackItem()) && IsCreated()) {
            mTools.Show(Tool::kText);
            if (Tesk::TitlePropertiesPanel* properties = mTools.PropertiesPanel()) properties->FocusText();
            // Shown again (its window only comes back), it takes part in the step.
            mGuide.TakePart();
        }
    } else if (const auto* format = message.As<Tesk::TitlerTextFormatChangedMessage>()) {
        ApplyFormat(format->GetFormat());
    } else if (const auto* text = message.As<Dravo::TitlerTextAndStylePropertyChangedMessage>()) {
        ApplyText(text->GetText());
    } else if (const auto* style = message.As<Dravo::TitlerStyleClickedMessage>()) {
        ApplyStyle(style->GetText());
    }
}

void TitlerView::OpenWindow() {
    const auto sequence = Dravo::GetActiveSequence();
    auto title = SelectedTitle(sequence);
    if (!title) title = mTitle;
    if (!sequence || !title) return;
    OpenOn(sequence, title);
    if (IsCreated() && IsVisible()) return;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                         Dravo::TitleTrackItemOpenedMessage(sequence, title));
}

TitlerView::Guide::Guide(TitlerView& view) : mView(view), mMarks(TitlerGuidedMarks()) {}

void TitlerView::Guide::TakePart() {
    // Once the step has told its views (one of which may point elsewhere
    // while it stays in the state of the step before), and the titler's
    // window is on the screen.
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<Guide>(this)] {
        Guide* guide = self.Get();
        const auto manager = GE::CoachMarksManager::Instance();
        if (!guide || !manager || !manager->IsActive() || !guide->mView.IsCreated() || !guide->mView.IsVisible())
            return;
        Tuvex::ActiveView::AddActiveView(&guide->mView);
        guide->KeepUntilTheStepEnds();
        guide->mMarks.Join(guide->mView);
    });
}

// The step ends; the next one shows within this turn of the UI loop (a step
// that passes itself over posts its move, and ends again first).
void TitlerView::Guide::PutOutGuidedLight() { TakePart(); }

void TitlerView::Guide::Begin(Tuvex::ViewBase& root, GE::Steps::StepID step) {
    if (OpensAtStep(step)) {
        mView.mOpeningForStep = true;
        mView.OpenWindow();
        mView.mOpeningForStep = false;
        mView.mTools.Show(ToolOfStep(step));
        // The guided edits' manager may have come after the titler: it
        // hears the Back of the edit that opened it.
        if (mView.mOpenedByStep) mView.mGuidedListener.Listen(GE::GetGEManagerStation());
    }
    mView.mTools.SetCoachMarksState(step);
    mMarks.Begin(root, step);
}

void TitlerView::Guide::Repoint(Tuvex::ViewBase& root, GE::Steps::StepID step) { mMarks.Repoint(root, step); }

}  // namespace TitlerBay
