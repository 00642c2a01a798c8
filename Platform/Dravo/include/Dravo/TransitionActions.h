#pragma once
// Transition edits to gather in a compound action with others.
#include <optional>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Varn/EffectModules.h"

namespace Dravo::SequenceActions {

// The edit that applies the transition on the edit at editTime of the track
// (a zero duration takes the default of one second; an empty module the
// track's default transition). It refuses when QueryApplyTransition would.
// The flags are the caller's.
BE::Ref<BE::IAction> CreateApplyTransitionAction(const BE::Ref<BE::ISequence>& sequence,
                                                 const BE::Ref<BE::ITrack>& track,
                                                 const BE::Ref<Varn::ITransitionModule>& module,
                                                 qelmediatypes::TickTime editTime, qelmediatypes::TickTime duration,
                                                 float alignment, bool flag1, bool flag2);

// Where a transition sits and how: its track, the edit it is anchored on, its
// length and its alignment (0 it ends at the edit, 0.5 centred on it, 1 it
// starts there).
struct TransitionTiming {
    BE::Ref<BE::IClipTrack> track;
    qelmediatypes::TickTime edit;
    qelmediatypes::TickTime duration;
    float alignment = 0.5f;
};
// The timing of a transition of the sequence; nothing for any other item.
std::optional<TransitionTiming> GetTransitionTiming(const BE::Ref<BE::ISequence>& sequence,
                                                    const BE::Ref<BE::ITrackItem>& transition);
// The transition anchored on the track's edit at that time (empty when none).
BE::Ref<BE::ITrackItem> FindTransitionAtEdit(const BE::Ref<BE::IClipTrack>& track, qelmediatypes::TickTime edit);
// Gives the transition another length and alignment, its kind and settings
// kept, as one undo step "Transition Settings". False, with nothing changed,
// when the clips beside the edit leave no room for it or nothing changes;
// the transition is a new item afterwards (FindTransitionAtEdit finds it).
bool SetTransitionTiming(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& transition,
                         qelmediatypes::TickTime duration, float alignment);

}  // namespace Dravo::SequenceActions
