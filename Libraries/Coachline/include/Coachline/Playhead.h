#pragma once
// Where the media steps put the active sequence's playhead: behind the
// content before media comes in (so it lands last), and into the middle of
// an item the user just dropped.
#include "BE/ITrackItem.h"

namespace GEW {

// The playhead behind every clip of the unlocked tracks: at zero on an
// empty sequence, never moved back from a later position. Without an active
// sequence or player it stays.
void PlayheadPastContent();
// The playhead to the middle of the item; without a player or item it stays.
// Safe for items that end near the end of the time range.
void PlayheadToMiddleOf(const BE::Ref<BE::ITrackItem>& item);

}  // namespace GEW
