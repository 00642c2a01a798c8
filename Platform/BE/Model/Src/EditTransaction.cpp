#include "EditTransaction.h"

#include <algorithm>

#include "Project.h"

namespace BE::Model {

void EditTransaction::NoteSequence(Sequence* sequence) {
    if (std::find(mSequences.begin(), mSequences.end(), sequence) == mSequences.end()) mSequences.push_back(sequence);
}

void EditTransaction::RollBack() {
    for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) (*it)->RestoreBefore();
    mEntries.clear();
    mTouched.clear();
    BumpRevision();
}

void EditTransaction::CaptureAfter() {
    for (auto& e : mEntries) e->CaptureAfter();
}

void EditTransaction::BumpRevision() { mProject.BumpRevision(); }

}  // namespace BE::Model
