#pragma once
// The time-remapping tool's controls, by the names guided edits and tests
// find them under, its play speeds, and the guided steps that point at it.
#include <span>

#include "CoachMarks/GuidedMarks.h"

namespace TimeRemapBay {

inline constexpr char kControl_Playhead[] = "playhead";
inline constexpr char kControl_Zone[] = "zone handles";
inline constexpr char kControl_AddTimeZone[] = "Add TimeZone";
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

// The slow-motion steps, each lighting the control it asks for; using the
// control finishes the step.
std::span<const GE::GuidedMark> TimeRemapGuidedMarks();

}  // namespace TimeRemapBay
