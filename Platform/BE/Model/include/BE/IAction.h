#pragma once
// Actions, the executor and the undo history.
//
// Interface id choice: {EC17FE2F-5FA5-4FFB-8199-ACE0812B077E} is asked of a
// sequence as its executor and of a project as its undo history. One
// interface owns it: IExecutor, which therefore carries the undo-history
// queries too. Sequences and projects both answer it and share one history.
#include <cstdint>
#include <functional>

#include "BE/ModelTypes.h"

namespace BE {

// The kind of edit an action performs (the editing layer's action kinds).
using ActionKind = std::int32_t;

class IAction : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Carries the edit out. Runs only inside an executor, which records every
    // change; false (or an exception) makes the executor undo all of it.
    virtual bool Do() = 0;
};

extern const qelcore::utility::Guid kCompoundActionClassID;

class ICompoundAction : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual void AddAction(const Ref<IAction>& action) = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::size_t GetActionCount() const = 0;
};

// A new, empty compound action, made by the class factory.
Ref<ICompoundAction> NewCompoundAction();
// An action that runs fn when executed (inside the executor's transaction,
// so what fn changes is undone as part of the step); fn's answer is Do's.
Ref<IAction> NewFunctionAction(std::function<bool()> fn);

class IUndoStack : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::size_t GetUndoCount() const = 0;
    virtual std::size_t GetRedoCount() const = 0;
    // Name of the step the next undo (redo) would revert (repeat); empty when none.
    virtual PlatformString GetUndoName() const = 0;
    virtual PlatformString GetRedoName() const = 0;
    // Forgets every step; the project stays as it is.
    virtual void Reset() = 0;
};

class IExecutor : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Runs the action. With undoable, a step named undoName is pushed when the
    // action changed anything. False when the action refused; then nothing
    // has changed and nothing was pushed.
    virtual bool ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                               bool undoable) = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual Ref<IUndoStack> GetUndoStack() = 0;
};

}  // namespace BE
