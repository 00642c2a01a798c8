#include "Dravo/ScoreAssets.h"

#include "BE/IClip.h"
#include "BE/Preferences/IProperties.h"
#include "CTL/Remix.h"
#include "Dravo/ClipKinds.h"

namespace {

constexpr char kRelinkPendingKey[] = "Dravo.ScoreAssets.RelinkPending";
constexpr char kRemixKey[] = "CTL.Remix.Item";

BE::Ref<BE::IMasterClip> MasterOf(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IClipTrackItem> clip{item};
    auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    return child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
}

bool Flag(const BE::Ref<BE::IMasterClip>& clip, const char* key) {
    BE::Ref<BE::IProperties> props{clip};
    if (!props) return false;
    BE::SerializeableValue value(false);
    return props->GetValue(qelcore::utility::ImmutableString(key), value) && value.GetBool();
}

void SetFlag(const BE::Ref<BE::IMasterClip>& clip, const char* key, bool on) {
    if (BE::Ref<BE::IProperties> props{clip})
        props->SetValue(qelcore::utility::ImmutableString(key), BE::SerializeableValue(on), false);
}

}  // namespace

namespace Dravo {

bool SoundScoreUtils::IsScoreAssetsRelinkPending(const BE::Ref<BE::ITrackItem>& item, bool& ok) {
    const auto master = MasterOf(item);
    ok = master && master->GetFlags().soundScore;
    return ok && Flag(master, kRelinkPendingKey);
}

void Testing::SetScoreAssetsRelinkPending(const BE::Ref<BE::IMasterClip>& clip, bool pending) {
    SetFlag(clip, kRelinkPendingKey, pending);
}

}  // namespace Dravo

namespace CTL::Remix {

bool IsRemixItem(const BE::Ref<BE::IMasterClip>& clip) { return clip && Flag(clip, kRemixKey); }

bool IsRemixItem(const BE::Ref<BE::ITrackItem>& item) { return IsRemixItem(MasterOf(item)); }

void Testing::SetRemixItem(const BE::Ref<BE::IMasterClip>& clip, bool on) { SetFlag(clip, kRemixKey, on); }

}  // namespace CTL::Remix
