#pragma once
// Which media the time-lapse edit can build from: the video items added
// since it started, judged as one batch of one kind (video clips or
// photos). A single photo, or photos and clips together, are turned away,
// and the items judged are left behind for the next batch.
#include <cstdint>
#include <vector>

#include "BE/ITrackItem.h"
#include "Coachline/KnownItems.h"

namespace GEW {

struct TimelapseBatch {
    enum class Verdict : std::uint8_t {
        kNothingNew,   // no item past the first new one
        kAccepted,     // one kind, ready for the time-lapse
        kSingleImage,  // one photo alone
        kMixed,        // photos and video clips together
    };
    Verdict verdict = Verdict::kNothingNew;
    // Of an accepted batch: video clips (else photos).
    bool video = false;
    // The new items turned away: known from now on, so the next batch is
    // judged on its own.
    std::vector<BE::Ref<BE::ITrackItem>> turnedAway;
};

// Judges the sequence's video items that are not known, in the listing's
// order, wherever they sit in time; an empty item counts as no clip.
TimelapseBatch JudgeTimelapseBatch(const std::vector<BE::Ref<BE::ITrackItem>>& items, const KnownItems& known);

}  // namespace GEW
