#pragma once
// Transition edits to gather in a compound action with others.
#include "BE/IAction.h"
#include "BE/ISequence.h"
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

}  // namespace Dravo::SequenceActions
