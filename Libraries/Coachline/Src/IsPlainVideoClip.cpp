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

bool Check(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clipItem(item);
    if (!clipItem) return false;
    if (Dravo::MTUtils::IsMTTrackItem(item)) return false;
    const auto childClip = clipItem->GetChildClip();
    if (!childClip) return false;
    const auto clip = childClip->GetClip();
    const auto master = childClip->GetMasterClip();
    if (!clip || !master) return false;
    if (Dravo::ProjectItemHelpers::IsMediaOffline(master)) return false;
    // NaN and the infinities fail both comparisons.
    if (!IsNormalRate(clip->GetSpeed())) return false;
    if (master->GetMediaType(BE::kMediaType_Video) != 1) return false;
    const auto media = BE::MasterClipUtils::GetMedia(master, 0);
    if (!media) return false;
    if (qelcore::classref::QueryInterfaceRef<BE::ITitleSource>(media->GetSource().get())) return false;
    const BE::Ref<BE::IVideoStream> video(media->GetStream(BE::kMediaType_Video));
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
