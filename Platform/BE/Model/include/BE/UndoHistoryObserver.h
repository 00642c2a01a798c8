#pragma once
// Lets the editing layer hear every change of a project's undo history (a
// step pushed, undone, redone, or the history reset), synchronously.
#include <functional>

#include "BE/IProject.h"

namespace BE {

using UndoHistoryObserver = std::function<void()>;

// Replaces the project's observer; an empty function removes it.
void SetUndoHistoryObserver(const Ref<IProject>& project, UndoHistoryObserver observer);

}  // namespace BE
