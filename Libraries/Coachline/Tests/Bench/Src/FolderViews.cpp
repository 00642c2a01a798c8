// The project panel's folders and the embedded catalogue's media, as the
// sorted-media child meets them.
#include "BE/IBinItems.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/Stations.h"
#include "BenchCalls.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

namespace SortedSteps = GE::Steps::AddSortedMedia;


}  // namespace

// The controls follow the edit's order: make a folder, open it, sort it, then drag a clip out. The
// order matters, since OpenFolder does nothing until MakeFolder has stored a folder.
void GuidedEditBench::ScriptFolderViews() {
    if (auto* project = View(WSP::kProjectViewID)) {
        // Panel Options' entries and the new folder, above the clip.
        project->AddControl({"New Folder", {8, 340, 110, 28}, [this] { MakeFolder("Trip"); }});
        project->AddControl({"folder", {126, 340, 90, 28}, [this] { OpenFolder(); }});
        project->AddControl({"Sort by Date Created", {224, 340, 180, 28}, [this] { SortFolder(); }});
        project->HighlightAt(SortedSteps::kCreateNewBin, "New Folder", GE::kArrowLeft);
        project->HighlightAt(SortedSteps::kOpenBin, "folder", GE::kArrowLeft);
        project->HighlightAt(SortedSteps::kSortMedia, "Sort by Date Created", GE::kArrowLeft);
        // The same step is also highlighted on the timeline's "Video 1" below, so the drag shows
        // both its source and its target.
        project->HighlightAt(SortedSteps::kDragProjectAsset, "clip", GE::kArrowLeft);
    }
    if (auto* timeline = View(WSP::kTimelineViewID)) timeline->HighlightAt(SortedSteps::kDragProjectAsset, "Video 1", GE::kArrowDown);
    if (auto* catalogue = View(WSP::kEmbeddedSortavelViewID)) {
        // Its media go straight onto 'Video 1'. High in the panel: the
        // catalogue ends above the timeline's filter strip, well short of
        // its own preferred height.
        catalogue->AddControl({"media", {8, 200, 160, 60}, {}, [this](const Tuvex::Point& screen) {
                                   // The release point is in screen coordinates, so the target is
                                   // fetched the same way. Released elsewhere, or without a
                                   // timeline, the media are not imported.
                                   Tuvex::Rect target;
                                   auto* timeline = View(WSP::kTimelineViewID);
                                   if (timeline && timeline->ControlScreenRect("Video 1", target) &&
                                       target.Contains(screen))
                                       DragImportedToVideo1();
                               }});
        catalogue->HighlightAt(SortedSteps::kDragSortavelAsset, "media", GE::kArrowLeft);
    }
}

// Creates the folder under the project's root bin. If there is no project, or the creation fails,
// it returns before the report and the step stays open.
void GuidedEditBench::MakeFolder(const std::string& name) {
    const auto project = Dravo::GetProject();
    if (!project) return;
    const auto folder = BE::ProjectItemFactory::CreateFolder(project->GetRootBin(), qelcore::utility::UTF8to16(name));
    if (!folder) return;
    // Kept for OpenFolder. Making another folder replaces it, so OpenFolder opens the latest one.
    mFolder = qelcore::classref::InterfaceRef<>(folder->GetUnknown());
    BenchCalls::DoneAt({SortedSteps::kCreateNewBin});
}

void GuidedEditBench::OpenFolder() {
    if (!mFolder) return;
    // Set before the broadcast, so whoever handles the message already finds the folder marked as
    // open.
    mOpenFolder = mFolder;
    // No step is reported here, unlike in the other two folder methods; opening is announced on
    // the bin activation station instead.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation, Dravo::BinOpenedMessage(mFolder));
}

// Reports the step and leaves the order of the folder's items as it is.
void GuidedEditBench::SortFolder() { BenchCalls::DoneAt({SortedSteps::kSortMedia}); }

}  // namespace GEW::Testing
