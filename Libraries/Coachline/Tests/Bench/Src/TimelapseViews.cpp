// The panels the time-lapse edit sends the user to: the Audio panel's music
// and Titles & Text's Default Text, dropped on the timeline's tracks.
#include "BE/IBinItems.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "BenchCalls.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

namespace LapseViewSteps = GE::Steps::Timelapse;


// A clip of the media dropped at the start of the given tracks, as one step.
bool TimelapseViewsDrop(const std::string& name, bool video, std::int32_t videoTrack) {
    // Without an active sequence nothing is created and the drop counts as failed.
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    BE::MediaDescription description;
    description.name = qelcore::utility::UTF8to16(name);
    // The path is made from the name, so "Music.mp3" becomes "/media/Music.mp3".
    description.path = qelcore::utility::UTF8to16("/media/" + name);
    description.hasVideo = video;
    description.duration = qelmediatypes::TickTime::FromSeconds(3);
    const auto clip = BE::MasterClipFactory::CreateMasterClip(description);
    if (!clip) return false;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{clip}, sequence->GetVideoFrameRate(), {}, false, false, sequence, false);
    // AddItems returns 0 on success. The video track counts from zero, so the 1 passed by
    // DropTitleOnVideo2 means "Video 2".
    return Dravo::SequenceActions::AddItems(sequence, selection, qelmediatypes::kTime_Zero, videoTrack, 0, false, false,
                                            false, false, false, {}, false, false, {}, false, false) == 0;
}

}  // namespace

void GuidedEditBench::ScriptTimelapseViews() {
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // These two have no click action; their rectangles are the targets that droppedOn looks up
        // by name.
        timeline->AddControl({"Video 2", {480, 40, 150, 28}, {}});
        timeline->AddControl({"Audio 1", {640, 72, 160, 24}, {}});
    }
    auto* clipOptions = View(WSP::kClipOptionsViewID);
    if (!clipOptions) return;
    // The timeline is looked up at each drop, not when the script is set up. A missing timeline or
    // an unknown track name counts as a miss. The rectangle is in screen coordinates, to match the
    // drop point.
    const auto droppedOn = [this](const Tuvex::Point& screen, const char* track) {
        Tuvex::Rect target;
        auto* timeline = View(WSP::kTimelineViewID);
        return timeline && timeline->ControlScreenRect(track, target) && target.Contains(screen);
    };
    // Clicking at another step does nothing, so the edit can't be moved on out of turn.
    clipOptions->AddControl({"Audio", {244, 8, 80, 24}, [] {
                                 if (BenchCalls::Step() == LapseViewSteps::kHighlightMusicButton)
                                     BenchCalls::Report(GE::GEStepDoneMessage());
                             }});
    // The empty third entry means a plain click does nothing; the fourth receives the point where
    // the drag was released. A release off the track places nothing and reports nothing.
    clipOptions->AddControl({"music", {8, 210, 160, 40}, {}, [this, droppedOn](const Tuvex::Point& screen) {
                                 if (droppedOn(screen, "Audio 1")) DropMusic();
                             }});
    clipOptions->AddControl({"Default Text", {344, 40, 70, 40}, {}, [this, droppedOn](const Tuvex::Point& screen) {
                                 if (droppedOn(screen, "Video 2")) DropTitleOnVideo2();
                             }});
    // The "Titles & Text" control itself is added in ScriptTitlerViews; the two names must match
    // for the arrow to have a target.
    clipOptions->HighlightAt(LapseViewSteps::kHighlightTitleButton, "Titles & Text", GE::kArrowUp);
    clipOptions->HighlightAt(LapseViewSteps::kOpenTitlePanel, "Default Text", GE::kArrowLeft);
    clipOptions->HighlightAt(LapseViewSteps::kHighlightMusicButton, "Audio", GE::kArrowUp);
    clipOptions->HighlightAt(LapseViewSteps::kOpenMusicPanel, "music", GE::kArrowLeft);
}

bool GuidedEditBench::DropMusic() {
    const bool placed = TimelapseViewsDrop("Music.mp3", false, 0);
    // A failed drop sends no message, so the edit stays on this step. Music dropped at another
    // step is still placed, only without a report.
    if (placed && BenchCalls::Step() == LapseViewSteps::kOpenMusicPanel) BenchCalls::Report(GE::GEStepDoneMessage());
    Settle();
    return placed;
}

bool GuidedEditBench::DropTitleOnVideo2() {
    const bool placed = TimelapseViewsDrop("Default Text", true, 1);
    // Unlike DropMusic, this reports a failed drop too: the message carries 1 when the title was
    // placed and 0 when it wasn't. The return value gives the same result to a caller at any step.
    if (BenchCalls::Step() == LapseViewSteps::kOpenTitlePanel)
        BenchCalls::Report(GE::GEDragNDropDoneMessage(placed ? 1 : 0));
    Settle();
    return placed;
}

}  // namespace GEW::Testing
