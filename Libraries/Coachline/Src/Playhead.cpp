#include "Coachline/Playhead.h"

#include "BE/ISequence.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "Tesk/Player.h"

namespace GEW {

void PlayheadPastContent() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto player = EditSteps::ActivePlayer();
    if (!sequence || !player) return;
    auto position = player->GetCurrentPosition();
    player->SetPosition(qelmediatypes::kTime_Zero);
    // The clips of a track lie in time order, so its end is its last clip's:
    // the tracks' ends give the latest end without listing every item. As
    // for a selection of everything, locked tracks are left out.
    bool anyClip = false;
    for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
        const auto group = sequence->GetTrackGroup(*type);
        if (!group) continue;
        for (const auto& track : group->GetTracks()) {
            const BE::Ref<BE::ITrack> lockable{track};
            if (!track || (lockable && lockable->IsLocked())) continue;
            const auto end = track->GetEnd();
            if (!(qelmediatypes::kTime_Zero < end)) continue;
            anyClip = true;
            if (position < end) position = end;
        }
    }
    if (anyClip) player->SetPosition(position);
}

void PlayheadToMiddleOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto player = item ? EditSteps::ActivePlayer() : nullptr;
    if (!player) return;
    // The difference keeps the sum from overflowing near the end of the range.
    player->SetPosition(item->GetStart() + (item->GetEnd() - item->GetStart()) / 2);
}

}  // namespace GEW
