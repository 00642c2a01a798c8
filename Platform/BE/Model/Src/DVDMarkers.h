/*
 * Holds a sequence's markers as unchanging objects in one list that is replaced as a whole. Edits
 * reach the list through the actions made here, while ApplyState replaces it without recording, as
 * undo and redo need. After Detach the list can still be read, but an action that would change it
 * fails.
 */
#pragma once
// A sequence's disc markers; its list is one undoable state.
#include "BE/IDVDMarkers.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;
class Sequence;

class DVDMarker final : public UnknownImpl<IDVDMarker> {
public:
    DVDMarker(TickTime time, std::int32_t type, PlatformString name)
        : mTime(time), mType(type), mName(std::move(name)) {}
    TickTime GetTime() const override { return mTime; }
    std::int32_t GetType() const override { return mType; }
    PlatformString GetName() const override { return mName; }

private:
    TickTime mTime;
    std::int32_t mType;
    PlatformString mName;
};

class DVDMarkers final : public UnknownImpl<IDVDMarkers> {
public:
    struct State {
        std::vector<Ref<DVDMarker>> markers;  // in time order
    };
    explicit DVDMarkers(Sequence* sequence) : mSequence(sequence) {}
    void Detach() { mSequence = nullptr; }

    void ApplyState(const State& s) { mState = s; }
    // Takes over the later write's whole list: a record from {} to {A}, composed with a write from
    // {A} to {A, B}, ends with {A, B} on both sides. The answer is false because no track item
    // moves.
    static bool Compose(State& target, const State& before, const State& after) {
        if (before.markers != after.markers) target = after;
        return false;
    }

    std::vector<Ref<IDVDMarker>> GetMarkers() const override;
    std::size_t GetCount() const override { return mState.markers.size(); }
    Ref<IDVDMarker> GetMarkerAt(TickTime time) const override;
    Ref<IAction> CreateAddMarkerAction(TickTime time, std::int32_t type, const PlatformString& name) override;
    Ref<IAction> CreateRemoveMarkerAction(const Ref<IDVDMarker>& marker) override;
    Ref<IAction> CreateRemoveAllMarkersAction() override;

private:
    bool Change(const State& s);

    Sequence* mSequence;  // the owner; cleared when it goes
    State mState;
};

}  // namespace BE::Model
