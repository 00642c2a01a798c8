#pragma once
// A member of the command chain. Commands walk from a commander up through its
// super-commanders until one obeys; each commander may name one of its
// sub-commanders as its target (the focus path from the root down).
#include <memory>
#include <vector>

#include "Tuvex/CommandHandler.h"
#include "Tuvex/WeakRef.h"

namespace Tuvex {

class Commander : public CommandHandler, public virtual WeakReferenceable {
public:
    explicit Commander(Commander* superCommander = nullptr);
    ~Commander() override;
    Commander(const Commander&) = delete;
    Commander& operator=(const Commander&) = delete;

    void SetSuperCommander(Commander* superCommander);
    Commander* GetSuperCommander() const { return mSuper; }

    // Names the sub-commander that gets commands first (null clears).
    void SetTarget(Commander* target);
    Commander* GetTarget() const { return mTarget; }
    // Makes newTarget the focus: every commander on its super chain targets
    // the next one down. The old focus is told NowOffDuty, the new NowOnDuty.
    static void SwitchTarget(Commander* newTarget);

    // The root of the application's chain (the main window or the manager);
    // Tuvex::PostCommand starts at its deepest target.
    static void SetRootCommander(Commander* root);
    static Commander* GetRootCommander();
    // The deepest target below the root, the root itself, or null.
    static Commander* GetCurrentTarget();

    // Offers the command to this commander and up the chain. Not deferred:
    // runs now and returns whether someone obeyed. Deferred: queued for the UI
    // loop (dropped if this commander is gone by then) and returns true.
    bool PostCommand(const Command& command, bool deferred = false);
    // Asks this commander and up the chain for the status of a command.
    bool GetCommandStatus(int commandID, bool& enabled, bool& checked, MenuMark& mark, PlatformString& menuText);

    virtual void NowOnDuty() {}
    virtual void NowOffDuty() {}

private:
    bool Dispatch(const Command& command);

    Commander* mSuper = nullptr;
    Commander* mTarget = nullptr;
    std::vector<Commander*> mSubs;
    std::vector<Commander*> mTargetedBy;  // commanders whose target is this one
};

// Posts a command at the current target of the application's chain. Not
// deferred: dispatched now, returns whether it was obeyed. Deferred: queued
// for the UI loop, returns true.
bool PostCommand(const Command& command, bool deferred);

}  // namespace Tuvex
