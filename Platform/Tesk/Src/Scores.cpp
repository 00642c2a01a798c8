/*
 * Prepares score clips for a drop on the active sequence and looks up the project's own clip for a
 * music item. For a drop, null clips are skipped, the rest are checked for media, and those the
 * project lacks are added to the caller's compound action. The selection is then built from the
 * kept clips at the sequence's frame rate.
 */
#include "Tesk/Scores.h"

#include <string>

#include "BE/IBinItems.h"
#include "BE/ISequence.h"
#include "BE/MediaFactory.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/Testing/CallLog.h"
#include "qelcore/classref/ClassFactory.h"

namespace Tesk {

namespace {

// Looks at the first media only; a clip with none counts as missing, just like an offline one.
bool AssetsMissing(const BE::Ref<BE::IMasterClip>& clip) {
    const auto media = clip->GetMedia(0);
    return !media || media->IsOffline();
}

}  // namespace

BE::Ref<BE::IMasterClip> MusicItem::GetFullResMasterClip(const BE::Ref<BE::IProject>& project) const {
    // Without a project the item's own clip is the answer, and a null clip comes back as null.
    if (!mClip || !project) return mClip;
    // The project's item of this very clip hands back the clip it holds.
    if (const auto held = Dravo::Project(project).FindMasterClip(mClip, true))
        if (auto clip = held->GetMasterClip()) return clip;
    return mClip;
}

BE::Ref<BE::ITrackItemSelection> GetScoreMasterClipVectorForDragDrop(
    const std::vector<BE::Ref<BE::IMasterClip>>& clips, const BE::Ref<BE::ICompoundAction>& compound,
    std::int32_t& status) {
    // Stays 0 when the result is empty for lack of clips or of an active sequence, so an empty
    // selection alone doesn't mean missing assets.
    status = 0;
    Dravo::Testing::RecordCall("GetScoreMasterClipVectorForDragDrop(" + std::to_string(clips.size()) + ")");
    std::vector<BE::Ref<BE::IMasterClip>> kept;
    for (const auto& clip : clips) {
        if (!clip) continue;
        if (AssetsMissing(clip)) {
            // One clip with missing media refuses the whole drop, before anything has been added
            // to the compound action.
            status = kScoreAssetsMissing;
            return {};
        }
        kept.push_back(clip);
    }
    const auto sequence = Dravo::GetActiveSequence();
    if (kept.empty() || !sequence) return {};

    std::vector<BE::Ref<BE::IMasterClip>> toBin;
    const Dravo::Project project(Dravo::GetProject());
    for (const auto& clip : kept)
        if (!project.FindMasterClip(clip, true)) toBin.push_back(clip);
    // The action is only added here, not executed. Without a compound the bin step is skipped and
    // the selection is still made.
    if (compound && !toBin.empty()) {
        std::vector<BE::Ref<BE::IProjectItem>> items;
        for (const auto& clip : toBin)
            if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false)) items.push_back(item);
        compound->AddAction(Dravo::ProjectActions::CreateAddToBinAction(Dravo::GetProject(), std::move(items)));
    }

    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    // The video track group's rate comes first; the sequence's own rate is the fallback when there
    // is no such group.
    const auto rate = group ? group->GetFrameRate() : sequence->GetVideoFrameRate();
    const auto sources = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    return BE::TrackItemSelectionFactory::CreateSelection(kept, rate, sources, false, true, sequence, false);
}

}  // namespace Tesk
