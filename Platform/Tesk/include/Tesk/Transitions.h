#pragma once
// The user's default transitions.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Tesk {

// The default transition for the media type (video or audio) and its
// duration (one second); empty, with the duration untouched, for any other type.
BE::Ref<Varn::ITransitionModule> FindDefaultTransition(const BE::Ref<BE::ISequence>& sequence,
                                                       const BE::MediaType& type, qelmediatypes::TickTime* duration);

}  // namespace Tesk
