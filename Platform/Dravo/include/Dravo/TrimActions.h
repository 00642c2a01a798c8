#pragma once
// Trims, gap removal and the removal form the storyboard calls.
#include "BE/IAction.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Dravo::SequenceActions {

using BE::Ref;
using qelmediatypes::TickTime;

// Kinds of the steps below (the other kinds are in SequenceActions.h).
inline constexpr BE::ActionKind kAction_TrimItems = 41;
inline constexpr BE::ActionKind kAction_SetEnd = 42;
inline constexpr BE::ActionKind kAction_ClipSpeed = 43;

// Moves the start of the selected clips by headDelta and their end by
// tailDelta (see ISequenceEditor::GetAllowedTrim for the limits). Given a
// compound, the trim is only appended to it (the caller runs it) and true
// is returned; otherwise it runs as one undo step "Trim". The flags are the
// caller's.
bool TrimItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, TickTime headDelta,
               TickTime tailDelta, bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6,
               const Ref<BE::ICompoundAction>& compound);

// An empty stretch between two clips can be closed: a gap item (type 0) of
// one of the sequence's unlocked tracks with a clip after it.
bool CanRippleDeleteEmptyItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& gap);
// Closes the gap as one undo step "Delete and Close Gap": everything from
// its end moves back by its length on its track and on every other unlocked
// track that has nothing in that stretch. False, with nothing changed, when
// it cannot be closed.
bool RippleDeleteEmptyItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& gap);

// Removes the selected items as one undo step (closing the gaps with
// ripple). alignToFrames, the flag and the project are the caller's.
bool RemoveItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, bool ripple,
                 bool alignToFrames, bool flag, const Ref<BE::IProject>& project);

}  // namespace Dravo::SequenceActions
