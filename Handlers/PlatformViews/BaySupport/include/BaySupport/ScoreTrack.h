#pragma once
// Where a score may lie: never over the pictures' own sound (the audio clips
// linked to video clips), which would go quiet under it. Other sound on the
// track (music, another score) it lies over, as a drop lays it.
#include <cstdint>
#include <vector>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelmediatypes/TickTime.h"

namespace BaySupport {

// The audio track of that index holds, over [start, end), no linked sound
// but the item left out (the score itself), and is not locked.
inline bool TakesScore(const BE::Ref<BE::ISequence>& sequence, std::int32_t index, qelmediatypes::TickTime start,
                       qelmediatypes::TickTime end, const BE::Ref<BE::ITrackItem>& leftOut = {}) {
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Audio) : BE::Ref<BE::ITrackGroup>();
    const auto track = group ? group->GetTrack(index) : BE::Ref<BE::IClipTrack>();
    if (!track) return false;
    if (const BE::Ref<BE::ITrack> kind{track}; kind && kind->IsLocked()) return false;
    for (const auto& item : track->GetTrackItemsInRange(BE::kTrackItemType_Clip, start, end)) {
        if (!item || item == leftOut) continue;
        if (const BE::Ref<BE::IClipTrackItem> clip{item}; clip && clip->IsLinked()) return false;
    }
    return true;
}

// The audio track a score over [start, end) goes on: the one asked for when
// it takes it, else the first that does; -1 when none does.
inline std::int32_t ScoreTrackFor(const BE::Ref<BE::ISequence>& sequence, std::int32_t asked,
                                  qelmediatypes::TickTime start, qelmediatypes::TickTime end,
                                  const BE::Ref<BE::ITrackItem>& score = {}) {
    if (TakesScore(sequence, asked, start, end, score)) return asked;
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Audio) : BE::Ref<BE::ITrackGroup>();
    const std::int32_t count = group ? group->GetTrackCount() : 0;
    for (std::int32_t index = 0; index < count; ++index)
        if (index != asked && TakesScore(sequence, index, start, end, score)) return index;
    return -1;
}

}  // namespace BaySupport
