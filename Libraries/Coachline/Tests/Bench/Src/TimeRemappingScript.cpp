// The scripted views as the slow and fast motion guided edit meets them: the
// clip options' Tools panel starts the time-remapping tool, and the tool
// (registered under its view id as the tool registers itself, without a
// module) places the playhead, adds a time zone, sizes it, sets its speed
// (the user's one edit) and, with its Done, ends the guided edit as the tool does.
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace TimeRemappingBenchStep = GE::Steps::SloMo;

// Where the tool's playhead control puts the playhead.
constexpr double kTimeRemappingPlayheadSeconds = 1.0;
// The speed the tool's 1/2x sets.
constexpr double kTimeRemappingZoneSpeed = 0.5;

}  // namespace

void GuidedEditBench::ScriptTimeRemappingViews() {
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        clipOptions->AddControl({"Tools", {}, [] { BenchCalls::DoneAt({TimeRemappingBenchStep::kHighlightToolsButton}); }});
        clipOptions->AddControl({"Time Remapping", {216, 398, 104, 22}, [] {
                                     BenchCalls::DoneAt({TimeRemappingBenchStep::kHighlightTRButton});
                                 }});
        clipOptions->HighlightAt(TimeRemappingBenchStep::kHighlightToolsButton, "Tools", GE::kArrowUp);
        clipOptions->HighlightAt(TimeRemappingBenchStep::kHighlightTRButton, "Time Remapping", GE::kArrowLeft);
    }
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        timeline->HighlightAt(TimeRemappingBenchStep::kWelcome, "Classic view", GE::kArrowDown);
        timeline->HighlightAt(TimeRemappingBenchStep::kSelectClip, "clips", GE::kArrowDown);
    }
    auto* tool = View(WSP::kTRViewID);
    if (!tool) return;
    tool->AddControl({"playhead", {8, 8, 100, 24}, [this] {
                          if (BenchCalls::Step() != TimeRemappingBenchStep::kCreateTZButton) return;
                          MovePlayhead(kTimeRemappingPlayheadSeconds);
                          BenchCalls::Report(GE::GEStepDoneMessage());
                      }});
    tool->AddControl({"Add TimeZone", {116, 8, 110, 24}, [] {
                          BenchCalls::DoneAt({TimeRemappingBenchStep::kCreateTZ2Button});
                      }});
    tool->AddControl({"zone handles", {234, 8, 110, 24}, [] {
                          BenchCalls::DoneAt({TimeRemappingBenchStep::kEditTZ});
                      }});
    // The zone's speed is the user's edit: the selected clip slowed to half
    // ("Time Stretch") stands in for the zone's share of it.
    tool->AddControl({"1/2x", {8, 40, 60, 24}, [this] {
                          if (BenchCalls::Step() == TimeRemappingBenchStep::kChangeTZSpeed &&
                              TimeStretchSelection(kTimeRemappingZoneSpeed, false))
                              BenchCalls::Report(GE::GEStepDoneMessage());
                      }});
    // The tool's Done closes it and ends the guided edit with it.
    tool->AddControl({"Done", {76, 40, 60, 24}, [] {
                          if (BenchCalls::Step() == TimeRemappingBenchStep::kDone)
                              BenchCalls::Report(GE::GEWorkflowCompleteMessage());
                      }});
    tool->HighlightAt(TimeRemappingBenchStep::kCreateTZButton, "playhead", GE::kArrowDown);
    tool->HighlightAt(TimeRemappingBenchStep::kCreateTZ2Button, "Add TimeZone", GE::kArrowDown);
    tool->HighlightAt(TimeRemappingBenchStep::kEditTZ, "zone handles", GE::kArrowDown);
    tool->HighlightAt(TimeRemappingBenchStep::kChangeTZSpeed, "1/2x", GE::kArrowDown);
    tool->HighlightAt(TimeRemappingBenchStep::kDone, "Done", GE::kArrowDown);
}

}  // namespace GEW::Testing
