#pragma once
// Whether a music score item's generated assets still wait for relinking.
#include "BE/ITrackItem.h"
#include "BE/IMasterClip.h"

namespace Dravo {

namespace SoundScoreUtils {
// True while the score's assets wait; ok is false when the item's assets
// could not be asked (no score, no master clip).
bool IsScoreAssetsRelinkPending(const BE::Ref<BE::ITrackItem>& item, bool& ok);
}  // namespace SoundScoreUtils

namespace Testing {
void SetScoreAssetsRelinkPending(const BE::Ref<BE::IMasterClip>& clip, bool pending);
}  // namespace Testing

}  // namespace Dravo
