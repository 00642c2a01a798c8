#pragma once
// Export Merged: the clip (with its linked clips) keeps only its marked
// sections, which close up in its place, back to back, and later clips
// follow. One undo step, "Trim".
#include <span>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "MomentTrimBay/SceneModel.h"

namespace MomentTrimBay {

// False when nothing changed: no sequence or clip, no section, a section
// outside the clip, or the sequence editor refused.
bool ExportMerged(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip,
                  std::span<const Section> sections);

}  // namespace MomentTrimBay
