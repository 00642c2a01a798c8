/*
 * Reads a sequence's disc markers and makes the actions that edit them. An add or remove action
 * copies the current list when it runs, edits the copy and hands it to Change, which records the
 * old and new state in the sequence's transaction so that RunAction can roll it back. Adding keeps
 * the list sorted and refuses a negative time or one already taken.
 */
#include "DVDMarkers.h"

#include <algorithm>

#include "Actions.h"
#include "EditTransaction.h"
#include "Sequence.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

std::vector<Ref<IDVDMarker>> DVDMarkers::GetMarkers() const {
    std::vector<Ref<IDVDMarker>> out;
    for (const auto& m : mState.markers) out.emplace_back(m.get());
    return out;
}

Ref<IDVDMarker> DVDMarkers::GetMarkerAt(TickTime time) const {
    for (const auto& m : mState.markers)
        if (m->GetTime() == time) return Ref<IDVDMarker>(m.get());
    return {};
}

bool DVDMarkers::Change(const State& s) {
    if (!mSequence) return false;
    // Recorded before the assignment, while mState still holds the old list.
    mSequence->RequireTransaction().RecordState(this, mState, s);
    mState = s;
    return true;
}

Ref<IAction> DVDMarkers::CreateAddMarkerAction(TickTime time, std::int32_t type, const PlatformString& name) {
    Ref<DVDMarkers> self(this);
    return MakeAction([self, time, type, name] {
        if (time < qelmediatypes::kTime_Zero || self->GetMarkerAt(time)) return false;
        State s = self->mState;
        // With markers at 10 and 30, a new one at 20 goes in before 30.
        auto at = std::upper_bound(s.markers.begin(), s.markers.end(), time,
                                   [](TickTime t, const Ref<DVDMarker>& m) { return t < m->GetTime(); });
        s.markers.insert(at, MakeRef<DVDMarker>(time, type, name));
        return self->Change(s);
    });
}

Ref<IAction> DVDMarkers::CreateRemoveMarkerAction(const Ref<IDVDMarker>& marker) {
    Ref<DVDMarkers> self(this);
    return MakeAction([self, marker] {
        State s = self->mState;
        const auto before = s.markers.size();
        std::erase_if(s.markers, [&](const auto& m) { return marker && m.get() == marker.get(); });
        // A null or absent marker removes nothing, which counts as success and leaves no record.
        return s.markers.size() == before || self->Change(s);
    });
}

Ref<IAction> DVDMarkers::CreateRemoveAllMarkersAction() {
    Ref<DVDMarkers> self(this);
    return MakeAction([self] { return self->mState.markers.empty() || self->Change(State{}); });
}

}  // namespace BE::Model
