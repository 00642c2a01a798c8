#pragma once
// Times of a sequence the editing layer answers: the work area (in and out
// points, kept with the sequence as its own properties: no undo step, the
// project not marked changed) and the edit points around its current time
// (its shared player's position; zero without one).
#include "BE/ISequence.h"

namespace Dravo::SequenceActions {

using qelmediatypes::TickTime;

// kTime_Invalid when unset or without a sequence.
TickTime GetWorkInPoint(const BE::Ref<BE::ISequence>& sequence);
TickTime GetWorkOutPoint(const BE::Ref<BE::ISequence>& sequence);
// kTime_Invalid unsets the point; a negative time (or no sequence) is
// refused (false) and changes nothing.
bool SetWorkInPoint(const BE::Ref<BE::ISequence>& sequence, TickTime time);
bool SetWorkOutPoint(const BE::Ref<BE::ISequence>& sequence, TickTime time);
// Whether the user placed the work area himself (false until told).
bool GetWorkBarAdjustedValue(const BE::Ref<BE::ISequence>& sequence);
void SetWorkBarAdjustedValue(const BE::Ref<BE::ISequence>& sequence, bool adjusted);

// The first clip boundary (a start or an end, on any track) after the
// current time, or the last one before it; kTime_Invalid when none.
TickTime GetNextEditTime(const BE::Ref<BE::ISequence>& sequence);
TickTime GetPreviousEditTime(const BE::Ref<BE::ISequence>& sequence);

}  // namespace Dravo::SequenceActions
