#pragma once
// Lets the editing layer hear every change of a project's undo history (a
// step pushed, undone, redone, or the history reset), synchronously.
#include <functional>

#include "BE/IAction.h"
#include "BE/IProject.h"

namespace BE {

using UndoHistoryObserver = std::function<void()>;

// Replaces the project's observer; an empty function removes it.
void SetUndoHistoryObserver(const Ref<IProject>& project, UndoHistoryObserver observer);

// Takes the last step back when it is of that kind and, once undone,
// undid answers true: the step is then forgotten (it cannot be redone).
// False, with nothing changed, otherwise.
bool DiscardLastStep(const Ref<IProject>& project, ActionKind kind, const std::function<bool()>& undid);

}  // namespace BE
