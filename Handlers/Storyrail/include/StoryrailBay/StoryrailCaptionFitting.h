#pragma once
// Captions over clips that get shorter: the caption is cut to the clip's new
// end, or removed when less than a second of it would be left. The edits are
// only added to the caller's compound action, which the caller executes.
#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace StoryrailBay {

// Fits caption to clip's new duration: nothing unless clip start +
// duration lies before the clip's end (the image gets shorter).
void FitCaptionToImageDuration(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip,
                               const BE::Ref<BE::ITrackItem>& caption, qelmediatypes::TickTime duration,
                               const BE::Ref<BE::ICompoundAction>& compound);
// Fits caption to end at newEnd: removed when it starts at or after newEnd
// or less than a second before it; otherwise, when it reaches past newEnd,
// its fades go and its end comes back to newEnd.
void FitCaptionToEnd(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& caption,
                     qelmediatypes::TickTime newEnd, const BE::Ref<BE::ICompoundAction>& compound);
// Moves the caption's end back by amount (as far as the editing layer allows).
void TrimCaptionEnd(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& caption,
                    qelmediatypes::TickTime amount, const BE::Ref<BE::ICompoundAction>& compound);

}  // namespace StoryrailBay
