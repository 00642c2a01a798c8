/*
 * Runs an action as one all-or-nothing edit. RunAction opens the transaction in the caller's slot,
 * lets the action record its changes, normalizes the sequences noted, then checks for refusal and
 * the time limits. A failure or an exception on the way undoes the records.
 */
#include "EditTransaction.h"

#include <algorithm>

#include "BE/IAction.h"
#include "Sequence.h"

#ifdef CW_MODEL_CHECKS
#include "BE/Testing/ModelTesting.h"
#include "qelcore/debug/Debug.h"
#endif

namespace BE::Model {

ChangeIndex IndexChanges(const ChangeList& changes) {
    ChangeIndex index;
    for (const auto& c : changes) {
        // Records A1, B1, A2 give A the pair (A1, A2) and B the pair (B1, B1).
        auto [it, added] = index.try_emplace(c->Object(), c.get(), c.get());
        if (!added) it->second.second = c.get();
    }
    return index;
}

void EditTransaction::NoteSequence(Sequence* sequence) {
    if (std::find(mSequences.begin(), mSequences.end(), sequence) == mSequences.end()) mSequences.push_back(sequence);
}

void EditTransaction::RollBack() {
    // Newest first: a value that went 1, 2, 3 returns to 2, then to 1.
    for (auto it = mChanges.rbegin(); it != mChanges.rend(); ++it) (*it)->Undo();
    mChanges.clear();
    NoteModelChange();
}

#ifdef CW_MODEL_CHECKS
namespace {
// The test build checks the model after every action and reports what broke.
void CheckAfterAction(const EditTransaction& txn) {
    for (auto* s : txn.GetSequences()) {
        const auto errors = Testing::CheckInvariants(Ref<ISequence>(s));
        if (!errors.empty())
            qelcore::debug::BreakAfterAssertDialog(("model invariant: " + errors.front()).c_str(), __FILE__, __func__);
    }
}
}  // namespace
#endif

bool RunAction(EditTransaction& txn, EditTransaction*& slot, IAction& action) {
    slot = &txn;
    bool ok = false;
    try {
        ok = action.Do();
        // Loops over a copy, since Normalize is given txn and may note further sequences.
        if (ok)
            for (auto* s : std::vector<Sequence*>(txn.GetSequences())) s->Normalize(txn);
        // Nothing may start before zero or reach the end of time (where
        // times saturate and clips would lose their length).
        ok = ok && !txn.IsRefused();
        for (auto* s : txn.GetSequences()) ok = ok && s->IsWithinTimeLimits();
#ifdef CW_MODEL_CHECKS
        if (ok) CheckAfterAction(txn);
#endif
    } catch (...) {
        // Closed before the rollback, so the undos run with no transaction in the slot.
        slot = nullptr;
        txn.RollBack();
        throw;
    }
    slot = nullptr;
    if (!ok) txn.RollBack();
    return ok;
}

}  // namespace BE::Model
