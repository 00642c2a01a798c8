/*
 * Builds transition actions and reads, finds and re-times transitions that are already on a track.
 * CreateApplyTransitionAction only hands back an action for the caller to run, while
 * SetTransitionTiming carries its change out through ExecuteAction. Re-timing starts from
 * GetTransitionTiming, which supplies the track and the edit time that the new action needs.
 */
#include "Dravo/TransitionActions.h"

#include <cmath>

#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::SequenceActions {

// Nothing is applied here. The result is empty when the sequence offers no editor or the track is
// null, and the two unnamed flags have no effect.
BE::Ref<BE::IAction> CreateApplyTransitionAction(const BE::Ref<BE::ISequence>& sequence,
                                                 const BE::Ref<BE::ITrack>& track,
                                                 const BE::Ref<Varn::ITransitionModule>& module,
                                                 qelmediatypes::TickTime editTime, qelmediatypes::TickTime duration,
                                                 float alignment, bool, bool) {
    BE::Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || !track) return {};
    auto transition = module ? module : Varn::GetDefaultTransitionModule(track->GetMediaType());
    // Zero or a negative duration means one second, so a caller with no length in mind can pass
    // zero.
    const auto length = duration > qelmediatypes::kTime_Zero ? duration : qelmediatypes::kTime_OneSecond;
    return editor->CreateApplyTransitionAction(BE::Ref<BE::IClipTrack>{track}, transition, editTime, length, alignment);
}

// Gives a complete timing or nullopt, never a partly filled one. The item's media type and track
// index lead back to its track, and a missing group or track ends the lookup.
std::optional<TransitionTiming> GetTransitionTiming(const BE::Ref<BE::ISequence>& sequence,
                                                    const BE::Ref<BE::ITrackItem>& transition) {
    const BE::Ref<BE::ITransitionTrackItem> details{transition};
    if (!sequence || !details || transition->GetType() != BE::kTrackItemType_Transition) return std::nullopt;
    const auto group = sequence->GetTrackGroup(transition->GetMediaType());
    const auto track = group ? group->GetTrack(transition->GetTrackIndex()) : BE::Ref<BE::IClipTrack>();
    if (!track) return std::nullopt;
    return TransitionTiming{track, details->GetEditTime(), transition->GetDuration(), details->GetAlignment()};
}

// Matches the edit time to the exact tick, not the item's start, and returns the first hit in list
// order.
BE::Ref<BE::ITrackItem> FindTransitionAtEdit(const BE::Ref<BE::IClipTrack>& track, qelmediatypes::TickTime edit) {
    if (!track) return {};
    for (const auto& item : track->GetTrackItems(BE::kListTransitions, false))
        if (const BE::Ref<BE::ITransitionTrackItem> t{item};
            t && item->GetType() == BE::kTrackItemType_Transition && t->GetEditTime() == edit)
            return item;
    return {};
}

// False covers a refused change and a change that would alter nothing, so callers cannot tell the
// two apart.
bool SetTransitionTiming(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& transition,
                         qelmediatypes::TickTime duration, float alignment) {
    const auto timing = GetTransitionTiming(sequence, transition);
    const BE::Ref<BE::ITransitionTrackItem> details{transition};
    if (!timing || !details || duration <= qelmediatypes::kTime_Zero) return false;
    // Alignment is compared with a tolerance because it is a float: going from 0.5 to 0.5000001 at
    // the same duration counts as no change and runs no action.
    if (duration == timing->duration && std::abs(alignment - timing->alignment) < 1e-6f) return false;
    BE::Ref<BE::ISequenceEditor> editor{sequence};
    // The editor is asked before the action is built, so a timing it does not accept leaves the
    // sequence as it was.
    if (!editor || editor->QueryApplyTransition(timing->track, timing->edit, duration, alignment) != BE::kTransition_OK)
        return false;
    // Put on again over itself: the same kind with its settings (a wipe's
    // image), the new timing.
    const auto action =
        editor->CreateApplyTransitionAction(timing->track, details->GetModule(), timing->edit, duration, alignment);
    return ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, action, kAction_ApplyTransition,
                         qelcore::config::Localizer::Get()->Localize(
                             "$$$/Dravo/TransitionSettingsActionName=Transition Settings"));
}

}  // namespace Dravo::SequenceActions
