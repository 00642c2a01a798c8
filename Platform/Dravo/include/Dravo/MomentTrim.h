#pragma once
// Breaking a Trimwise (moment-trim) clip apart into the clips it was made of.
#include "BE/IAction.h"
#include "BE/ITrackItem.h"

namespace Dravo::MTUtils {

inline constexpr BE::ActionKind kAction_ExplodeMT = 44;

// Appends to the compound the action that puts, in place of the active
// sequence's Trimwise clip (with its linked clips), the parts of the clips
// it was made of that it shows; the caller runs the compound. False, with
// nothing appended, for any other item or without an active sequence.
bool BreakApartMTTrackItem(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<BE::ICompoundAction>& compound);

}  // namespace Dravo::MTUtils
