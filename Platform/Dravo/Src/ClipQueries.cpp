/*
 * Answers yes-or-no questions about clips and track items, and presents a time remapping as a
 * component with a single parameter. The questions walk from an item to its clip, master clip,
 * media or effect chain, and a missing link on the way gives false instead of a failure. Component
 * keeps the remapping it is given and hands out a RemappingParam over it, whose keyframe times
 * come from the curve while its value stays at 1.0.
 */
#include "Dravo/ClipQueries.h"

#include "BE/IAction.h"
#include "Dravo/RichTitleMetaData.h"
#include "ItemQueries.h"
#include "qelcore/classref/Unknown.h"

namespace Dravo {

using Dravo::internal::ChainOf;

namespace {
// Read-only view of a time remapping in the shape of a component parameter. It keeps its own
// reference to the remapping, so it does not depend on the Component that made it.
class RemappingParam final : public qelcore::classref::UnknownImpl<BE::IComponentParam> {
public:
    explicit RemappingParam(BE::Ref<BE::ITimeRemapping> remapping) : mRemapping(std::move(remapping)) {}
    std::vector<qelmediatypes::TickTime> GetKeyframes(qelmediatypes::TickTime from,
                                                      qelmediatypes::TickTime to) const override {
        return mRemapping->GetKeyframes(from, to);
    }
    // The curve's keyframes carry times only: its value reads as normal speed.
    qelcore::utility::PlatformString GetName() const override { return u"Time Remapping"; }
    void GetValue(Pell::ParamValue<float>& value) const override { value.SetValue(1.0f); }
    void SetValue(const Pell::ParamValue<float>&) override {}
    float GetValueAt(qelmediatypes::TickTime) const override { return 1.0f; }
    std::vector<BE::Keyframe> GetKeyframeValues() const override {
        std::vector<BE::Keyframe> out;
        // The whole time range is asked for and each time is paired with 1.0, so keys at ticks 0
        // and 500 come out as {0, 1.0} and {500, 1.0}.
        for (auto t : GetKeyframes(qelmediatypes::kTime_Min, qelmediatypes::kTime_Max)) out.push_back({t, 1.0f});
        return out;
    }
    // Edits are answered with an empty action, so a caller must test the result before executing
    // it.
    BE::Ref<BE::IAction> CreateSetValueAction(const Pell::ParamValue<float>&) override { return {}; }
    BE::Ref<BE::IAction> CreateSetKeyframesAction(std::vector<BE::Keyframe>) override { return {}; }

private:
    BE::Ref<BE::ITimeRemapping> mRemapping;
};
}  // namespace

// Clip queries ask every selected item: they borrow the model's answers
// instead of counting each one (the caller holds the item or clip asked).
bool MasterClip::IsStill(const BE::Ref<BE::IMasterClip>& masterClip) { return IsStill(masterClip.get()); }

bool MasterClip::IsStill(const BE::IMasterClip* masterClip) {
    if (!masterClip) return false;
    // A clip typed as still needs no media, so this test comes before the media is asked for.
    // Other clips depend on the video stream of their first media.
    if (masterClip->GetContentType() == BE::ContentType::kStill) return true;
    const auto media = masterClip->LendMedia(0);
    if (!media) return false;
    // The stream stays in a local while the raw video pointer taken from it is in use.
    const auto stream = media->LendStream(BE::kMediaType_Video);
    const auto* video = qelcore::classref::QueryInterfaceLent<BE::IVideoStream>(stream.get());
    return video && video->IsStill();
}

bool ProjectItemHelpers::IsMediaOffline(const BE::Ref<BE::IMasterClip>& masterClip) {
    return IsMediaOffline(masterClip.get());
}

bool ProjectItemHelpers::IsMediaOffline(const BE::IMasterClip* masterClip) {
    if (!masterClip) return false;
    const auto media = masterClip->LendMedia(0);
    // False also covers a clip with no media, so it does not prove that a file is there.
    return media && media->IsOffline();
}

bool MTUtils::IsMTTrackItem(const BE::Ref<BE::ITrackItem>& item) {
    const auto* clip = qelcore::classref::QueryInterfaceLent<BE::IClipTrackItem>(item.get());
    const auto child = clip ? clip->LendChildClip() : BE::Lent<BE::IChildClip>();
    const auto master = child ? child->LendMasterClip() : BE::Lent<BE::IMasterClip>();
    return master && master->GetFlags().trimwiseResult;
}

bool Utilities::TrackItemHasEffectsApplied(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<BE::ISequence>&, bool) {
    auto chain = ChainOf(item);
    // The stabiliser is asked for apart from the effect names, so a clip with an empty name list
    // still counts when it has one.
    return chain && (!chain->GetEffectMatchNames().empty() || chain->HasStabilizer());
}

bool Utilities::IsStabilizerEffectApplied(const BE::Ref<BE::ITrackItem>& item) {
    auto chain = ChainOf(item);
    return chain && chain->HasStabilizer();
}

void Utilities::CancelStabilizerEffect(const BE::Ref<BE::ITrackItem>&) {
    // The model runs no stabiliser analysis in the background, so none is pending.
}

bool IsSoundScore(const BE::Ref<BE::IProjectItem>& projectItem) {
    if (!projectItem) return false;
    auto master = projectItem->GetMasterClip();
    return master && master->GetFlags().soundScore;
}

std::shared_ptr<Component> Component::Create(const BE::Ref<BE::ISequence>&,
                                             const BE::Ref<BE::ITimeRemapping>& remapping) {
    auto c = std::make_shared<Component>();
    c->mRemapping = remapping;
    return c;
}

BE::Ref<BE::IComponentParam> Component::GetParam(std::int32_t index) const {
    // Index 0 is the one valid index. Each successful call makes a new param, so two results are
    // different objects over the same remapping.
    if (index != 0 || !mRemapping) return {};
    return BE::Ref<BE::IComponentParam>(qelcore::classref::MakeRef<RemappingParam>(mRemapping).get());
}

}  // namespace Dravo
