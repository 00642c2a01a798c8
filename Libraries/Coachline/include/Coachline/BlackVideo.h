#pragma once
// Whether the user has selected the black video the title and glass-pane
// edits work with: one clip the editor generated (no file behind it, not a
// title) on the 'Video 2' track, alone or together with its effects mask.
#include "BE/ISequence.h"

namespace GEW {

// Asked of the sequence a selection message names (or of the active one):
// only the active sequence's selection can fit. Without an active sequence
// the broken contract is reported and nothing fits. A selected item missing
// its clip, master clip or media does not fit.
bool IsBlackVideoSelected(const BE::Ref<BE::ISequence>& sequence);

}  // namespace GEW
