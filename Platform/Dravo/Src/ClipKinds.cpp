/*
 * Tells special clips apart by three kinds of evidence: a boolean property on the master clip, the
 * master clip's flags, or the media's path and source. Track items and project items are first
 * resolved to their master clip, where the marks live. The property checks go through HasKind, and
 * Testing::SetClipKind writes the same keys, so both sides must keep using InternedKeyOf.
 */
#include "Dravo/ClipKinds.h"

#include "BE/IClip.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitleMetaData.h"
#include "ItemQueries.h"

namespace Dravo {

using Dravo::internal::VideoClips;

namespace {
// Each kind needs a key of its own, as one clip can carry several marks side by side.
const char* KeyOf(Testing::ClipKind kind) {
    switch (kind) {
        case Testing::ClipKind::kRichTitle: return "Dravo.ClipKind.RichTitle";
        case Testing::ClipKind::kTilecast: return "Dravo.ClipKind.Tilecast";
        case Testing::ClipKind::kEffectsMask: return "Dravo.ClipKind.EffectsMask";
        case Testing::ClipKind::kBlocking: return "Dravo.ClipKind.Blocking";
    }
    return "";
}

// The keys, interned once: the clip checks ask them of every item they look at.
const qelcore::utility::ImmutableString& InternedKeyOf(Testing::ClipKind kind) {
    // Function-local statics are built on the first call, and the language makes that safe across
    // threads. Later calls only pick a reference.
    static const qelcore::utility::ImmutableString richTitle(KeyOf(Testing::ClipKind::kRichTitle));
    static const qelcore::utility::ImmutableString tilecast(KeyOf(Testing::ClipKind::kTilecast));
    static const qelcore::utility::ImmutableString effectsMask(KeyOf(Testing::ClipKind::kEffectsMask));
    static const qelcore::utility::ImmutableString blocking(KeyOf(Testing::ClipKind::kBlocking));
    switch (kind) {
        case Testing::ClipKind::kRichTitle: return richTitle;
        case Testing::ClipKind::kTilecast: return tilecast;
        case Testing::ClipKind::kEffectsMask: return effectsMask;
        case Testing::ClipKind::kBlocking: return blocking;
    }
    return richTitle;
}

bool HasKind(BE::IMasterClip* clip, Testing::ClipKind kind) {
    auto* props = qelcore::classref::QueryInterfaceLent<BE::IProperties>(clip);
    if (!props) return false;
    BE::SerializeableValue value(false);
    // A property that was never set and one stored as false both mean the clip isn't of that kind.
    return props->GetValue(InternedKeyOf(kind), value) && value.GetBool();
}

bool HasKind(const Ref<BE::IMasterClip>& clip, Testing::ClipKind kind) { return HasKind(clip.get(), kind); }

}  // namespace

// Empty when no project is open, which callers must allow for.
Ref<BE::IProjectSettings> GetCurrentProjectSettings() {
    auto project = GetProject();
    return project ? project->GetSettings() : Ref<BE::IProjectSettings>();
}

bool RichTitles::IsRichTitlesMasterClip(const Ref<BE::IMasterClip>& clip) {
    return HasKind(clip, Dravo::Testing::ClipKind::kRichTitle);
}

bool RichTitles::IsRichTitlesTrackItem(const Ref<BE::ITrackItem>& item) {
    // Asked of every item a guided edit looks at: lent answers, no counts.
    const auto* clip = qelcore::classref::QueryInterfaceLent<BE::IClipTrackItem>(item.get());
    // Each step may come back empty, such as for an item that isn't a clip; the chain then ends in
    // an empty master clip and not in a null access.
    const auto child = clip ? clip->LendChildClip() : BE::Lent<BE::IChildClip>();
    const auto master = child ? child->LendMasterClip() : BE::Lent<BE::IMasterClip>();
    return HasKind(master.get(), Dravo::Testing::ClipKind::kRichTitle);
}

bool RichTitles::IsRichTitlesProjectItem(const Ref<BE::IProjectItem>& item) {
    return item && HasKind(item->GetMasterClip(), Dravo::Testing::ClipKind::kRichTitle);
}

bool MasterClipState::IsBlocking(const Ref<BE::IMasterClip>& clip) {
    return HasKind(clip, Dravo::Testing::ClipKind::kBlocking);
}

// Media without a file counts as synthetic unless its source is a title. A title made in memory
// also has an empty path, so the path alone would take it for synthetic media. Null media gives
// false.
bool Utilities::IsSyntheticMedia(const Ref<BE::IMedia>& media) {
    if (!media || !media->GetPath().empty()) return false;
    return !BE::Ref<BE::ITitleSource>{media->GetSource()};
}

bool Utilities::IsStill(const Ref<BE::IMasterClip>& clip) { return MasterClip::IsStill(clip); }

bool Tilecast::IsTilecastProjectItem(const Ref<BE::IProjectItem>& item) {
    return item && HasKind(item->GetMasterClip(), Testing::ClipKind::kTilecast);
}

// Read from the master clip's flags, not from a property, so SetClipKind has no part in it.
bool MTUtils::IsMTTrackProjectItem(const Ref<BE::IProjectItem>& item) {
    auto master = item ? item->GetMasterClip() : Ref<BE::IMasterClip>();
    return master && master->GetFlags().trimwiseResult;
}

bool EffectsMask::IsEffectsMaskMasterClip(const Ref<BE::IMasterClip>& clip) {
    return HasKind(clip, Testing::ClipKind::kEffectsMask);
}

// True exactly when the lookup below finds a clip under the mask, so the two can't disagree.
bool EffectsMask::IsEffectsMaskedSelection(const Ref<BE::ITrackItemSelection>& selection) {
    return static_cast<bool>(GetUnderlyingTrackItemForEffects(selection, BE::kMediaType_Video));
}

// Finds the clip that effects should go to when a mask and its clip are selected together. That
// takes exactly two video clips, both grouped, with just one of them a mask: a selection of mask
// and A gives A, in either order. Anything else gives an empty result.
Ref<BE::ITrackItem> EffectsMask::GetUnderlyingTrackItemForEffects(const Ref<BE::ITrackItemSelection>& selection,
                                                                  const BE::MediaType&) {
    const auto clips = VideoClips(selection);
    if (clips.size() != 2) return {};
    BE::Ref<BE::IClipTrackItem> first{clips[0]};
    BE::Ref<BE::IClipTrackItem> second{clips[1]};
    if (!first || !second || !first->IsGrouped() || !second->IsGrouped()) return {};
    const bool firstMask = HasKind(Tilecast::GetMasterClipFromTrackItem(clips[0]), Testing::ClipKind::kEffectsMask);
    const bool secondMask = HasKind(Tilecast::GetMasterClipFromTrackItem(clips[1]), Testing::ClipKind::kEffectsMask);
    // Equal answers mean two masks or none, and then neither clip can be called the one
    // underneath.
    if (firstMask == secondMask) return {};
    return firstMask ? clips[1] : clips[0];
}

bool SoundScoreUtils::IsScoreTrackItem(const Ref<BE::ITrackItem>& item) {
    auto master = Tilecast::GetMasterClipFromTrackItem(item);
    return master && master->GetFlags().soundScore;
}

// Looks at the items of all media types and stops at the first score. A selection that offers no
// item group counts as having none.
bool SoundScoreUtils::IsScorePresentInSelection(const Ref<BE::ITrackItemSelection>& selection) {
    BE::Ref<BE::ITrackItemGroup> group{selection};
    if (!group) return false;
    for (const auto& item : group->GetAllItems())
        if (IsScoreTrackItem(item)) return true;
    return false;
}

// Turning a kind off stores false and doesn't remove the property, which HasKind reads the same
// way. A clip without properties is left as it is.
void Testing::SetClipKind(const Ref<BE::IMasterClip>& clip, ClipKind kind, bool on) {
    if (BE::Ref<BE::IProperties> props{clip})
        props->SetValue(InternedKeyOf(kind), BE::SerializeableValue(on), false);
}

}  // namespace Dravo
