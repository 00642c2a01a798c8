#include "Coachline/IsPlainVideoClip.h"

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipQueries.h"

namespace GEW {

namespace {

// A rate this close to 1 plays at normal speed.
constexpr double kNormalRateTolerance = 5e-5;

bool IsNormalRate(double rate) { return rate - 1.0 < kNormalRateTolerance && 1.0 - rate < kNormalRateTolerance; }

// The time-lapse check asks this of every item of a long timeline: the
// model's answers are lent, not counted (the caller holds the item, and each
// lent answer is held by the one before it).
bool Check(const BE::Ref<BE::ITrackItem>& item) {
    const auto* clipItem = qelcore::classref::QueryInterfaceLent<BE::IClipTrackItem>(item.get());
    if (!clipItem) return false;
    if (Dravo::MTUtils::IsMTTrackItem(item)) return false;
    const auto childClip = clipItem->LendChildClip();
    if (!childClip) return false;
    const auto clip = childClip->LendClip();
    const auto master = childClip->LendMasterClip();
    if (!clip || !master) return false;
    if (Dravo::ProjectItemHelpers::IsMediaOffline(master.get())) return false;
    // NaN and the infinities fail both comparisons.
    if (!IsNormalRate(clip->GetSpeed())) return false;
    if (master->GetMediaType(BE::kMediaType_Video) != 1) return false;
    const auto media = master->LendMedia(0);
    if (!media) return false;
    const auto source = media->LendSource();
    if (qelcore::classref::QueryInterfaceLent<BE::ITitleSource>(source.get())) return false;
    const auto stream = media->LendStream(BE::kMediaType_Video);
    const auto* video = qelcore::classref::QueryInterfaceLent<BE::IVideoStream>(stream.get());
    if (!video || video->IsStill()) return false;
    return !Dravo::RichTitles::IsRichTitlesTrackItem(item);
}

}  // namespace

bool IsPlainVideoClip(const BE::Ref<BE::ITrackItem>& item) {
    // An interface missing on the way is a plain "no", even where the
    // platform's own queries would raise it.
    try {
        return Check(item);
    } catch (const qelcore::classref::NullInterfaceException&) {
        return false;
    }
}

}  // namespace GEW
