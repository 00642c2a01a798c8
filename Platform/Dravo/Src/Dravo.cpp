/*
 * Holds the active project and sequence and passes edits to an executor. Changing either one goes
 * through its setter, which keeps the undo observer on the active project and broadcasts when a
 * sequence closes or opens. Undoable edits pass through the first ExecuteAction, where a test can
 * arm a failure and read back the last kind. Undo and Redo act on the active project and answer
 * false without one.
 */
#include "Dravo/Dravo.h"

#include <optional>
#include <stdexcept>

#include "BE/UndoHistoryObserver.h"
#include "Dravo/Testing/ExecuteFailure.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Dravo/UndoHistoryTrace.h"
#include "qelcore/messaging/Messaging.h"

namespace Dravo {

namespace {
// The editing layer's one active project and sequence (UI thread only).
struct ActiveState {
    BE::Ref<BE::IProject> project;
    BE::Ref<BE::ISequence> sequence;
};

ActiveState& Active() {
    static ActiveState state;
    return state;
}

// The failure a test armed for the next execution (UI thread only).
std::optional<std::string>& ArmedExecuteFailure() {
    static std::optional<std::string> what;
    return what;
}

// The kind of the last undoable execution, for tests (UI thread only).
std::optional<BE::ActionKind>& LastExecutedKind() {
    static std::optional<BE::ActionKind> kind;
    return kind;
}

// The observer is set on the active project only, which it reads back
// rather than holding it (the project holds its observer).
void BroadcastUndoChanged() {
    // The history is traced before the broadcast, so the trace is done by the time listeners
    // react.
    TraceUndoHistory(GetProject());
    qelcore::messaging::BroadcastMessage(GetUndoStation(), UndoStackChangedMessage());
}
}  // namespace

BE::Ref<BE::IProject> GetProject() { return Active().project; }
BE::Ref<BE::ISequence> GetActiveSequence() { return Active().sequence; }

void SetProject(const BE::Ref<BE::IProject>& project) {
    auto& a = Active();
    // Setting the same project again does nothing, so its sequence stays open and its observer
    // stays in place.
    if (a.project.IsSameObject(project)) return;
    // The sequence is closed while the old project is still active, so listeners to the close
    // message can still reach that project.
    if (a.sequence) SetActiveSequence({});
    // The old project must lose its observer before the switch, or its later changes would be
    // reported as those of the new project.
    if (a.project) BE::SetUndoHistoryObserver(a.project, {});
    a.project = project;
    if (project) BE::SetUndoHistoryObserver(project, BroadcastUndoChanged);
}

void SetActiveSequence(const BE::Ref<BE::ISequence>& sequence) {
    auto& a = Active();
    if (a.sequence.IsSameObject(sequence)) return;
    if (BE::Ref<BE::ISequence> old = std::move(a.sequence)) {
        // The active sequence is already empty when the close message goes out, while the local
        // reference keeps the old one alive for the listeners.
        a.sequence.Reset();
        qelcore::messaging::BroadcastMessage(GetSequenceActivationStation(), SequenceClosedMessage(old));
    }
    if (!sequence) return;
    // Stored before the broadcast, so a listener that asks for the active sequence gets the new
    // one.
    a.sequence = sequence;
    qelcore::messaging::BroadcastMessage(GetSequenceActivationStation(), SequenceOpenedMessage(sequence, false));
}

bool ExecuteAction(const BE::Ref<BE::IExecutor>& executor, const BE::Ref<BE::IAction>& action, BE::ActionKind kind,
                   const qelcore::utility::PlatformString& undoName) {
    if (auto& armed = ArmedExecuteFailure()) {
        const std::string what = std::move(*armed);
        // The failure is cleared before the throw, so it strikes once and the next execution runs
        // normally.
        armed.reset();
        throw std::runtime_error(what);
    }
    // The kind is recorded before the executor runs, so it is kept even when the execution returns
    // false. The executor must not be null.
    LastExecutedKind() = kind;
    return executor->ExecuteAction(action, kind, undoName, true);
}

bool ExecuteAction(const BE::Ref<BE::IExecutor>& executor, const BE::Ref<BE::IAction>& action,
                   const qelcore::utility::PlatformString& kindName, const qelcore::utility::PlatformString& undoName) {
    // One kind name is mapped to its number; other names run as kind 0 and are still undoable.
    const BE::ActionKind kind = kindName == kActionKindName_ComponentParamSetValue ? kAction_ComponentParamSetValue : 0;
    return ExecuteAction(executor, action, kind, undoName);
}

bool ExecuteActionWithoutUndo(const BE::Ref<BE::IExecutor>& executor, const BE::Ref<BE::IAction>& action,
                              bool /*flag*/) {
    // This path skips the armed failure and leaves the last recorded kind as it was.
    return executor->ExecuteAction(action, 0, {}, false);
}

bool Undo() {
    BE::Ref<BE::IExecutor> e{GetProject()};
    return e && e->Undo();
}

bool Redo() {
    BE::Ref<BE::IExecutor> e{GetProject()};
    return e && e->Redo();
}

namespace Testing {
void ThrowOnNextExecute(std::string what) { ArmedExecuteFailure() = std::move(what); }
void ClearExecuteFailure() { ArmedExecuteFailure().reset(); }
std::optional<BE::ActionKind> GetLastExecutedKind() { return LastExecutedKind(); }
}  // namespace Testing

}  // namespace Dravo
