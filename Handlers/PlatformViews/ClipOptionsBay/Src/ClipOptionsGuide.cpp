#include "ClipOptionsBay/ClipOptionsGuide.h"

#include <utility>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "qelcore/messaging/Messaging.h"

namespace ClipOptionsBay {

ClipOptionsGuide::ClipOptionsGuide(std::span<const GE::GuidedMark> marks, Reveal reveal)
    : mMarks(marks), mReveal(std::move(reveal)) {}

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

void ClipOptionsGuide::Begin(Tuvex::ViewBase& root, GE::Steps::StepID step) {
    if (SetsTheTitleInTheTitler(step)) OpenSelectedTitle();
    mMarks.Begin(root, step);
    const GE::GuidedMark* mark = mMarks.Current();
    if (!mark || !mReveal) return;
    mReveal(*mark);
    // Revealed, the control may only now be on the screen.
    mMarks.Repoint(root, step);
}

void ClipOptionsGuide::Repoint(Tuvex::ViewBase& root, GE::Steps::StepID step) {
    const GE::GuidedMark* mark = step == mMarks.GetStep() ? mMarks.Current() : nullptr;
    if (mark && mReveal) mReveal(*mark);
    mMarks.Repoint(root, step);
}

void ClipOptionsGuide::Leave(Tuvex::ViewBase& root, GE::GEWorkflowMove move) {
    const GE::GuidedMark* mark = mMarks.Current();
    if (move == GE::kGEWorkflowMoveNext && mark && mark->next == GE::GuidedNext::kClick && mReveal) {
        mReveal(*mark);
        mMarks.Repoint(root, mMarks.GetStep());
    }
    mMarks.Leave(root, move);
}

void ClipOptionsGuide::Advance(Tuvex::ViewBase& root, std::string_view control) {
    if (!mMarks.Advance(root, control)) return;
    if (mReveal) mReveal(*mMarks.Current());
    mMarks.Repoint(root, mMarks.GetStep());
}

}  // namespace ClipOptionsBay
