#pragma once
// Effects of clips in a sequence: filters and presets appended, effects
// cleared, the intrinsic components added.
#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Varn/EffectModules.h"

namespace Dravo::SequenceActions {

inline constexpr BE::ActionKind kAction_AppendTrackItemFilter = 46;
inline constexpr BE::ActionKind kAction_ClearTrackItemEffects = 47;

// Answers of the append queries (0 when the append may go ahead).
inline constexpr std::int32_t kAppend_OK = 0;
inline constexpr std::int32_t kAppend_NoClip = -1;
inline constexpr std::int32_t kAppend_WrongMediaType = -2;
inline constexpr std::int32_t kAppend_Locked = -3;

// Whether the module may be appended to the clip of the track at time.
std::int32_t QueryAppendTrackItemFilter(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IClipTrack>& track,
                                        const BE::Ref<Varn::IFilterModule>& module, qelmediatypes::TickTime time);
// Appends the module to the clip of the track at time as one undo step
// "Apply Effect"; the query's answer when it may not.
std::int32_t AppendTrackItemFilter(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IClipTrack>& track,
                                   const BE::Ref<Varn::IFilterModule>& module, qelmediatypes::TickTime time);
// The edit that appends the module to the item; empty for an item without effects.
BE::Ref<BE::IAction> CreateAppendTrackItemFilterAction(const BE::Ref<BE::ISequence>& sequence,
                                                       const BE::Ref<BE::ITrackItem>& item,
                                                       const BE::Ref<Varn::IFilterModule>& module);

std::int32_t QueryAppendTrackItemFilterPreset(const BE::Ref<BE::ISequence>& sequence,
                                              const BE::Ref<BE::IClipTrack>& track,
                                              const BE::Ref<BE::IFilterPreset>& preset, qelmediatypes::TickTime time);
// The edit that applies the preset to the clip of the track at time; status
// receives the query's answer, and the result is empty unless it is 0.
BE::Ref<BE::IAction> CreateAppendTrackItemFilterPresetAction(const BE::Ref<BE::ISequence>& sequence,
                                                             const BE::Ref<BE::IClipTrack>& track,
                                                             const BE::Ref<BE::IFilterPreset>& preset,
                                                             qelmediatypes::TickTime time, std::int32_t& status);
// The edit that applies the preset to the item; empty for an item without effects.
BE::Ref<BE::IAction> CreateAppendTrackItemPresetAction(const BE::Ref<BE::ISequence>& sequence,
                                                       const BE::Ref<BE::ITrackItem>& item,
                                                       const BE::Ref<BE::IFilterPreset>& preset);

// Removes the filters of the selected clips of the chosen media types as
// one undo step "Delete Effects" (the intrinsic components stay). False
// when no selected clip carried any. The other flags are the caller's.
bool ClearTrackItemEffects(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemGroup>& selection,
                           bool flag1, bool flag2, bool video, bool audio, bool flag3, bool flag4);

// Gives the selected clips the intrinsic components they lack, at once and
// without an undo step (new clips get them before they are inserted).
void AddIntrinsicFilters(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection);

}  // namespace Dravo::SequenceActions
