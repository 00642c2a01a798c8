#pragma once
// What the clip-options tests share: the view in the bench (opened in
// Expert by the manager's message), a control's middle on the screen, a
// tile dragged, the information window's Next and Back, a clip carrying an
// effect shown in Applied Effects, and the real guided edits in place of the
// bench's fakes.
#include <utility>

#include "BE/ISequence.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/CoachlineModule.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "EditorBench/EditorBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/ViewBase.h"
#include "Varn/FilterModules.h"
#include "Workspace/ActionBar.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace ClipOptionsTests {

inline Tuvex::Point CentreOf(Tuvex::ViewBase& view) {
    Tuvex::Point p(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(p);
    return p;
}

// The panel button of that name on the workspace's action bar (null when
// the bar shows none).
inline Tuvex::ViewBase* BarButton(EditorBench::Bench& bench, const char* name) {
    auto workspace = WM::StageKeeper::Instance()->GetCurrentWorkspace();
    auto bar = workspace ? workspace->GetActionBar() : nullptr;
    Tuvex::ViewBase* button = bar ? GE::FindNamedControl(*bar, name) : nullptr;
    (void)bench;
    return button && button->IsVisible() ? button : nullptr;
}

inline ClipOptionsBay::ClipOptionsView* ClipOptions(EditorBench::Bench& bench) {
    return dynamic_cast<ClipOptionsBay::ClipOptionsView*>(bench.FindView(WSP::kClipOptionsViewID));
}

// The view opened as the manager opens it, in Expert; null when either fails.
inline ClipOptionsBay::ClipOptionsView* OpenInExpert(EditorBench::Bench& bench) {
    if (!bench.SwitchWorkspace(WSP::kMasterRoomID)) return nullptr;
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
    bench.Settle();
    return ClipOptions(bench);
}

// The information window's Next, once it has faded in.
inline void ClickNext(EditorBench::Bench& bench) {
    bench.Advance(1000);  // not-an-id: the fade-in, in milliseconds
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    if (!info) return;
    auto& next = info->GetContentView().GetNextButton();
    bench.Click(CentreOf(next));
}

// A tile dragged as the user drags it: pressed, moved off, and the drag it
// starts carried to the target and dropped there.
inline void DragTileTo(EditorBench::Bench& bench, Tuvex::ViewBase& tile, const Tuvex::Point& target) {
    Tuvex::Testing::DragScript script;
    script.MoveTo(target).Drop();
    Tuvex::Testing::DragScript::Push(std::move(script));
    const Tuvex::Point from = CentreOf(tile);
    bench.Drag(from, {from.x + 12, from.y}, 2);
}

// The information window's Back.
inline void ClickBack(EditorBench::Bench& bench) {
    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager->IsActive() ? manager->GetInfoWindow() : nullptr;
    if (!info) return;
    bench.Click(CentreOf(info->GetContentView().GetBackButton()));
}

// The real guided edits go first in every test of this binary, so that the
// bench's fakes never win their class ids (the first registration does).
inline void RegisterRealGuidedEditsFirst() {
    static const bool registered = [] {
        GEW::RegisterGEWClasses();
        return true;
    }();
    (void)registered;
}

// The editor with the real guided edits.
inline EditorBench::Bench::Options RealGuidedEdits() {
    RegisterRealGuidedEditsFirst();
    EditorBench::Bench::Options options;
    options.fakeGuidedEdits = false;
    return options;
}

// The effect put on the first clip of 'Video 1', that clip selected, and
// clip options opened on Applied Effects.
inline ClipOptionsBay::ClipOptionsView* ClipWithEffectInAppliedEffects(EditorBench::Bench& bench,
                                                                      const char16_t* effect) {
    auto* view = OpenInExpert(bench);
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!view || !group || !bench.SelectItem(1, 0)) return nullptr;
    const auto clip = BaySupport::SelectedVideoClip(sequence);
    if (!clip || Dravo::SequenceActions::AppendTrackItemFilter(sequence, BE::Ref<BE::IClipTrack>(group->GetTrack(0)),
                                                               Varn::FindFilterModule(effect), clip->GetStart()) != 0)
        return nullptr;
    Tuvex::ViewBase* button = GE::FindNamedControl(*view, ClipOptionsBay::kControl_AppliedEffects);
    if (!button) return nullptr;
    bench.Click(CentreOf(*button));
    return view;
}

}  // namespace ClipOptionsTests
