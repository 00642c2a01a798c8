// The scripted title editor as the freeze-frame and social-post guided edits
// meet it: a motion-title template dropped at the playhead or on the monitor
// (the drop reported to the edit), the title editor opened on it in place of
// the monitor, hosting the real background and text tool panels over the
// tool back-end stand-ins, and its highlighted area, whose click moves the
// background steps on as the outside titler does.
#include <iterator>

#include "BE/IBinItems.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/MediaFactory.h"
#include "BE/Testing/ModelTesting.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Testing/ToolBEs.h"
#include "Dravo/ToolBE.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "KitPanel/BackgroundKitPanel.h"
#include "KitPanel/IKitPanel.h"
#include "KitPanel/KitPanelFactory.h"
#include "StageKeeper/StageKeeper.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "Tesk/Player.h"
#include "Tuvex/CategorySelector.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Workspace/WorkspaceMessages.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

namespace TitlerFreezeStep = GE::Steps::MTFreezeFrame;
namespace TitlerPostStep = GE::Steps::SocialPostable;

using qelcore::classref::InterfaceRef;

// The background back end's presets, in the order its selector lists them.
struct TitlerPreset {
    const char16_t* name;
    Dravo::BackgroundToolBEPresetType type;
};
constexpr TitlerPreset kTitlerPresets[] = {
    {u"Color Matte", Dravo::kBackgroundToolBEPresetType_ColorMatte},
    {u"Freeze Frame", Dravo::kBackgroundToolBEPresetType_FreezeFrame},
    {u"Transparent", Dravo::kBackgroundToolBEPresetType_Transparent},
};

// Where the title editor places its parts in its client area: the area the
// background steps point at, the background panel, the text panel; right of
// the information window, which stands over the monitor's top left.
const Tuvex::Rect kTitlerBackgroundArea{600, 8, 160, 28};
const Tuvex::Rect kTitlerBackgroundPanel{600, 44, 360, 300};
const Tuvex::Rect kTitlerTextPanel{970, 44, 300, 300};

}  // namespace

// The titler's side of the panels: one factory cycle, a back end and a panel
// per tool, the panels' windows in the title editor's window.
struct GuidedEditBench::Titler {
    InterfaceRef<KitPanel::KitPanelFactory> factory;
    InterfaceRef<Dravo::IToolBE> backgroundBE;
    InterfaceRef<Dravo::IToolBE> textBE;
    InterfaceRef<KitPanel::IKitPanel> background;
    InterfaceRef<KitPanel::IKitPanel> text;

    void PassStep(std::uint32_t step) const {
        if (background) background->SetCoachMarksState(step);
        if (text) text->SetCoachMarksState(step);
    }
};

void GuidedEditBench::ScriptTitlerViews() {
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        timeline->HighlightAt(TitlerFreezeStep::kHighlightCTI, "playhead", GE::kArrowDown);
        timeline->HighlightAt(TitlerFreezeStep::kHighlightSplitIcon, "scissors", GE::kArrowDown);
        timeline->HighlightAt(TitlerPostStep::kHighlightCTI, "playhead", GE::kArrowDown);
    }
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // Opening Titles & Text moves the edit on, as the clip options panel does.
        clipOptions->AddControl({"Titles & Text", {}, [] {
                                     BenchCalls::DoneAt({TitlerFreezeStep::kHighlightTitleButton,
                                                         TitlerPostStep::kHighlightTitleButton});
                                 }});
        for (const std::uint32_t step : {TitlerFreezeStep::kHighlightTitleButton, TitlerPostStep::kHighlightTitleButton})
            clipOptions->HighlightAt(step, "Titles & Text", GE::kArrowUp);
        for (const std::uint32_t step : {TitlerFreezeStep::kOpenTitlePanel, TitlerPostStep::kOpenTitlePanel})
            clipOptions->HighlightAt(step, "title templates", GE::kArrowLeft);
    }
    if (auto* share = View(WSP::kShareViewID)) {
        // Online > Begin Share, or Quick Export > Save: each page reports its step.
        share->AddControl({"Online", {8, 280, 160, 28}, [] { BenchCalls::DoneAt({TitlerPostStep::kOpenPublishPanel}); }});
        share->AddControl(
            {"Begin Share", {8, 320, 160, 28}, [] { BenchCalls::DoneAt({TitlerPostStep::kWebSharing}); }});
        share->AddControl(
            {"Quick Export", {8, 360, 160, 28}, [] { BenchCalls::DoneAt({TitlerPostStep::kOpenPublishPanel}); }});
        share->AddControl({"Save", {}, [] { BenchCalls::DoneAt({TitlerPostStep::kWebSharing}); }});
        share->HighlightAt(TitlerPostStep::kOpenPublishPanel, "Online", GE::kArrowLeft);
        share->HighlightAt(TitlerPostStep::kWebSharing, "Begin Share", GE::kArrowLeft);
    }
    auto* titler = View(WSP::kRichTitleMainViewID);
    if (!titler) return;
    titler->AddControl({"background area", kTitlerBackgroundArea, [] {
                            BenchCalls::DoneAt({TitlerFreezeStep::kDragDropTitle, TitlerPostStep::kDragDropTitle});
                        }});
    titler->HighlightAt(TitlerFreezeStep::kDragDropTitle, "background area", GE::kArrowLeft);
    titler->HighlightAt(TitlerPostStep::kDragDropTitle, "background area", GE::kArrowLeft);
    // The panels get every step the title editor is told.
    titler->SetGuidedCallHooks({.set = [this](std::uint32_t step) { PassTitlerStep(step); },
                                .leave = [this](std::uint32_t step, GE::GEWorkflowMove) { PassTitlerStep(step); },
                                .highlight = [this](std::uint32_t step) { PassTitlerStep(step); },
                                .end = {}});
}

void GuidedEditBench::PassTitlerStep(std::uint32_t step) {
    if (mTitler) mTitler->PassStep(step);
}

bool GuidedEditBench::DropMotionTitle(bool onMonitor) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    BE::MediaDescription description;
    description.name = u"Motion Title";
    description.path = u"/media/Motion Title.prel";
    description.hasAudio = false;
    description.duration = qelmediatypes::TickTime::FromSeconds(3);
    const auto clip = BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
    if (!clip) return false;
    Dravo::Testing::SetClipKind(clip, Dravo::Testing::ClipKind::kRichTitle);
    const auto at = qelmediatypes::TickTime::FromSeconds(PlayheadSeconds());
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{clip}, sequence->GetVideoFrameRate(), {}, false, false, sequence, false);
    // Over the clip, on the second video track.
    if (Dravo::SequenceActions::AddItems(sequence, selection, at, 1, 0, false, false, false, false, false, {}, false,
                                         false, {}, false, false) != 0)
        return false;
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    if (group && group->GetTrackCount() > 1)
        mMotionTitle = BE::Ref<BE::ITrackItem>(
            group->GetTrack(1)->GetTrackItem(BE::kTrackItemType_Clip, at.AlignToFrame(sequence->GetVideoFrameRate())));
    // The view the template landed on reports it (the storyboard, the
    // timeline or the monitor): 1, it is there.
    const std::uint32_t step = BenchCalls::Step();
    if (step == (onMonitor ? TitlerPostStep::kOpenTitlePanel : TitlerFreezeStep::kOpenTitlePanel))
        BenchCalls::Report(GE::GEDragNDropDoneMessage(1));
    OpenTitler();
    Settle();
    return true;
}

bool GuidedEditBench::SelectMotionTitle(const std::vector<std::string>& alsoClips, bool withTitle) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || (withTitle && !mMotionTitle)) return false;
    auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
    if (withTitle) chosen->Add(mMotionTitle);
    for (const auto& name : alsoClips) {
        const auto item = mProject->Item(name);
        if (!item) return false;
        chosen->Add(item);
    }
    sequence->GetCurrentSelection()->CopyFrom(chosen);
    Settle();
    return true;
}

bool GuidedEditBench::SelectMotionTitleOnStoryboard(const std::vector<std::string>& alsoClips, bool withTitle) {
    if (!SelectMotionTitle(alsoClips, withTitle)) return false;
    StoryrailBay::StoryrailBackend::NotifySelectionChanged(Dravo::GetActiveSequence());
    Settle();
    return true;
}

void GuidedEditBench::OpenTitler() {
    if (mTitler) return;
    auto* view = View(WSP::kRichTitleMainViewID);
    if (!view) return;
    // The title editor takes the monitor's place while a title is edited;
    // without a monitor in the workspace it opens as a panel of its own.
    WM::StageKeeper::Instance()->EnterRichTitleMode();
    if (!view->GetWindow().IsWindowVisible())
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kRichTitleMainViewID));
    Settle();
    auto& host = view->GetWindow();
    if (!host.IsCreated()) return;
    auto titler = std::make_shared<Titler>();
    // The titler's calling order: the factory for its tools' back ends, a
    // panel per back end, each initialised before its window is made.
    titler->factory = qelcore::classref::MakeRef<KitPanel::KitPanelFactory>();
    std::vector<qelcore::utility::Guid> backEnds{Dravo::kTextToolBEClassID, Dravo::kBackgroundToolBEClassID};
    titler->factory->Initialize(backEnds);
    titler->backgroundBE = qelcore::classref::CreateClassInstanceRef<Dravo::IToolBE>(Dravo::kBackgroundToolBEClassID);
    titler->textBE = qelcore::classref::CreateClassInstanceRef<Dravo::IToolBE>(Dravo::kTextToolBEClassID);
    if (auto* state = Dravo::Testing::GetToolBEState(InterfaceRef<>(titler->backgroundBE))) {
        state->presets.clear();
        state->presetTypes.clear();
        for (const auto& preset : kTitlerPresets) {
            state->presets.emplace_back(Dravo::Testing::MakeToolBEPreset(preset.name));
            state->presetTypes.push_back(preset.type);
        }
        state->currentIndex = 0;
    }
    const auto place = [&host](const InterfaceRef<KitPanel::IKitPanel>& panel, const InterfaceRef<Dravo::IToolBE>& be,
                               const char* name, const Tuvex::Rect& bounds) {
        if (!panel || !be || !panel->Initialize(&host, be, qelcore::utility::ImmutableString(name))) return false;
        auto* window = dynamic_cast<Tuvex::OSWindow*>(panel->GetView());
        if (!window) return false;
        window->Create("KitPanel", &host, bounds);
        window->Show(true);
        return true;
    };
    titler->background = titler->factory->GetKitPanelRef(Dravo::kBackgroundToolBEClassID);
    titler->text = titler->factory->GetKitPanelRef(Dravo::kTextToolBEClassID);
    if (!place(titler->background, titler->backgroundBE, "tool.background", kTitlerBackgroundPanel))
        titler->background.Reset();
    if (!place(titler->text, titler->textBE, "tool.text", kTitlerTextPanel)) titler->text.Reset();
    mTitler = std::move(titler);
    Settle();
}

void GuidedEditBench::CloseTitler() {
    if (!mTitler) return;
    const auto titler = std::move(mTitler);
    for (const auto& panel : {titler->background, titler->text}) {
        if (!panel) continue;
        if (auto* window = dynamic_cast<Tuvex::OSWindow*>(panel->GetView()); window && window->IsCreated())
            window->Destroy();
        panel->Uninitialize();
    }
    titler->factory->Uninitialize();
    if (auto keeper = WM::StageKeeper::Instance(); keeper && keeper->IsInitialized()) keeper->LeaveRichTitleMode(true);
    Settle();
}

bool GuidedEditBench::PickBackground(const std::string& name) {
    auto* panel = mTitler && mTitler->background
                      ? dynamic_cast<KitPanel::BackgroundKitPanel*>(mTitler->background.get())
                      : nullptr;
    auto* selector = panel ? panel->GetPresetSelector() : nullptr;
    if (!selector || !selector->IsVisible()) return false;
    std::int32_t index = -1;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kTitlerPresets)); ++i)
        if (qelcore::utility::UTF16to8(kTitlerPresets[i].name) == name) index = i;
    if (index < 0) return false;
    // A click lists the presets; the user picks the entry.
    Tuvex::Testing::PopupMenuScript::Push(index + 1);
    Tuvex::Rect rect = selector->ClientRect();
    selector->ClientToScreen(rect);
    mEditor.Click({rect.x + rect.width / 2, rect.y + rect.height / 2});
    Settle();
    return true;
}

Tuvex::ViewBase* GuidedEditBench::BackgroundSelector() const {
    auto* panel = mTitler && mTitler->background
                      ? dynamic_cast<KitPanel::BackgroundKitPanel*>(mTitler->background.get())
                      : nullptr;
    return panel ? panel->GetPresetSelector() : nullptr;
}

const std::vector<Tuvex::ViewBase*> GuidedEditBench::TitlerPanelViews() const {
    std::vector<Tuvex::ViewBase*> views;
    if (mTitler)
        for (const auto& panel : {mTitler->background, mTitler->text})
            if (panel) views.push_back(panel->GetView());
    return views;
}

}  // namespace GEW::Testing
