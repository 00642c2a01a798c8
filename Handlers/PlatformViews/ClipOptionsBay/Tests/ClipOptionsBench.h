#pragma once
// What the clip-options tests share: the view in the bench (opened in
// Expert by the manager's message), a control's middle on the screen, the information window's Next, and the real guided
// edits in place of the bench's fakes.
#include "ClipOptionsBay/ClipOptionsView.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/CoachlineModule.h"
#include "EditorBench/EditorBench.h"
#include "Tuvex/ViewBase.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace ClipOptionsTests {

inline Tuvex::Point CentreOf(Tuvex::ViewBase& view) {
    Tuvex::Point p(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(p);
    return p;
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

}  // namespace ClipOptionsTests
