#include "ClipOptionsBay/ClipOptionsGuide.h"

#include <utility>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "Tuvex/ActiveView.h"
#include "qelcore/messaging/Messaging.h"

namespace ClipOptionsBay {

void ClipOptionsMarks::PutOutGuidedLight() {
    GE::GuidedMarks::PutOutGuidedLight();
    SetOutside(nullptr);
}

void ClipOptionsMarks::SetOutside(Tuvex::ViewBase* control) {
    if (Tuvex::ViewBase* before = mOutside.Get(); before && before != control)
        Tuvex::ActiveView::RemoveActiveView(before);
    mOutside = control;
}

ClipOptionsGuide::ClipOptionsGuide(std::span<const GE::GuidedMark> marks, Reveal reveal, Outside outside)
    : mMarks(marks), mReveal(std::move(reveal)), mOutside(std::move(outside)) {}

namespace {
// The selected title opened for editing, as a double click on it opens it.
void OpenSelectedTitle() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto item = BaySupport::OnlySelectedVideoClip(sequence);
    const BE::Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    if (!master || master->GetContentType() != BE::ContentType::kTitle) return;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation, Dravo::TitleTrackItemOpenedMessage(sequence, item));
}
}  // namespace

Tuvex::ViewBase& ClipOptionsGuide::Root(Tuvex::ViewBase& view) const {
    Tuvex::ViewBase* outside = mMarks.GetOutside();
    return outside ? *outside : view;
}

void ClipOptionsGuide::Begin(Tuvex::ViewBase& root, GE::Steps::StepID step) {
    if (SetsTheTitleInTheTitler(step)) OpenSelectedTitle();
    const GE::GuidedMark* row = mMarks.Find(step);
    Tuvex::ViewBase* outside = row && mOutside ? mOutside(*row) : nullptr;
    // A light left on elsewhere goes before this step's comes on.
    if (Tuvex::ViewBase& before = Root(root); &before != outside) mMarks.Leave(before);
    mMarks.SetOutside(outside);
    if (outside) {
        // The view takes part beside the information window as a view told
        // a step does; the button it points at takes presses too.
        if (root.IsCreated()) Tuvex::ActiveView::AddActiveView(&root);
        mMarks.Begin(*outside, step);
        return;
    }
    mMarks.Begin(root, step);
    const GE::GuidedMark* mark = mMarks.Current();
    if (!mark || !mReveal) return;
    mReveal(*mark);
    // Revealed, the control may only now be on the screen.
    mMarks.Repoint(root, step);
}

void ClipOptionsGuide::Repoint(Tuvex::ViewBase& root, GE::Steps::StepID step) {
    const GE::GuidedMark* mark = step == mMarks.GetStep() ? mMarks.Current() : nullptr;
    if (mark && mReveal && !mMarks.GetOutside()) mReveal(*mark);
    mMarks.Repoint(Root(root), step);
}

void ClipOptionsGuide::Advance(Tuvex::ViewBase& root, std::string_view control) {
    if (!mMarks.Advance(Root(root), control)) return;
    if (mReveal && !mMarks.GetOutside()) mReveal(*mMarks.Current());
    mMarks.Repoint(Root(root), mMarks.GetStep());
}

void ClipOptionsGuide::Leave(Tuvex::ViewBase& root) {
    mMarks.Leave(Root(root));
    mMarks.SetOutside(nullptr);
}

void ClipOptionsGuide::Leave(Tuvex::ViewBase& root, GE::GEWorkflowMove move) {
    // Next at a button's step clicks it where it stands: the light and the
    // button's presses go when the step ends.
    mMarks.Leave(Root(root), move);
    if (mMarks.GetStep() == 0) mMarks.SetOutside(nullptr);
}

void ClipOptionsGuide::End(Tuvex::ViewBase& root) {
    mMarks.Leave(Root(root));
    mMarks.SetOutside(nullptr);
    mMarks.End(root);
}

}  // namespace ClipOptionsBay
