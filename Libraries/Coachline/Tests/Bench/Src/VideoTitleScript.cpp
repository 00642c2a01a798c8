// The panels of the video-in-a-title guided edit: Project Assets' Panel
// Options > New Item > Black Video (a generated clip without a file) and the
// black video dragged from the bin onto 'Video 2', Titles & Text's Default
// Text dropped on 'Video 3', and the action bar's buttons at this edit's
// steps. Each drop is one undo step and is reported as the editor's views
// report it.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/MediaFactory.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace VideoTitleBenchSteps = GE::Steps::VideoTitle;

// Track indexes count from zero, so 1 is 'Video 2' and 2 is 'Video 3'.
constexpr std::int32_t kVideoTitleBlackTrack = 1;
constexpr std::int32_t kVideoTitleTitleTrack = 2;
constexpr double kVideoTitleBlackSeconds = 5;

// Places the clip at time zero of the active sequence. A missing sequence or a null clip gives
// false before anything is touched, so callers may pass a factory's result unchecked. AddItems
// returning 0 counts as placed.
bool VideoTitlePlace(const BE::Ref<BE::IMasterClip>& clip, std::int32_t videoTrack) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || !clip) return false;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{clip}, sequence->GetVideoFrameRate(), {}, false, false, sequence, false);
    // Only the receiving track moves: the tracks below keep their clips.
    return Dravo::SequenceActions::AddItems(sequence, selection, qelmediatypes::kTime_Zero, videoTrack, 0, false, false,
                                            true, false, false, {}, false, false, {}, false, false) == 0;
}

}  // namespace

bool GuidedEditBench::MakeBlackVideo() {
    BE::MediaDescription description;
    description.content = BE::ContentType::kSynthetic;
    description.name = u"Black Video";
    description.hasAudio = false;
    description.duration = qelmediatypes::TickTime::FromSeconds(kVideoTitleBlackSeconds);
    const auto clip = BE::MasterClipFactory::CreateMasterClip(description);
    if (!clip) return false;
    // Kept for DropBlackVideoOnVideo2, which places this clip rather than searching the bin. A
    // second call replaces it, so the next drop uses the newest one.
    mBlackVideo = qelcore::classref::InterfaceRef<>(clip->GetUnknown());
    std::vector<BE::Ref<BE::IProjectItem>> items;
    if (auto item = clip->GetProjectItem()) items.push_back(item);
    Dravo::ProjectActions::AddImportedFilesToProject(Dravo::GetProject(), {}, qelcore::utility::Guid(), items, false,
                                                     false);
    // Reported last, once the clip is stored and handed to the project, so a guided edit that
    // moves on to the drag step finds it ready.
    BenchCalls::DoneAt({VideoTitleBenchSteps::kPanelOptions});
    return true;
}

bool GuidedEditBench::DropBlackVideoOnVideo2() {
    // The member holds an untyped reference, turned back into a master clip here. MakeBlackVideo
    // has to run first: without a clip the placing fails and the step is not reported done.
    const bool placed = VideoTitlePlace(BE::Ref<BE::IMasterClip>(mBlackVideo), kVideoTitleBlackTrack);
    if (placed) BenchCalls::DoneAt({VideoTitleBenchSteps::kDragBlackVideo});
    Settle();
    return placed;
}

// Unlike the black video, the title is made at the moment of the drop and is neither added to the
// bin nor kept in a member.
bool GuidedEditBench::DropTitleOnVideo3() {
    BE::MediaDescription description;
    description.content = BE::ContentType::kTitle;
    description.name = u"Default Text";
    description.hasAudio = false;
    const bool placed = VideoTitlePlace(BE::MasterClipFactory::CreateMasterClip(description), kVideoTitleTitleTrack);
    // The step is read before Settle, which may deliver messages that move the edit on. A failed
    // drop is reported too, with 0, whereas a failed black video drop reports nothing.
    if (BenchCalls::Step() == VideoTitleBenchSteps::kOpenTitlePanel)
        BenchCalls::Report(GE::GEDragNDropDoneMessage(placed ? 1 : 0));
    Settle();
    return placed;
}

void GuidedEditBench::ScriptVideoTitleViews() {
    // Copied into the drop callbacks, which outlive this function. The track's rectangle is looked
    // up at the time of the drop, so it follows the window; a timeline that is missing or not
    // shown counts as a miss.
    const auto droppedOn = [this](const Tuvex::Point& screen, const char* track) {
        Tuvex::Rect target;
        auto* timeline = View(WSP::kTimelineViewID);
        return timeline && timeline->ControlScreenRect(track, target) && target.Contains(screen);
    };
    // Spans 480 to 630 across and 72 to 96 down in the view's client area. 'Video 2' is not added
    // here, so drops on it rely on another script's control.
    if (auto* timeline = View(WSP::kTimelineViewID)) timeline->AddControl({"Video 3", {480, 72, 150, 24}, {}});
    if (auto* project = View(WSP::kProjectViewID)) {
        project->AddControl({"Black Video", {8, 380, 120, 28}, [this] { MakeBlackVideo(); }});
        // The bin's item, dragged; "Black Video" above is the menu entry, clicked. The names must
        // differ, if only in case, because controls of one name share one place and their clicks.
        project->AddControl({"black video", {264, 490, 120, 40}, {}, [this, droppedOn](const Tuvex::Point& screen) {
                                 if (droppedOn(screen, "Video 2")) DropBlackVideoOnVideo2();
                             }});
        project->HighlightAt(VideoTitleBenchSteps::kPanelOptions, "Panel Options", GE::kArrowLeft);
        project->HighlightAt(VideoTitleBenchSteps::kDragBlackVideo, "black video", GE::kArrowLeft);
    }
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // The action bar's buttons and the Titles & Text list other scripts placed.
        clipOptions->AddControl(
            {"Titles & Text", {}, [] { BenchCalls::DoneAt({VideoTitleBenchSteps::kHighlightTitleButton}); }});
        // The empty rectangle is harmless only while another script has placed the control first,
        // since the first placement holds.
        clipOptions->AddControl(
            {"Effects", {}, [] { BenchCalls::DoneAt({VideoTitleBenchSteps::kHighlightEffectsButton}); }});
        clipOptions->AddControl({"Default Text", {}, {}, [this, droppedOn](const Tuvex::Point& screen) {
                                     if (droppedOn(screen, "Video 3")) DropTitleOnVideo3();
                                 }});
        clipOptions->HighlightAt(VideoTitleBenchSteps::kHighlightTitleButton, "Titles & Text", GE::kArrowUp);
        // The title has no drag step of its own: this step lights the item to drag, and
        // DropTitleOnVideo3 reports the drop at the same step.
        clipOptions->HighlightAt(VideoTitleBenchSteps::kOpenTitlePanel, "Default Text", GE::kArrowLeft);
        clipOptions->HighlightAt(VideoTitleBenchSteps::kHighlightEffectsButton, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(VideoTitleBenchSteps::kOpenEffectsPanel, "Track Matte Key", GE::kArrowLeft);
        clipOptions->HighlightAt(VideoTitleBenchSteps::kDragDropEffects, "Applied Effects", GE::kArrowLeft);
        clipOptions->HighlightAt(VideoTitleBenchSteps::kTweakTrackMatte, "Applied Effects", GE::kArrowLeft);
    }
}

}  // namespace GEW::Testing
