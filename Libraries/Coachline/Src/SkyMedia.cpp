/*
 * Sorts newly arrived video items into a verdict: nothing new leaves it untouched, a single new
 * item is accepted unless it is a plain video clip, and two or more are all handed back in
 * turnedAway.
 */
#include "Coachline/SkyMedia.h"

#include "Coachline/IsPlainVideoClip.h"

namespace GEW {

SkyMediaVerdict JudgeSkyMedia(const std::vector<BE::Ref<BE::ITrackItem>>& videoItems, const KnownItems& known) {
    SkyMediaVerdict verdict;
    auto fresh = known.NewAmong(videoItems);
    if (fresh.empty()) return verdict;
    verdict.changesFlags = true;
    if (fresh.size() >= 2) {
        verdict.severalItems = true;
        verdict.turnedAway = std::move(fresh);
        return verdict;
    }
    const auto& item = fresh.front();
    if (item && item->GetType() == BE::kTrackItemType_Clip && IsPlainVideoClip(item)) {
        verdict.videoInsteadOfPhoto = true;
        verdict.turnedAway = std::move(fresh);
        return verdict;
    }
    verdict.accepted = true;
    return verdict;
}

}  // namespace GEW
