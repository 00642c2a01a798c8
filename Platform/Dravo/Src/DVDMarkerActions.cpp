/*
 * Reads, adds and removes DVD markers on a sequence. Lookups accept a null marker list and answer
 * zero or null. Edits first check that the list belongs to the sequence, then run as undoable
 * actions on that sequence. RemoveMarker takes no sequence and works on the active one, so it
 * refuses markers of other sequences.
 */
#include "Dravo/DVDMarkerActions.h"

#include "BE/UndoHistoryObserver.h"
#include "Dravo/Dravo.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::DVDMarkerActions {

using BE::Ref;

namespace {
using qelcore::config::Localize;

bool Owns(const Ref<BE::ISequence>& sequence, const Ref<BE::IDVDMarkers>& markers) {
    Ref<BE::IDVDMarkerOwner> owner{sequence};
    // The owner's list is compared by object identity, so a different list with equal contents
    // does not pass. Null arguments give false.
    return owner && markers && owner->GetDVDMarkers().IsSameObject(markers);
}
}  // namespace

std::size_t GetNumberOfMarkers(const Ref<BE::IDVDMarkers>& markers) { return markers ? markers->GetCount() : 0; }

Ref<BE::IDVDMarker> GetMarker(const Ref<BE::IDVDMarkers>& markers, qelmediatypes::TickTime time) {
    return markers ? markers->GetMarkerAt(time) : Ref<BE::IDVDMarker>();
}

bool AddMarker(const Ref<BE::IDVDMarkers>& markers, const Ref<BE::ISequence>& sequence, qelmediatypes::TickTime time,
               std::int32_t type) {
    if (!Owns(sequence, markers)) return false;
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, markers->CreateAddMarkerAction(time, type, {}), kAction_AddMarker,
                         Localize("$$$/Dravo/AddDVDMarkerActionName=Add Marker"));
}

bool RemoveMarker(const Ref<BE::IDVDMarkers>& markers, const Ref<BE::IDVDMarker>& marker, bool revert) {
    auto sequence = GetActiveSequence();
    // The marker must still be the very object found at its own time; one already removed or
    // replaced there is refused. The null test comes first because the marker is then asked for
    // its time.
    if (!marker || !Owns(sequence, markers) || !markers->GetMarkerAt(marker->GetTime()).IsSameObject(marker)) return false;
    if (revert && sequence->GetProject()) {
        Ref<BE::IProject> project(sequence->GetProject());
        // Tells whether the marker has left its place, again by identity, so another marker at the
        // same time counts as gone.
        const auto gone = [&] { return !markers->GetMarkerAt(marker->GetTime()).IsSameObject(marker); };
        // With revert set, discarding the last add step is tried first. If that answers false, the
        // marker is removed by an ordinary undoable action below.
        if (BE::DiscardLastStep(project, kAction_AddMarker, gone)) return true;
    }
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, markers->CreateRemoveMarkerAction(marker), kAction_RemoveMarker,
                         Localize("$$$/Dravo/RemoveDVDMarkerActionName=Remove Marker"));
}

bool RemoveAllSequenceMarkers(const Ref<BE::IDVDMarkers>& markers, const Ref<BE::ISequence>& sequence) {
    if (!Owns(sequence, markers)) return false;
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, markers->CreateRemoveAllMarkersAction(), kAction_RemoveAllMarkers,
                         Localize("$$$/Dravo/RemoveAllDVDMarkersActionName=Remove All Markers"));
}

}  // namespace Dravo::DVDMarkerActions
