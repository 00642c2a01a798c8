#pragma once
// A time zone applied to its clip as the clip-speed path applies a speed:
// the clip (with its linked clips) is split at the zone's edges inside it,
// and the part in the zone plays at the zone's speed, later clips
// following its new end. One undo step, "Time Remapping".
#include <cstdint>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BaySupport/SelectedClip.h"
#include "TimeRemapBay/ZoneModel.h"

namespace TimeRemapBay {

// The tool works on the selected video clip.
using BaySupport::SelectedVideoClip;

// The length of a video frame of the sequence: its video tracks' rate, else
// its own; 1 without a valid rate.
std::int64_t TicksPerFrame(const BE::Ref<BE::ISequence>& sequence);

// False when nothing changed: no sequence or clip, a zone outside the clip,
// a speed of 1, or the clip-speed edit refused.
bool ApplyTimeZone(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip, const TimeZone& zone);

}  // namespace TimeRemapBay
