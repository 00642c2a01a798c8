#include "EditTransaction.h"

#include <algorithm>

#include "BE/IAction.h"
#include "Sequence.h"

namespace BE::Model {

ChangeIndex IndexChanges(const ChangeList& changes) {
    ChangeIndex index;
    for (const auto& c : changes) {
        auto [it, added] = index.try_emplace(c->Object(), c.get(), c.get());
        if (!added) it->second.second = c.get();
    }
    return index;
}

void EditTransaction::NoteSequence(Sequence* sequence) {
    if (std::find(mSequences.begin(), mSequences.end(), sequence) == mSequences.end()) mSequences.push_back(sequence);
}

void EditTransaction::RollBack() {
    for (auto it = mChanges.rbegin(); it != mChanges.rend(); ++it) (*it)->Undo();
    mChanges.clear();
}

bool RunAction(EditTransaction& txn, EditTransaction*& slot, IAction& action) {
    slot = &txn;
    bool ok = false;
    try {
        ok = action.Do();
        if (ok)
            for (auto* s : std::vector<Sequence*>(txn.GetSequences())) s->Normalize(txn);
    } catch (...) {
        slot = nullptr;
        txn.RollBack();
        throw;
    }
    slot = nullptr;
    if (!ok) txn.RollBack();
    return ok;
}

}  // namespace BE::Model
