#pragma once
// What the drops that insert clips share: the platform objects an insertion
// needs, the project's bin, and the player's move to what was dropped.
#include <cstdint>
#include <vector>

#include "ActiveModel.h"
#include "BE/IBinItems.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/MediaFactory.h"
#include "DragData.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "Tesk/Player.h"
#include "qelcore/classref/ClassFactory.h"

namespace StoryrailBay::internal {

// Each selection a drop makes gets a fresh source factory.
inline BE::Ref<> NewSourceFactory() {
    return qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
}

inline qelmediatypes::FrameRate VideoGroupRate(const BE::Ref<BE::ISequence>& sequence) {
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    return group ? group->GetFrameRate() : sequence->GetVideoFrameRate();
}

// Project items for the clips the project does not hold yet.
inline std::vector<BE::Ref<BE::IProjectItem>> ItemsMissingFromProject(const BE::Ref<BE::IProject>& project,
                                                                      const MasterClipList& clips) {
    std::vector<BE::Ref<BE::IProjectItem>> items;
    const Dravo::Project bin(project);
    for (const auto& clip : clips)
        if (clip && !bin.FindMasterClip(clip, true))
            if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false)) items.push_back(item);
    return items;
}

// Adds the clips the project does not hold to its bin; not an edit.
inline void AddMissingClipsToProject(const MasterClipList& clips) {
    const auto project = Dravo::GetProject();
    if (!project) return;
    const auto items = ItemsMissingFromProject(project, clips);
    if (!items.empty())
        Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), items, false, false);
}

// Only sound goes on the audio row: the selection's video items are taken
// out; false when nothing is left.
inline bool KeepSoundOnly(const BE::Ref<BE::ITrackItemSelection>& selection) {
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    if (!selection || !group) return false;
    for (const auto& item : group->GetItems(BE::kMediaType_Video)) selection->Remove(item);
    return group->GetItemCount() > 0;
}

inline std::int32_t TrackIndexOf(const BE::Ref<BE::IClipTrack>& track) {
    const BE::Ref<BE::ITrack> info{track};
    return info ? info->GetIndex() : 0;
}

inline void MovePlayerTo(qelmediatypes::TickTime time) {
    if (const auto player = Model()->GetPlayer()) player->SetPosition(time);
}

}  // namespace StoryrailBay::internal
