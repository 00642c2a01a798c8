/*
 * Shared lookups from a sequence, track item or project to the object an operation needs, plus the
 * making of compound actions. SelectionGroup and CreateCompound throw when the interface is
 * missing, so their results need no check; TrackOf and MasterClipOf return an empty reference
 * instead, which callers must test.
 */
#pragma once
// Small helpers the backend's operations share.
#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/classref/ClassFactory.h"

namespace StoryrailBay::internal {

using BE::Ref;

// The current selection's item-group view (never empty for a sequence).
inline Ref<BE::ITrackItemGroup> SelectionGroup(const Ref<BE::ISequence>& sequence) {
    // Converting to the group interface can leave the reference empty, hence the check before it
    // is handed out.
    Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    if (!group) throw qelcore::classref::NullInterfaceException();
    return group;
}

inline Ref<BE::ICompoundAction> CreateCompound() {
    auto compound = qelcore::classref::CreateClassInstanceRef<BE::ICompoundAction>(BE::kCompoundActionClassID);
    if (!compound) throw qelcore::classref::NullInterfaceException();
    return compound;
}

inline bool ZeroAlignment(const Ref<BE::ISequence>& sequence) {
    return Dravo::SequenceActions::GetFrameAlignment(sequence) == 0;
}

// The project's video frame rate; a zero rate without a project.
inline qelmediatypes::FrameRate ProjectVideoFrameRate() {
    // Each link is tested before the next is read, so missing settings or video settings also end
    // in the default rate.
    const auto project = Dravo::GetProject();
    const auto settings = project ? project->GetSettings() : nullptr;
    const auto video = settings ? settings->GetVideoSettings() : nullptr;
    return video ? video->GetFrameRate() : qelmediatypes::FrameRate();
}

inline Ref<BE::IClipTrack> TrackOf(const Ref<BE::ISequence>& sequence, const BE::MediaType& type, std::int32_t index) {
    const auto group = sequence->GetTrackGroup(type);
    // Indexes are zero-based: with 3 tracks, 0 to 2 pass, while -1 and 3 give an empty reference.
    if (!group || index < 0 || index >= group->GetTrackCount()) return {};
    return group->GetTrack(index);
}

inline Ref<BE::IMasterClip> MasterClipOf(const Ref<BE::ITrackItem>& item) {
    // Empty when the item is no clip item; an item without a child clip likewise yields no master
    // clip.
    const Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : nullptr;
    return child ? child->GetMasterClip() : nullptr;
}

}  // namespace StoryrailBay::internal
