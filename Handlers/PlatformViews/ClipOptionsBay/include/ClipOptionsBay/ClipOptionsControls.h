#pragma once
// The clip-options view's controls, by the names guided edits and tests
// find them under (Tuvex::ViewBase::GetName): the panel buttons carry their
// titles, each tile its item's display name.
#include <span>

#include "ClipOptionsBay/ClipOptionsCommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"

namespace ClipOptionsBay {

inline constexpr char kControl_Adjust[] = "Adjust";
inline constexpr char kControl_Effects[] = "Effects";
inline constexpr char kControl_Transitions[] = "Transitions";
inline constexpr char kControl_Titles[] = "Titles & Text";
inline constexpr char kControl_Music[] = "Music";
inline constexpr char kControl_Graphics[] = "Graphics";
inline constexpr char kControl_Tools[] = "Tools";
inline constexpr char kControl_AppliedEffects[] = "Applied Effects";
// The open panel's heading and what it says when it offers nothing here.
inline constexpr char kControl_Heading[] = "ClipOptionsHeading";
inline constexpr char kControl_Note[] = "ClipOptionsNote";
// The Transition Adjustment panel's Done, shown after a transition drop.
inline constexpr char kControl_TransitionDone[] = "Done";

// The panels, in the order of their buttons; the Transition Adjustment
// panel has no button of its own.
enum class Panel { kAdjust, kEffects, kTransitions, kTitles, kMusic, kGraphics, kTools, kAppliedEffects, kTransitionAdjustment };

// The guided-edit steps that point into clip options, and the control each
// lights.
std::span<const GE::GuidedMark> ClipOptionsGuidedMarks();
// The steps that point into the Transition Adjustment panel (at Done, or at
// its settings and Apply): the view points at them once the panel shows,
// whichever view the step was told to, and Done finishes them.
bool AdjustsTransition(GE::Steps::StepID step);
// The steps that set the selected title's text (its font, colour,
// animation): the view hands the title to the titler, whose text tool holds
// those settings.
bool SetsTheTitleInTheTitler(GE::Steps::StepID step);
// The steps that ask for a graphic, any of the Graphics panel's: whichever
// is dropped answers them (the arrow points at one).
bool TakesAnyGraphic(GE::Steps::StepID step);

}  // namespace ClipOptionsBay
