/*
 * Routes commands through a tree of commanders. The current target is found by following mTarget
 * links down from the root; a command then climbs from there along mSuper until one ObeyCommand
 * returns true. Both kinds of link are raw pointers with back lists, mSubs and mTargetedBy, which
 * the setters and the destructor keep in step. A post runs at once on the UI thread or is queued
 * for the main thread, and leaves a record for tests.
 */
#include "Tuvex/Commander.h"

#include "Limits.h"
#include "Tuvex/Testing/PostedCommands.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "qelcore/testing/Recorder.h"
#include "qelcore/threads/MainThread.h"

namespace Tuvex {

using Testing::PostedCommandRecord;

namespace {
WeakRef<Commander> gRoot;

// Guards the fields of the records: a deferred post fills in its record when
// the loop runs it, while a test may be reading the list.
std::mutex& RecordLock() {
    static std::mutex m;
    return m;
}
using SharedRecord = std::shared_ptr<PostedCommandRecord>;
qelcore::testing::Recorder<SharedRecord>& PostedCommandRecords() {
    static qelcore::testing::Recorder<SharedRecord> r;
    return r;
}
// The list and a queued call share one record, so MarkRan can still fill it in after the list has
// been cleared. An immediate post counts as run from the start.
SharedRecord Record(CommandID id, bool deferred, bool handled) {
    auto record = std::make_shared<PostedCommandRecord>(PostedCommandRecord{id, deferred, handled, !deferred});
    PostedCommandRecords().Append(record);
    return record;
}
void MarkRan(const SharedRecord& record, bool handled) {
    std::lock_guard guard(RecordLock());
    record->handled = handled;
    record->ran = true;
}
}  // namespace

Commander::Commander(Commander* superCommander) { SetSuperCommander(superCommander); }

Commander::~Commander() {
    ExpireWeakReferences();
    for (Commander* sub : mSubs) sub->mSuper = nullptr;
    // Writes mTarget directly: SetTarget would erase from mTargetedBy while this loop walks it.
    for (Commander* c : mTargetedBy) c->mTarget = nullptr;
    SetTarget(nullptr);
    if (mSuper) {
        auto& subs = mSuper->mSubs;
        subs.erase(std::remove(subs.begin(), subs.end(), this), subs.end());
    }
}

void Commander::SetSuperCommander(Commander* superCommander) {
    if (superCommander == mSuper || superCommander == this) return;
    if (mSuper) {
        auto& subs = mSuper->mSubs;
        subs.erase(std::remove(subs.begin(), subs.end(), this), subs.end());
        // Keeps the old superior from pointing at a commander that is no longer below it.
        if (mSuper->mTarget == this) mSuper->SetTarget(nullptr);
    }
    mSuper = superCommander;
    if (mSuper) mSuper->mSubs.push_back(this);
}

void Commander::SetTarget(Commander* target) {
    // A commander targeting itself would make GetCurrentTarget go round in a circle.
    if (target == this) target = nullptr;
    if (target == mTarget) return;
    if (mTarget) {
        auto& by = mTarget->mTargetedBy;
        by.erase(std::remove(by.begin(), by.end(), this), by.end());
    }
    mTarget = target;
    if (mTarget) mTarget->mTargetedBy.push_back(this);
}

void Commander::SwitchTarget(Commander* newTarget) {
    Commander* old = GetCurrentTarget();
    if (old == newTarget) return;
    // Points each ancestor at its child on the path. With A above B above C, switching to C sets
    // B's target to C and A's to B.
    for (Commander* c = newTarget; c && c->mSuper; c = c->mSuper) c->mSuper->SetTarget(c);
    // Ends the chain here, so GetCurrentTarget stops at the new target rather than at an earlier
    // one below it. The links are settled before the duty calls.
    if (newTarget) newTarget->SetTarget(nullptr);
    if (old) old->NowOffDuty();
    if (newTarget) newTarget->NowOnDuty();
}

void Commander::SetRootCommander(Commander* root) { gRoot = root; }
Commander* Commander::GetRootCommander() { return gRoot.Get(); }

Commander* Commander::GetCurrentTarget() {
    Commander* c = gRoot.Get();
    // The depth bound guards against a target cycle made by mistake.
    for (int depth = 0; c && c->mTarget && depth < 256; ++depth) c = c->mTarget;
    return c;
}

bool Commander::Dispatch(const Command& command) {
    for (Commander* c = this; c; c = c->mSuper) {
        if (c->ObeyCommand(command)) return true;
    }
    return false;
}

bool Commander::PostCommand(const Command& command, bool deferred) {
    // Deferred posts may come from any thread; the loop runs them.
    if (!deferred) {
        internal::CheckUIThread(__func__);
        const bool handled = Dispatch(command);
        Record(command.GetID(), false, handled);
        return handled;
    }
    const SharedRecord record = Record(command.GetID(), true, false);
    qelcore::threads::AsyncCallFromMainThread([target = WeakRef<Commander>(this), command, record] {
        // The weak reference turns null if the commander dies first; the post is then marked run
        // but unhandled.
        const bool handled = target && target->Dispatch(command);
        MarkRan(record, handled);
    });
    // True here means queued, not handled.
    return true;
}

bool Commander::GetCommandStatus(int commandID, bool& enabled, bool& checked, MenuMark& mark,
                                 PlatformString& menuText) {
    for (Commander* c = this; c; c = c->mSuper) {
        if (c->FindCommandStatus(commandID, enabled, checked, mark, menuText)) return true;
    }
    return false;
}

bool PostCommand(const Command& command, bool deferred) {
    if (!deferred) {
        internal::CheckUIThread(__func__);
        Commander* target = Commander::GetCurrentTarget();
        if (!target) {
            // Recorded even without a target, so tests still see the post.
            Record(command.GetID(), false, false);
            return false;
        }
        return target->PostCommand(command, false);
    }
    // The target is looked up when the loop runs the command: the focus may
    // have moved by then.
    const SharedRecord record = Record(command.GetID(), true, false);
    qelcore::threads::AsyncCallFromMainThread([command, record] {
        Commander* target = Commander::GetCurrentTarget();
        bool handled = false;
        for (Commander* c = target; c && !handled; c = c->GetSuperCommander()) handled = c->ObeyCommand(command);
        MarkRan(record, handled);
    });
    return true;
}

namespace Testing {

std::vector<PostedCommandRecord> GetPostedCommands() {
    const std::vector<SharedRecord> records = PostedCommandRecords().Snapshot();
    // The snapshot copies pointers; the lock is for reading fields that MarkRan may be writing.
    std::lock_guard guard(RecordLock());
    std::vector<PostedCommandRecord> copies;
    copies.reserve(records.size());
    for (const SharedRecord& record : records) copies.push_back(*record);
    return copies;
}

void ClearPostedCommands() { PostedCommandRecords().Clear(); }

}  // namespace Testing

}  // namespace Tuvex
