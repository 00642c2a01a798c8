#pragma once
// Disc markers of the active sequence: each change is one undo step.
#include "BE/IAction.h"
#include "BE/IDVDMarkers.h"
#include "BE/ISequence.h"

namespace Dravo::DVDMarkerActions {

inline constexpr BE::ActionKind kAction_AddMarker = 12;
inline constexpr BE::ActionKind kAction_RemoveMarker = 13;
inline constexpr BE::ActionKind kAction_RemoveAllMarkers = 14;

std::size_t GetNumberOfMarkers(const BE::Ref<BE::IDVDMarkers>& markers);
BE::Ref<BE::IDVDMarker> GetMarker(const BE::Ref<BE::IDVDMarkers>& markers, qelmediatypes::TickTime time);
// Adds a marker of the type at time (one step); false when one is there.
bool AddMarker(const BE::Ref<BE::IDVDMarkers>& markers, const BE::Ref<BE::ISequence>& sequence,
               qelmediatypes::TickTime time, std::int32_t type);
// Removes the marker of the active sequence (one step). With revert, a
// marker that the last step added goes with that step, leaving the
// history as it was before it.
bool RemoveMarker(const BE::Ref<BE::IDVDMarkers>& markers, const BE::Ref<BE::IDVDMarker>& marker, bool revert);
// Removes every marker as one step.
bool RemoveAllSequenceMarkers(const BE::Ref<BE::IDVDMarkers>& markers, const BE::Ref<BE::ISequence>& sequence);

}  // namespace Dravo::DVDMarkerActions
