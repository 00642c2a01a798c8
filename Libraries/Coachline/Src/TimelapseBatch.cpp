#include "Coachline/TimelapseBatch.h"

#include "Coachline/IsPlainVideoClip.h"

namespace GEW {

namespace {

bool TimelapseIsClip(const BE::Ref<BE::ITrackItem>& item) { return item && item->GetType() == BE::kTrackItemType_Clip; }

// A clip that is not a plain video clip: a photo, as the time-lapse sees it.
bool TimelapseIsPhoto(const BE::Ref<BE::ITrackItem>& item) { return TimelapseIsClip(item) && !IsPlainVideoClip(item); }

}  // namespace

TimelapseBatch JudgeTimelapseBatch(const std::vector<BE::Ref<BE::ITrackItem>>& items, std::int32_t firstNew) {
    TimelapseBatch batch;
    const auto count = static_cast<std::int64_t>(items.size());
    const std::int64_t first = firstNew < 0 ? 0 : firstNew;
    const std::int64_t fresh = count - first;
    if (fresh <= 0) return batch;
    const auto& lead = items[static_cast<std::size_t>(first)];
    if (fresh == 1) {
        if (TimelapseIsPhoto(lead)) {
            batch.verdict = TimelapseBatch::Verdict::kSingleImage;
            batch.skipped = 1;
        } else {
            batch.verdict = TimelapseBatch::Verdict::kAccepted;
            batch.video = true;
        }
        return batch;
    }
    // The first new item sets the batch's kind; a clip of the other kind mixes it.
    const bool photos = TimelapseIsPhoto(lead);
    for (std::int64_t i = first + 1; i < count; ++i) {
        const auto& item = items[static_cast<std::size_t>(i)];
        if (!TimelapseIsClip(item)) continue;
        if (IsPlainVideoClip(item) == photos) {
            batch.verdict = TimelapseBatch::Verdict::kMixed;
            batch.skipped = static_cast<std::int32_t>(fresh);
            return batch;
        }
    }
    batch.verdict = TimelapseBatch::Verdict::kAccepted;
    batch.video = !photos;
    return batch;
}

}  // namespace GEW
