#pragma once
// The clip-options view's table of guided steps (GE::GuidedMarks), and what
// the view adds to it: a step whose control lies in a panel not showing, or
// in a view whose panel window is closed, first opens them, so the arrow
// finds its control. A panel's button stands in the workspace's action bar
// too, where the user finds it at any time: a step pointing at a panel
// button points there (only that button takes presses beside the
// information window, while the step lasts), and at the panel's own button
// only when the bar has none on the screen.
#include <functional>
#include <string_view>

#include "CoachMarks/GuidedMarks.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"

namespace ClipOptionsBay {

// The view's marks: the light of a step pointing outside the view goes out
// with the button's place among the views that take presses.
class ClipOptionsMarks : public GE::GuidedMarks {
public:
    using GE::GuidedMarks::GuidedMarks;

    void PutOutGuidedLight() override;
    // The control outside the view the current step points at (null: none).
    void SetOutside(Tuvex::ViewBase* control);
    Tuvex::ViewBase* GetOutside() const { return mOutside.Get(); }

private:
    Tuvex::WeakRef<Tuvex::ViewBase> mOutside;
};

class ClipOptionsGuide {
public:
    // reveal: shows the control the step points at (its panel, the view's
    // panel window). outside: the control a row names where it stands
    // outside the view (a panel button of the action bar), else null.
    using Reveal = std::function<void(const GE::GuidedMark&)>;
    using Outside = std::function<Tuvex::ViewBase*(const GE::GuidedMark&)>;
    ClipOptionsGuide(std::span<const GE::GuidedMark> marks, Reveal reveal, Outside outside = {});

    void Begin(Tuvex::ViewBase& root, GE::Steps::StepID step);
    void Repoint(Tuvex::ViewBase& root, GE::Steps::StepID step);
    // The control of the step's current row was set: its next row, if any,
    // is revealed and pointed at.
    void Advance(Tuvex::ViewBase& root, std::string_view control);
    void Leave(Tuvex::ViewBase& root);
    void Leave(Tuvex::ViewBase& root, GE::GEWorkflowMove move);
    void End(Tuvex::ViewBase& root);

    GE::GuidedMarks& Marks() { return mMarks; }
    const GE::GuidedMarks& Marks() const { return mMarks; }

private:
    // Where the current step's control is looked for: the control outside
    // the view, or the view.
    Tuvex::ViewBase& Root(Tuvex::ViewBase& view) const;

    ClipOptionsMarks mMarks;
    Reveal mReveal;
    Outside mOutside;
};

}  // namespace ClipOptionsBay
