#pragma once
// Music and scores of the audio panel as a drag hands them over. A score is
// a sound clip the clip's flags mark as one (BE::MasterClipFlags::soundScore);
// its assets are missing while its media is offline.
#include <cstdint>
#include <vector>

#include "BE/IAction.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"

namespace Tesk {

// One piece of the audio panel's music (a score or a plain song). The panel
// keeps it alive while the drag runs; the drag's clip-list item holds its
// address.
class MusicItem {
public:
    explicit MusicItem(BE::Ref<BE::IMasterClip> clip) : mClip(std::move(clip)) {}
    // The clip at full resolution; the project's own clip when the project
    // already holds this one, so a second drop does not add it again.
    BE::Ref<BE::IMasterClip> GetFullResMasterClip(const BE::Ref<BE::IProject>& project) const;

private:
    BE::Ref<BE::IMasterClip> mClip;
};

// The status of a score drop whose assets are not all on this computer.
inline constexpr std::int32_t kScoreAssetsMissing = -1;

// The selection that puts the score clips into the active sequence. Clips
// the project does not hold get the action that adds them to its bin
// appended to compound, so the insertion that runs the compound adds them in
// the same step. status is kScoreAssetsMissing (and the selection empty)
// when a clip's assets are missing, else 0; an empty list or no active
// sequence gives an empty selection.
BE::Ref<BE::ITrackItemSelection> GetScoreMasterClipVectorForDragDrop(
    const std::vector<BE::Ref<BE::IMasterClip>>& clips, const BE::Ref<BE::ICompoundAction>& compound,
    std::int32_t& status);

}  // namespace Tesk
