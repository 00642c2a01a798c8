#include "Coachline/TimelapseBatch.h"

#include "Coachline/IsPlainVideoClip.h"

namespace GEW {

namespace {

bool TimelapseIsClip(const BE::Ref<BE::ITrackItem>& item) { return item && item->GetType() == BE::kTrackItemType_Clip; }

// A clip that is not a plain video clip: a photo, as the time-lapse sees it.
bool TimelapseIsPhoto(const BE::Ref<BE::ITrackItem>& item) { return TimelapseIsClip(item) && !IsPlainVideoClip(item); }

}  // namespace

TimelapseBatch JudgeTimelapseBatch(const std::vector<BE::Ref<BE::ITrackItem>>& items, const KnownItems& known) {
    TimelapseBatch batch;
    auto fresh = known.NewAmong(items);
    if (fresh.empty()) return batch;
    const auto& lead = fresh.front();
    if (fresh.size() == 1) {
        if (TimelapseIsPhoto(lead)) {
            batch.verdict = TimelapseBatch::Verdict::kSingleImage;
            batch.turnedAway = std::move(fresh);
        } else {
            batch.verdict = TimelapseBatch::Verdict::kAccepted;
            batch.video = true;
        }
        return batch;
    }
    // The first new item sets the batch's kind; a clip of the other kind mixes it.
    const bool photos = TimelapseIsPhoto(lead);
    for (std::size_t i = 1; i < fresh.size(); ++i) {
        const auto& item = fresh[i];
        if (!TimelapseIsClip(item)) continue;
        if (IsPlainVideoClip(item) == photos) {
            batch.verdict = TimelapseBatch::Verdict::kMixed;
            batch.turnedAway = std::move(fresh);
            return batch;
        }
    }
    batch.verdict = TimelapseBatch::Verdict::kAccepted;
    batch.video = !photos;
    return batch;
}

}  // namespace GEW
