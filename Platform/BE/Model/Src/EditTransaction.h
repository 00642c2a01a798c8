#pragma once
// Records, for every model object an edit touches, its state before and
// after, so undo and redo write those states back into the same objects.
#include <memory>
#include <unordered_set>
#include <vector>

#include "BE/ModelTypes.h"

namespace BE::Model {

class Project;
class Sequence;

class UndoEntry {
public:
    virtual ~UndoEntry() = default;
    virtual void CaptureAfter() = 0;
    virtual void RestoreBefore() = 0;
    virtual void RestoreAfter() = 0;
};

// T offers a copyable State with CaptureState() and RestoreState(const State&).
template <class T>
class UndoEntryT final : public UndoEntry {
public:
    explicit UndoEntryT(T* object) : mObject(object), mBefore(object->CaptureState()), mAfter(mBefore) {}
    void CaptureAfter() override { mAfter = mObject->CaptureState(); }
    void RestoreBefore() override { mObject->RestoreState(mBefore); }
    void RestoreAfter() override { mObject->RestoreState(mAfter); }

private:
    Ref<T> mObject;
    typename T::State mBefore;
    typename T::State mAfter;
};

class EditTransaction {
public:
    explicit EditTransaction(Project& project) : mProject(project) {}
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;

    // Call before changing the object.
    template <class T>
    void Touch(T* object) {
        BumpRevision();
        if (mTouched.insert(static_cast<const void*>(object)).second)
            mEntries.push_back(std::make_unique<UndoEntryT<T>>(object));
    }
    void NoteSequence(Sequence* sequence);

    bool IsEmpty() const { return mEntries.empty(); }
    // Puts every touched object back as it was before.
    void RollBack();
    void CaptureAfter();
    std::vector<std::unique_ptr<UndoEntry>> TakeEntries() { return std::move(mEntries); }
    const std::vector<Sequence*>& GetSequences() const { return mSequences; }

private:
    void BumpRevision();

    Project& mProject;
    std::vector<std::unique_ptr<UndoEntry>> mEntries;
    std::unordered_set<const void*> mTouched;
    std::vector<Sequence*> mSequences;
};

}  // namespace BE::Model
