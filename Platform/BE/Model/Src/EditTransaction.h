#pragma once
// The log of what an edit changed: one record per change, in order, holding
// only the fields of the object it changed (before and after). Undo replays
// the records backwards, redo forwards, so an edit costs time and memory in
// proportion to what it touched, never to the size of the track.
#include <memory>
#include <unordered_map>
#include <vector>

#include "BE/ModelChanges.h"
#include "BE/ModelTypes.h"
#include "SlabPool.h"

namespace BE::Model {

class Sequence;

class Change;
// The first and last record of each object a write changed.
using ChangeIndex = std::unordered_map<const void*, std::pair<const Change*, const Change*>>;

class Change {
public:
    virtual ~Change() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The model object the record changes (its identity for composing).
    virtual const void* Object() const = 0;
    // A later write that is not in the history changed objects (the first
    // and last record of each): the fields it set keep its values whichever
    // way this record is replayed. True when that changed where an item is
    // (the replay may then no longer fit the sequence).
    virtual bool Compose(const ChangeIndex& write) = 0;
};

// One change of an object's State. T offers State, ApplyState(const State&)
// and static bool Compose(State& target, const State& before, const State& after),
// which keeps in target the fields changed from before to after and says
// whether that moved the item. Records of one kind sit side by side in
// their pool: a long history holds one per edit.
template <class T>
class StateChange final : public Change, public PooledItem<StateChange<T>> {
public:
    StateChange(Ref<T> object, typename T::State before, typename T::State after)
        : mObject(std::move(object)), mBefore(std::move(before)), mAfter(std::move(after)) {}
    void Undo() override { mObject->ApplyState(mBefore); }
    void Redo() override { mObject->ApplyState(mAfter); }
    const void* Object() const override { return mObject.get(); }
    bool Compose(const ChangeIndex& write) override {
        auto it = write.find(Object());
        if (it == write.end()) return false;
        const auto& from = static_cast<const StateChange&>(*it->second.first).mBefore;
        const auto& to = static_cast<const StateChange&>(*it->second.second).mAfter;
        const bool before = T::Compose(mBefore, from, to);
        const bool after = T::Compose(mAfter, from, to);
        return before || after;
    }
    const typename T::State& Before() const { return mBefore; }
    const typename T::State& After() const { return mAfter; }

private:
    Ref<T> mObject;
    typename T::State mBefore;
    typename T::State mAfter;
};

// Most steps hold one record: a list of one comes from a pool, as the
// records themselves do, so a long history keeps no heap block per step.
using ChangeList = std::vector<std::unique_ptr<Change>, PooledAllocator<std::unique_ptr<Change>>>;

ChangeIndex IndexChanges(const ChangeList& changes);

class EditTransaction {
public:
    EditTransaction() = default;
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;

    // Records a change already made.
    void Record(std::unique_ptr<Change> change) {
        mChanges.push_back(std::move(change));
        NoteModelChange();
    }
    template <class T>
    void RecordState(T* object, typename T::State before, typename T::State after) {
        Record(std::make_unique<StateChange<T>>(Ref<T>(object), std::move(before), std::move(after)));
    }
    void NoteSequence(Sequence* sequence);

    // A write outside the history records every item it moves on its own,
    // so that the history can take over what it did item by item.
    void SetRecordsEachItem(bool each) { mRecordsEachItem = each; }
    bool RecordsEachItem() const { return mRecordsEachItem; }

    // An edit found it cannot be done (it would leave the time limits): the
    // action is refused whatever it answers.
    void Refuse() { mRefused = true; }
    bool IsRefused() const { return mRefused; }

    bool IsEmpty() const { return mChanges.empty(); }
    // Puts every changed object back as it was before.
    void RollBack();
    ChangeList TakeChanges() { return std::move(mChanges); }
    const std::vector<Sequence*>& GetSequences() const { return mSequences; }

private:
    ChangeList mChanges;
    std::vector<Sequence*> mSequences;
    bool mRecordsEachItem = false;
    bool mRefused = false;
};

}  // namespace BE::Model

namespace BE {
class IAction;
}

namespace BE::Model {
// Runs the action with txn open in `slot`, then mends what it left broken;
// a refusal or an exception undoes everything it did (the exception goes on).
bool RunAction(EditTransaction& txn, EditTransaction*& slot, IAction& action);
}  // namespace BE::Model
