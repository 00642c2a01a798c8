#pragma once
// The monitor's controls, by the names guided edits and tests find them
// under (Tuvex::ViewBase::GetName), and the commands its buttons send.
#include <span>

#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "MonitorBay/MonitorCommandIDs.h"

namespace MonitorBay {

inline constexpr char kControl_Picture[] = "MonitorPicture";
// The box of the overlay or effects mask at the playhead (the whole frame
// when there is none).
inline constexpr char kControl_FrameHandles[] = "MonitorFrameHandles";
inline constexpr char kControl_PlayButton[] = "MonitorPlay";
inline constexpr char kControl_StepBackButton[] = "MonitorStepBack";
inline constexpr char kControl_StepForwardButton[] = "MonitorStepForward";
inline constexpr char kControl_Scrubber[] = "MonitorScrubber";
inline constexpr char kControl_TimeLabel[] = "MonitorTime";
// How many titles showing at once the picture's Select menu lists.
inline constexpr int kMaxTitlesListed = 8;

// The guided-edit steps that point at the monitor, and the control each lights.
std::span<const GE::GuidedMark> MonitorGuidedMarks();
// Whether the step's edit moves on when an effect is dropped on the picture.
bool WaitsForEffectDrop(GE::Steps::StepID step);
// Whether the step's edit waits for an info-panel report of the box dragged.
bool WaitsForFrameReport(GE::Steps::StepID step);
// Whether the step's edit is told when the option menu of a clip dropped on
// the picture opens and closes unpicked.
bool WaitsForOverlayOption(GE::Steps::StepID step);

}  // namespace MonitorBay
