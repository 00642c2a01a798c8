#include "ProjectBay/ProjectControls.h"

#include <algorithm>
#include <iterator>

#include "CoachMarks/GEStepIDs.h"
#include "ProjectBay/ProjectCommandIDs.h"

namespace ProjectBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

// The media steps move on once the media came in, from whichever source.
constexpr GE::GuidedMark kAddMediaMarks[] = {
    {Steps::AddMedia::kOpenAddMediaSrc, GuidedReaction::kPointUntilUsed, kControl_FilesAndFolders, GE::kArrowLeft},
    {Steps::AddSortedMedia::kOpenAddMediaSrc, GuidedReaction::kPointUntilUsed, kControl_FilesAndFolders,
     GE::kArrowLeft},
};

constexpr BaySupport::ToolSteps kAddMediaToolSteps[] = {
    {{Steps::AddMedia::kOpenAddMediaSrc, Steps::AddMedia::kOpenAddMediaSrc}, Steps::AddMedia::kHighlightAddMediaButton,
     Steps::AddMedia::kDragProjectAsset},
    {{Steps::AddSortedMedia::kOpenAddMediaSrc, Steps::AddSortedMedia::kOpenAddMediaSrc},
     Steps::AddSortedMedia::kHighlightAddMediaButton, Steps::AddSortedMedia::kDragSortavelAsset},
};

// The list is where clips are dragged from and folders opened; Panel
// Options makes folders, sorts and makes new items.
constexpr GE::GuidedMark kProjectAssetsMarks[] = {
    {Steps::AddMedia::kDragProjectAsset, GuidedReaction::kPoint, kControl_AssetList, GE::kArrowLeft},
    {Steps::AddSortedMedia::kCreateNewBin, GuidedReaction::kPointUntilUsed, kControl_PanelOptions, GE::kArrowLeft},
    {Steps::AddSortedMedia::kOpenBin, GuidedReaction::kPoint, kControl_AssetList, GE::kArrowLeft},
    {Steps::AddSortedMedia::kSortMedia, GuidedReaction::kPointUntilUsed, kControl_PanelOptions, GE::kArrowLeft},
    {Steps::AddSortedMedia::kDragProjectAsset, GuidedReaction::kPoint, kControl_AssetList, GE::kArrowLeft},
    {Steps::AdjustmentLayer::kAddAdjustmentLayer, GuidedReaction::kPointUntilUsed, kControl_PanelOptions,
     GE::kArrowLeft},
    {Steps::AdjustmentLayer::kDragProjectAsset, GuidedReaction::kPoint, kControl_AssetList, GE::kArrowLeft},
    {Steps::GlassPan::kDragProjectAsset, GuidedReaction::kPoint, kControl_AssetList, GE::kArrowLeft},
    {Steps::BackgroundFade::kDragProjectAsset, GuidedReaction::kPoint, kControl_AssetList, GE::kArrowLeft},
    {Steps::VideoTitle::kPanelOptions, GuidedReaction::kPointUntilUsed, kControl_PanelOptions, GE::kArrowLeft},
    // Opened again from the title bar at the step that drags the black video.
    {Steps::VideoTitle::kDragBlackVideo, GuidedReaction::kPoint, kControl_AssetList, GE::kArrowLeft},
};
struct PanelEntryStep {
    Tuvex::CommandID command;
    Steps::StepID step;
};
// The steps that wait for a Panel Options entry to be used.
constexpr PanelEntryStep kPanelEntrySteps[] = {
    {kCommand_NewFolder, Steps::AddSortedMedia::kCreateNewBin},
    {kCommand_SortByDateCreated, Steps::AddSortedMedia::kSortMedia},
    {kCommand_NewBlackVideo, Steps::VideoTitle::kPanelOptions},
    {kCommand_NewAdjustmentLayer, Steps::AdjustmentLayer::kAddAdjustmentLayer},
};
// The media children's source steps: their next step has the user drag the
// media from Project Assets to the track the edit asks for.
constexpr Steps::StepID kPlacedByTheUser[] = {Steps::AddMedia::kOpenAddMediaSrc,
                                              Steps::AddSortedMedia::kOpenAddMediaSrc};
}  // namespace

bool ImportLeftToPlace(Steps::StepID step) {
    return std::find(std::begin(kPlacedByTheUser), std::end(kPlacedByTheUser), step) != std::end(kPlacedByTheUser);
}

bool PanelEntryFinishesStep(Tuvex::CommandID command, Steps::StepID step) {
    for (const auto& row : kPanelEntrySteps)
        if (row.command == command && row.step == step) return true;
    return false;
}

std::span<const GE::GuidedMark> AddMediaGuidedMarks() { return kAddMediaMarks; }
std::span<const BaySupport::ToolSteps> AddMediaToolSteps() { return kAddMediaToolSteps; }
std::span<const GE::GuidedMark> ProjectAssetsGuidedMarks() { return kProjectAssetsMarks; }

}  // namespace ProjectBay
