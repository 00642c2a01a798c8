#include "Coachline/SkyMedia.h"

#include <limits>

#include "Coachline/IsPlainVideoClip.h"

namespace GEW {

SkyMediaVerdict JudgeSkyMedia(const std::vector<BE::Ref<BE::ITrackItem>>& videoItems, std::int32_t knownVideoItems) {
    constexpr auto kMaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    const auto count = static_cast<std::int32_t>(videoItems.size() > kMaxCount ? kMaxCount : videoItems.size());
    if (knownVideoItems < 0) knownVideoItems = 0;
    SkyMediaVerdict verdict{.knownVideoItems = knownVideoItems};
    const std::int64_t added = static_cast<std::int64_t>(count) - knownVideoItems;
    if (added <= 0) return verdict;
    verdict.changesFlags = true;
    if (added >= 2) {
        verdict.knownVideoItems = count;
        verdict.severalItems = true;
        return verdict;
    }
    const auto& item = videoItems[static_cast<std::size_t>(knownVideoItems)];
    if (item && item->GetType() == BE::kTrackItemType_Clip && IsPlainVideoClip(item)) {
        // A video where a photo is wanted: counted, so the next photo is
        // the one new item.
        verdict.knownVideoItems = knownVideoItems + 1;
        verdict.videoInsteadOfPhoto = true;
        return verdict;
    }
    verdict.accepted = true;
    return verdict;
}

}  // namespace GEW
