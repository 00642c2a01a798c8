#pragma once
// The editing layer: the active project and sequence, and the execution of
// actions (one undo step each, or none).
#include "BE/IAction.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"

namespace Dravo {

// Empty when no project (sequence) is active.
BE::Ref<BE::IProject> GetProject();
BE::Ref<BE::ISequence> GetActiveSequence();

// Makes the project the active one (closing the active sequence of another
// project); its undo history then broadcasts UndoStackChangedMessage.
// An empty reference closes the project.
void SetProject(const BE::Ref<BE::IProject>& project);
// Makes the sequence active: SequenceClosedMessage for the old one, then
// SequenceOpenedMessage for the new one, by which time GetActiveSequence()
// already answers it. Nothing happens when it is already active.
void SetActiveSequence(const BE::Ref<BE::ISequence>& sequence);

// One undo step named undoName (already localised). False when the action
// refused; nothing changed then and no step was pushed.
bool ExecuteAction(const BE::Ref<BE::IExecutor>& executor, const BE::Ref<BE::IAction>& action,
                   BE::ActionKind kind, const qelcore::utility::PlatformString& undoName);
// The editing layer's action kinds it names by text, and their numbers.
inline constexpr char16_t kActionKindName_ComponentParamSetValue[] = u"Dravo.ComponentParam.SetValue";
inline constexpr BE::ActionKind kAction_ComponentParamSetValue = 49;
// As above with the kind by name; a name the layer does not know is kind 0.
bool ExecuteAction(const BE::Ref<BE::IExecutor>& executor, const BE::Ref<BE::IAction>& action,
                   const qelcore::utility::PlatformString& kindName, const qelcore::utility::PlatformString& undoName);
// Runs the action without an undo step; the project is marked changed. The
// flag is the caller's and does not change what happens.
bool ExecuteActionWithoutUndo(const BE::Ref<BE::IExecutor>& executor, const BE::Ref<BE::IAction>& action,
                              bool flag);

// Undo and redo on the active project's history.
bool Undo();
bool Redo();

}  // namespace Dravo
