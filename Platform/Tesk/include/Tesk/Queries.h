#pragma once
// Questions the guided edits ask the handler-support library.
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Tesk {

// The selected clip under the time when exactly one selected clip lies
// there (on any track); empty otherwise.
BE::Ref<BE::ITrackItem> GetSingleSelectedClipAtCTI(const BE::Ref<BE::ISequence>& sequence,
                                                   qelmediatypes::TickTime time);

// Whether the clip carries an effect the user added (a component of its
// chain that is not one of the intrinsic ones every clip has).
bool HasNonIntrinsicVisibleEffect(const BE::Ref<BE::ITrackItem>& item);

// Whether the sequence already has its player.
bool HasSharedPlayer(const BE::Ref<BE::ISequence>& sequence);

namespace ProjectItemHelpers {
// The item's master clip is a still image.
bool IsStillImage(const BE::Ref<BE::IProjectItem>& item);
}

}  // namespace Tesk
