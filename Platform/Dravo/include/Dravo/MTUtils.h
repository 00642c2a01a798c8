#pragma once
// Breaking Trimwise results apart into the clips they are made of.
#include "BE/IAction.h"
#include "BE/ITrackItem.h"

namespace Dravo::MTUtils {

inline constexpr BE::ActionKind kAction_ExplodeMT = 44;

// Appends to the compound (it executes nothing) the edits that replace the
// Trimwise clip (and the clips linked with it) by copies of the clips of its
// nested sequence, from the clip's start on its tracks. False, with nothing
// appended, for an item that is no Trimwise clip in a sequence.
bool BreakApartMTTrackItem(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<BE::ICompoundAction>& compound);

}  // namespace Dravo::MTUtils
