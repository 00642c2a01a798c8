#pragma once
// Selection queries over a sequence's own selection.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Dravo::SequenceUtils {

using BE::Ref;

// The selection holds at least one clip.
bool IsNonEmptyClipSelection(const Ref<BE::ISequence>& sequence);
// Exactly one clip is selected, or only the clips of one link group (a
// video clip with its audio). item receives the clip (the video one of a
// linked pair), group the link group. With videoOnly the clip must be video.
bool IsSingleClipSelection(const Ref<BE::ISequence>& sequence, Ref<BE::ITrackItem>* item,
                           Ref<BE::ITrackItemGroup>* group, bool videoOnly);
// A selected clip of that media type; still images do not count as video.
bool SelectionHasMediaType(const Ref<BE::ISequence>& sequence, const BE::MediaType& type);
bool SelectionHasStills(const Ref<BE::ISequence>& sequence);
// Broadcasts InfoSelectionChangedMessage on kStation_Info.
void NotifyInfoSelectionChanged(const Ref<BE::ISequence>& sequence, bool flag);

}  // namespace Dravo::SequenceUtils
