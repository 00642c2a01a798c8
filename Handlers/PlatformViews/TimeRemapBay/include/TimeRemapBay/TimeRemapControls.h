#pragma once
// The time-remapping tool's controls, by the names guided edits and tests
// find them under, its play speeds, and the guided steps that point at it.
#include <span>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/GuidedMarks.h"

namespace TimeRemapBay {

inline constexpr char kControl_Playhead[] = "playhead";
inline constexpr char kControl_Zone[] = "zone handles";
inline constexpr char kControl_AddTimeZone[] = "Add TimeZone";
// The '+' on the playhead's head, which adds a zone there as Add TimeZone does.
inline constexpr char kControl_PlayheadAdd[] = "+";
inline constexpr char kControl_EaseIn[] = "Ease In";
inline constexpr char kControl_EaseOut[] = "Ease Out";
inline constexpr char kControl_Done[] = "Done";
inline constexpr char kControl_Cancel[] = "Cancel";

// A play speed the tool offers for a zone: its button's name and label.
struct ZoneSpeed {
    const char* name;
    double speed;
};
std::span<const ZoneSpeed> TimeRemapSpeeds();
// The name of the half-speed button the slow-motion steps point at.
inline constexpr char kControl_HalfSpeed[] = "1/2x";
// Slow motion by name: half speed.
inline constexpr char kControl_Slow[] = "Slow";

// The slow-motion steps, each lighting the control it asks for; using the
// control finishes the step (any play speed finishes the one that asks for
// a speed).
std::span<const GE::GuidedMark> TimeRemapGuidedMarks();
// The guided steps inside the tool, for where its Cancel and Done lead.
std::span<const BaySupport::ToolSteps> TimeRemapToolSteps();

}  // namespace TimeRemapBay
