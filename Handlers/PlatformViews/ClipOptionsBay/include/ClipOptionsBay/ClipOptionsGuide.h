#pragma once
// The clip-options view's table of guided steps (GE::GuidedMarks), and what
// the view adds to it: a step whose control lies in a panel not showing, or
// in a view whose panel window is closed, first opens them, so the arrow
// finds its control; a Next that clicks the step's control shows it first.
#include <functional>
#include <string_view>

#include "CoachMarks/GuidedMarks.h"
#include "Tuvex/ViewBase.h"

namespace ClipOptionsBay {

class ClipOptionsGuide {
public:
    // reveal: shows the control the step points at (its panel, the view's
    // panel window).
    using Reveal = std::function<void(const GE::GuidedMark&)>;
    ClipOptionsGuide(std::span<const GE::GuidedMark> marks, Reveal reveal);

    void Begin(Tuvex::ViewBase& root, GE::Steps::StepID step);
    void Repoint(Tuvex::ViewBase& root, GE::Steps::StepID step);
    // The control of the step's current row was set: its next row, if any,
    // is revealed and pointed at.
    void Advance(Tuvex::ViewBase& root, std::string_view control);
    void Leave(Tuvex::ViewBase& root) { mMarks.Leave(root); }
    // Next at a step whose row clicks its control: the control is shown
    // first (the user may have shown another panel meanwhile).
    void Leave(Tuvex::ViewBase& root, GE::GEWorkflowMove move);
    void End(Tuvex::ViewBase& root) { mMarks.End(root); }

    GE::GuidedMarks& Marks() { return mMarks; }
    const GE::GuidedMarks& Marks() const { return mMarks; }

private:
    GE::GuidedMarks mMarks;
    Reveal mReveal;
};

}  // namespace ClipOptionsBay
