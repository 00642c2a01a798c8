#pragma once
// The Share page's controls, by the names guided edits and tests find them
// under (Tuvex::ViewBase::GetName). A destination's button is named after
// what guided edits call it when they point at it, else after its label.
#include <span>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "qelcore/utility/PlatformString.h"

namespace ShareBay {

inline constexpr char kControl_Save[] = "Save";
inline constexpr char kControl_Cancel[] = "Cancel";
// Closes the page, as Escape and a second press of Export & Share do.
inline constexpr char kControl_Close[] = "Close";
inline constexpr char kControl_FileName[] = "File name";
inline constexpr char kControl_Folder[] = "Folder";
// The quick video export, a movie file on this computer; its button reads
// "Quick Export", as the guided edits call it.
inline constexpr char kControl_LocalComputer[] = "Local computer";
inline constexpr char kControl_AnimatedGIF[] = "Animated GIF";
// The page's own destination for a social platform: posting is not built
// here, so Begin Share (in Save's place) saves the quick video export's
// movie, ready to post, and says so.
inline constexpr char kControl_Online[] = "Online";
inline constexpr char kControl_BeginShare[] = "Begin Share";

// The guided-edit name of a destination by its sub-destination id (empty for
// one that guided edits never point at).
const char* GuidedDestinationName(const qelcore::utility::PlatformString& subDestinationID);

// The guided-edit steps that point at the page, and the control each lights;
// choosing the lit destination, or starting a save at a step that lights
// Save or Begin Share, finishes the step. The social post's export steps
// follow the user-interface language, read afresh: Quick Export, then Save,
// in the one whose variant exports to this computer (Chinese (China));
// Online, then Begin Share, in any other.
std::span<const GE::GuidedMark> ShareGuidedMarks();
// The steps that work in the page, by edit: the user who closes the page
// there is taken back to the step whose button opens it.
std::span<const BaySupport::ToolSteps> ShareToolSteps();
// The last steps of the edits that save from the page: the page closes there
// (its save goes on) so that the monitor's Play is free to watch the movie.
bool ClosesAtGuidedStep(GE::Steps::StepID step);

}  // namespace ShareBay
