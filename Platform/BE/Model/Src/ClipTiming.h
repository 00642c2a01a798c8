#pragma once
// The timing of the media a clip shows (its media in point, speed and
// direction), which the clip item's state does not hold: the trim, speed
// and split edits write it through here, recorded in the edit's log.
#include "ChildClip.h"
#include "EditTransaction.h"

namespace BE::Model {

struct ClipTiming {
    TickTime mediaIn;
    double speed = 1.0;
    bool reversed = false;
};

ClipTiming TimingOf(const ChildClip& clip);
// Records the change in the transaction, then applies it.
void SetTiming(EditTransaction& txn, ChildClip& clip, const ClipTiming& after);

}  // namespace BE::Model
