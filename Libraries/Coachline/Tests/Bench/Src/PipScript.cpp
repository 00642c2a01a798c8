// The panels of the picture-in-picture guided edit: a foreground clip in
// Project Assets, the monitor's picture with its overlay menu and corner,
// and the timeline's playhead and overlay end.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace PipSteps = GE::Steps::AddPip;

constexpr double kOverlaySeconds = 2;
constexpr std::int32_t kOverlayTrackIndex = 1;

}  // namespace

void GuidedEditBench::ScriptPipViews() {
    if (auto* project = View(WSP::kProjectViewID)) {
        // Let go over the monitor's picture, the scripted one or the platform's.
        project->AddControl({"foreground clip", {8, 490, 120, 40}, {}, [this](const Tuvex::Point& screen) {
                                 Tuvex::Rect target;
                                 const std::string picture =
                                     View(WSP::kMonitorViewID)
                                         ? "picture"
                                         : PlatformMark(WSP::kMonitorViewID, PipSteps::kHighlightMonitor);
                                 if (ControlScreenRect(WSP::kMonitorViewID, picture, target) && target.Contains(screen))
                                     DropOverlayOnMonitor();
                             }});
    }
    if (auto* monitor = View(WSP::kMonitorViewID)) {
        monitor->AddControl({"picture", {480, 200, 220, 100}, {}});
        // The menu's choice; the monitor keeps the focus, so its options
        // command is asked of it.
        monitor->AddControl({"Picture in Picture", {480, 310, 160, 28}, [monitor] {
                                 monitor->GetWindow().SetFocus();
                                 if (BenchCalls::Step() == PipSteps::kHighlightMonitor)
                                     BenchCalls::Report(GE::GEStepDoneMessage());
                             }});
        monitor->AddControl({"overlay corner", {648, 310, 120, 28}, {}});
        // Where the platform's monitor points at its picture, the scripted one does.
        monitor->HighlightAsMarked(PlatformMarks(WSP::kMonitorViewID), PipSteps::kSpan, "picture");
        monitor->HighlightAt(PipSteps::kSizePip, "overlay corner", GE::kArrowLeft);
    }
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        timeline->HighlightAt(PipSteps::kHighlightCTI, "playhead", GE::kArrowDown);
        timeline->HighlightAt(PipSteps::kPipDuration, "clip end", GE::kArrowDown);
    }
}

bool GuidedEditBench::DropOverlayOnMonitor() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto overlay = BenchCalls::VideoMaster("Overlay", kOverlaySeconds);
    if (!sequence || !overlay) return false;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{overlay}, sequence->GetVideoFrameRate(), {}, false, false, sequence,
        false);
    const bool placed = Dravo::SequenceActions::AddItems(sequence, selection,
                                                         qelmediatypes::TickTime::FromSeconds(mPlayhead),
                                                         kOverlayTrackIndex, 0, false, false, true, false, false, {},
                                                         false, false, {}, false, false) == 0;
    if (placed && BenchCalls::Step() == PipSteps::kHighlightMonitor)
        BenchCalls::Report(GE::GEUpdateInfoPanelMessage(static_cast<std::uint32_t>(WSP::kCmdOverlayOptions)));
    return placed;
}

}  // namespace GEW::Testing
