#include "ClipOptionsBay/ClipOptionsGuide.h"

#include <utility>

namespace ClipOptionsBay {

ClipOptionsGuide::ClipOptionsGuide(std::span<const GE::GuidedMark> marks, Reveal reveal)
    : mMarks(marks), mReveal(std::move(reveal)) {}

void ClipOptionsGuide::Begin(Tuvex::ViewBase& root, GE::Steps::StepID step) {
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

void ClipOptionsGuide::Advance(Tuvex::ViewBase& root, std::string_view control) {
    if (!mMarks.Advance(root, control)) return;
    if (mReveal) mReveal(*mMarks.Current());
    mMarks.Repoint(root, mMarks.GetStep());
}

}  // namespace ClipOptionsBay
