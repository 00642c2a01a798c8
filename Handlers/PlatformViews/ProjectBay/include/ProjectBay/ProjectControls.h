#pragma once
// The names of the Add Media and Project Assets controls that guided steps
// point at, and the steps that point at each panel (GE::GuidedMarks tables).
#include <span>

#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Tuvex/Command.h"

namespace ProjectBay {

inline constexpr char kControl_FilesAndFolders[] = "FilesAndFolders";
inline constexpr char kControl_AssetList[] = "AssetList";
inline constexpr char kControl_PanelOptions[] = "PanelOptions";
// Project Assets' x, at its top right.
inline constexpr char kControl_CloseAssets[] = "Close";

// The steps that point at Add Media; an import that finishes uses its
// source, which ends the steps that wait for media to come in.
std::span<const GE::GuidedMark> AddMediaGuidedMarks();
// The steps that point at Project Assets.
std::span<const GE::GuidedMark> ProjectAssetsGuidedMarks();
// Whether the Panel Options entry (its command), having done its work,
// finishes the step.
bool PanelEntryFinishesStep(Tuvex::CommandID command, GE::Steps::StepID step);
// Whether an import through Add Media is left in Project Assets for the
// user to place, rather than put at the sequence's end: while the guided
// step showing waits for media to come in, the step after it has the user
// drag the media to the track the edit needs (the animated sky's photo to
// 'Video 2', every other edit's clips to 'Video 1'), so an import placed
// as well would leave a second copy.
bool ImportLeftToPlace(GE::Steps::StepID step);

}  // namespace ProjectBay
