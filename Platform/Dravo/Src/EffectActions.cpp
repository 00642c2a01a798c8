/*
 * Adds effects and presets to track items and clears them again. The append calls share
 * QueryTarget, which finds the clip at a time on a track or says why it cannot be used, so a query
 * and the matching append refuse for the same reasons. The actions themselves come from the item's
 * component chain. AppendTrackItemFilter and ClearTrackItemEffects execute their actions, while
 * the Create functions leave that to the caller.
 */
#include "Dravo/EffectActions.h"

#include "BE/IClip.h"
#include "Dravo/Dravo.h"
#include "Dravo/SharedPlayer.h"
#include "ItemQueries.h"
#include "Varn/MatchNames.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::SequenceActions {

using Dravo::internal::ChainOf;

using BE::Ref;
using qelmediatypes::TickTime;

namespace {
// The clip of the track at time, or why there is none to append to.
std::int32_t QueryTarget(const Ref<BE::IClipTrack>& track, const BE::MediaType& type, TickTime time,
                         Ref<BE::ITrackItem>* clip) {
    if (!track) return kAppend_NoClip;
    auto item = track->GetTrackItem(BE::kTrackItemType_Clip, time);
    if (!item) return kAppend_NoClip;
    // The media type is tested before the lock, so an audio effect aimed at a video clip on a
    // locked track reports the wrong media type, not the lock.
    if (item->GetMediaType() != type) return kAppend_WrongMediaType;
    if (Ref<BE::ITrack> { track } -> IsLocked()) return kAppend_Locked;
    // The clip is written on success alone; queries pass null because they need just the answer.
    if (clip) *clip = item;
    return kAppend_OK;
}

std::vector<Ref<BE::ITrackItem>> ClipsOf(const Ref<BE::ITrackItemGroup>& group) {
    std::vector<Ref<BE::ITrackItem>> out;
    if (!group) return out;
    // Transitions and other items that are not clips are left out, and a null group gives an empty
    // list.
    for (const auto& item : group->GetAllItems())
        if (item->GetType() == BE::kTrackItemType_Clip) out.push_back(item);
    return out;
}
}  // namespace

std::int32_t QueryAppendTrackItemFilter(const Ref<BE::ISequence>&, const Ref<BE::IClipTrack>& track,
                                        const Ref<Varn::IFilterModule>& module, TickTime time) {
    if (!module) return kAppend_WrongMediaType;
    return QueryTarget(track, module->GetMediaType(), time, nullptr);
}

std::int32_t AppendTrackItemFilter(const Ref<BE::ISequence>& sequence, const Ref<BE::IClipTrack>& track,
                                   const Ref<Varn::IFilterModule>& module, TickTime time) {
    Ref<BE::ITrackItem> clip;
    if (!module) return kAppend_WrongMediaType;
    // A non-zero answer is a refusal and is passed straight back, which relies on kAppend_OK being
    // zero.
    if (const auto answer = QueryTarget(track, module->GetMediaType(), time, &clip)) return answer;
    auto action = CreateAppendTrackItemFilterAction(sequence, clip, module);
    // A clip without a chain gives no action, and the test for it keeps a null action from being
    // executed.
    const bool done =
        action &&
        ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_AppendTrackItemFilter,
                      qelcore::config::Localizer::Get()->Localize("$$$/Dravo/DravoApplyFilterActionName=Apply Effect"));
    // Noise reduction plays smoothly only once rendered: the sequence's
    // player lets its views say so.
    if (done && module->GetMatchName() == Varn::kMatchnameReduceNoise)
        if (const auto player = GetSharedPlayer(sequence)) player->NoiseReductionAdded();
    // A missing action or a failed execution is also reported as kAppend_NoClip, so that code does
    // not always mean an empty spot on the track.
    return done ? kAppend_OK : kAppend_NoClip;
}

Ref<BE::IAction> CreateAppendTrackItemFilterAction(const Ref<BE::ISequence>&, const Ref<BE::ITrackItem>& item,
                                                   const Ref<Varn::IFilterModule>& module) {
    auto chain = ChainOf(item);
    // An empty result means that the item has no component chain. The caller must check for it.
    return chain ? chain->CreateAppendFilterAction(module) : Ref<BE::IAction>();
}

std::int32_t QueryAppendTrackItemFilterPreset(const Ref<BE::ISequence>&, const Ref<BE::IClipTrack>& track,
                                              const Ref<BE::IFilterPreset>& preset, TickTime time) {
    if (!preset) return kAppend_WrongMediaType;
    return QueryTarget(track, preset->GetMediaType(), time, nullptr);
}

Ref<BE::IAction> CreateAppendTrackItemFilterPresetAction(const Ref<BE::ISequence>& sequence,
                                                         const Ref<BE::IClipTrack>& track,
                                                         const Ref<BE::IFilterPreset>& preset, TickTime time,
                                                         std::int32_t& status) {
    Ref<BE::ITrackItem> clip;
    // A null preset has no media type to compare, so it is reported as the wrong type without
    // looking at the track.
    status = preset ? QueryTarget(track, preset->GetMediaType(), time, &clip) : kAppend_WrongMediaType;
    // The status covers the target alone: it can be kAppend_OK while the action is empty because
    // the clip has no chain. Callers need to test both.
    return status == kAppend_OK ? CreateAppendTrackItemPresetAction(sequence, clip, preset) : Ref<BE::IAction>();
}

Ref<BE::IAction> CreateAppendTrackItemPresetAction(const Ref<BE::ISequence>&, const Ref<BE::ITrackItem>& item,
                                                   const Ref<BE::IFilterPreset>& preset) {
    auto chain = ChainOf(item);
    return chain ? chain->CreateApplyPresetAction(preset) : Ref<BE::IAction>();
}

bool ClearTrackItemEffects(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemGroup>& selection, bool, bool,
                           bool video, bool audio, bool, bool) {
    Ref<BE::ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(BE::kCompoundActionClassID)};
    for (const auto& item : ClipsOf(selection)) {
        // Video and audio clips are chosen by separate flags: with video true and audio false, a
        // linked pair in the selection loses the effects of its video part alone.
        const bool wanted = (video && item->GetMediaType() == BE::kMediaType_Video) ||
                            (audio && item->GetMediaType() == BE::kMediaType_Audio);
        auto chain = ChainOf(item);
        // Clips with no named effects add nothing, so the compound holds real work only.
        if (wanted && chain && !chain->GetEffectMatchNames().empty())
            compound->AddAction(chain->CreateClearEffectsAction());
    }
    // Nothing to clear returns false before anything is executed, so no empty undo step is asked
    // for.
    if (compound->IsEmpty()) return false;
    return ExecuteAction(
        Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound}, kAction_ClearTrackItemEffects,
        qelcore::config::Localizer::Get()->Localize("$$$/Dravo/DravoClearEffectsActionName=Delete Effects"));
}

void AddIntrinsicFilters(const Ref<BE::ISequence>&, const Ref<BE::ITrackItemSelection>& selection) {
    // The components are added directly on each chain, not through ExecuteAction, so no undo step
    // is asked for here.
    for (const auto& item : ClipsOf(Ref<BE::ITrackItemGroup>{selection}))
        if (auto chain = ChainOf(item)) chain->AddIntrinsicComponents();
}

}  // namespace Dravo::SequenceActions
