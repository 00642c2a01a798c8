/*
 * Takes the add-narration guided edit through GuidedEditBench and checks the step shown, the lit
 * control, the error band and the resulting sequence. Apart from the first test, which varies the
 * workspace, the benches start in Expert audio mode. The edit's first step depends on whether an
 * input source is listed, so a test that wants to skip the set-up steps names a microphone before
 * it picks the card. After that the edit moves by Next, Back, clicks on view controls or posted
 * step reports, and State() is read afresh after each move. The source list, posted commands and
 * view log are reached through free functions and not through the bench.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/AudioInput.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace NarrationSteps = GE::Steps::AddNarration;

// Named functions, so that table rows can give them as their `.act`. Next need not change the
// step: at a step left to a view the row expects the same step again.
void NarrationNext(GuidedEditBench& b) { b.ClickNext(); }
void NarrationBack(GuidedEditBench& b) { b.ClickBack(); }

// Gives a running total over the recorded commands, not the number since the last call, so a test
// clears the record first and then expects 1, 2, 3 as the hardware step shows again.
long HardwarePreferencesPosted() {
    const auto posted = Tuvex::Testing::GetPostedCommands();
    return std::count_if(posted.begin(), posted.end(), [](const auto& record) {
        return record.id == static_cast<Tuvex::CommandID>(WSP::kCmdAudioHardwarePreferences);
    });
}

// One listed name is enough for the edit to pass over the set-up steps. Call it before the card is
// picked; once the edit waits at kSelectSource, a new name counts only at the following Next.
void SetMicrophone() { Tesk::Testing::SetAudioInputSourceNames({u"USB Microphone"}); }

// Takes a new State() on each call, so the answer holds for that moment only; ask again after
// every move that may open or hide the panel.
bool NarrationPanelShown(const GuidedEditBench& bench) {
    const auto panels = bench.State().panels;
    return std::find(panels.begin(), panels.end(), "AudioNarration") != panels.end();
}

// The range starts at whichever step comes first, so steps passed over are not counted in it, and
// Back is off there even when earlier steps exist in the table of steps.
TEST(NarrationGuidedEdit, FirstStepFollowsTheWorkspaceAndItsAudioMode) {
    struct NarrationCase {
        const char* name;
        bool expert;
        bool audioMode;
        bool noWorkspace;
        std::uint32_t first;
    };
    // Only Expert in video mode begins at kWelcome. Quick begins at the tool button although its
    // audioMode is false, and by then the workspace is kMasterRoomID.
    const NarrationCase cases[] = {
        {"Expert, audio mode", true, true, false, NarrationSteps::kHighlightToolButton},
        {"Expert, video mode", true, false, false, NarrationSteps::kWelcome},
        {"Quick", false, false, false, NarrationSteps::kHighlightToolButton},
        {"no workspace", false, false, true, NarrationSteps::kHighlightToolButton},
    };
    for (const auto& c : cases) {
        GuidedEditBench bench({.expert = c.expert, .expertAudioMode = c.audioMode});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        SetMicrophone();
        // Here the edit is started on the editor itself and not by its card, so the bench has to
        // be settled by hand before its state is read. The workspace is left unchecked for this
        // row.
        if (c.noWorkspace) {
            ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
            ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAddNarration));
            bench.Settle();
        } else {
            ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddNarration)) << c.name;
        }
        const auto state = bench.State();
        EXPECT_EQ(state.step, c.first) << c.name;
        EXPECT_EQ(state.rangeFirst, static_cast<int>(c.first)) << c.name;
        EXPECT_EQ(state.rangeLast, static_cast<int>(NarrationSteps::kDone)) << c.name;
        EXPECT_FALSE(state.back) << c.name;
        if (!c.noWorkspace) { EXPECT_EQ(state.workspace, WSP::kMasterRoomID) << c.name; }
    }
}

// Without a source the edit opens at kGettingStarted and is then held at kSelectSource until a
// Next finds one. Each showing of kSelectSource posts the hardware preferences command once,
// whether it is reached by Next, by a refused Next or by Back.
TEST(NarrationGuidedEdit, WithoutAMicrophoneTheSetUpStepsComeFirst) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    // The counts below are totals, so commands posted while the bench came up must not be among
    // them.
    Tuvex::Testing::ClearPostedCommands();
    bench.RunTable({
        {.action = "picks the card without an input source",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAddNarration); },
         .step = NarrationSteps::kGettingStarted,
         .heading = "Adding Narration to your movie",
         .next = true,
         .back = false,
         .range = std::make_pair(NarrationSteps::kGettingStarted, NarrationSteps::kDone)},
        {.action = "Next opens the audio hardware preferences",
         .act = NarrationNext,
         .step = NarrationSteps::kSelectSource,
         .heading = "Audio Hardware",
         .next = true,
         .back = true},
    });
    EXPECT_EQ(HardwarePreferencesPosted(), 1);
    // The preferences the texts name are not this editor's: the error band
    // says what is missing, and Next looks again.
    const std::string noDevice = "No recording device was found";
    EXPECT_NE(bench.State().error.find(noDevice), std::string::npos) << GEW::Testing::Print(bench.State());
    bench.RunTable({{.action = "Next while still without a source", .act = NarrationNext,
                     .step = NarrationSteps::kSelectSource,
                     .next = true,
                     .back = true}});
    // The refused Next leaves the step where it was but shows it anew, which posts the command
    // again: 1 before, 2 now.
    EXPECT_EQ(HardwarePreferencesPosted(), 2);
    EXPECT_NE(bench.State().error.find(noDevice), std::string::npos);
    SetMicrophone();
    bench.RunTable({
        {.action = "a microphone attached, Next",
         .act = NarrationNext,
         .step = NarrationSteps::kHighlightToolButton,
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Tools"},
    });
    EXPECT_EQ(bench.State().error, "") << "the device was found: the band goes";
    bench.RunTable({
        {.action = "Back shows the hardware step again", .act = NarrationBack, .step = NarrationSteps::kSelectSource},
    });
    // Back posts the command a third time although a source is now listed; the error band stays
    // empty because the device is found.
    EXPECT_EQ(HardwarePreferencesPosted(), 3);
    EXPECT_EQ(bench.State().error, "");
}

// Covers the whole path to the end. The tool and narration buttons and the recording steps are
// left by using the lit control, and only the last step is left by Next.
TEST(NarrationGuidedEdit, RecordsAndReviewsANarration) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    SetMicrophone();
    // The recording goes in at the playhead: set to 1 here, it is found as Narration[1,3) on A1 at
    // the end.
    bench.SetPlayhead(1);
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAddNarration); },
         .step = NarrationSteps::kHighlightToolButton,
         .heading = "Adding Narration to your movie",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Tools",
         .range = std::make_pair(NarrationSteps::kHighlightToolButton, NarrationSteps::kDone)},
        {.action = "Next only leaves the clip options",
         .act = NarrationNext,
         .step = NarrationSteps::kHighlightToolButton},
        {.action = "opens Tools",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Tools"); },
         .step = NarrationSteps::kHighlightNarrationButton,
         .back = true,
         .highlight = "ClipOptions: Narration"},
        {.action = "chooses Narration: the manager opens the panel",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Narration"); },
         .step = NarrationSteps::kStartRecording,
         .heading = "Start Recording",
         .highlight = "AudioNarration: Record"},
    });
    // The next table clicks Record and Play, which belong to this panel, so the panel has to be up
    // before it runs.
    EXPECT_TRUE(NarrationPanelShown(bench)) << GEW::Testing::Print(bench.State());
    // Recording is the single edit of the walk, one undo entry named Insert. Playing back only
    // moves the step, and that name is still on top when the edit has ended.
    bench.RunTable({
        {.action = "records",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kAudioNarrationViewID, "Record"); },
         .step = NarrationSteps::kReviewRecording,
         .heading = "Review Recording",
         .highlight = "AudioNarration: Play",
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "plays it back",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kAudioNarrationViewID, "Play"); },
         .step = NarrationSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true},
    });
    bench.RunTable({
        {.action = "Next ends it", .act = NarrationNext, .step = 0u, .undoName = "Insert", .overlay = false},
    });
    EXPECT_NE(bench.State().describe.find("A1: Narration[1,3)"), std::string::npos) << bench.State().describe;
}

// A component that cannot be made or lacks an interface lists no source.
TEST(NarrationGuidedEdit, ABrokenAudioInputComponentMeansNoSource) {
    // The flags stand for what must hold in turn before a source can be listed: the component is
    // registered, it offers its service, and it offers the source list.
    struct BrokenCase {
        const char* name;
        bool registered;
        bool service;
        bool sources;
    };
    const BrokenCase cases[] = {
        {"unregistered", false, true, true},
        {"no service", true, false, true},
        {"no source list", true, true, false},
        {"sound", true, true, true},
    };
    for (const auto& c : cases) {
        GuidedEditBench bench({.expert = true, .expertAudioMode = true});
        ASSERT_TRUE(bench.IsReady());
        // A microphone is named in every case, so an empty list can come only from the broken
        // component.
        SetMicrophone();
        Tesk::Testing::SetAudioInputRegistered(c.registered);
        Tesk::Testing::SetAudioInputInterfaces(c.service, c.sources);
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddNarration)) << c.name;
        const bool sound = c.registered && c.service && c.sources;
        EXPECT_EQ(bench.State().step, sound ? NarrationSteps::kHighlightToolButton : NarrationSteps::kGettingStarted)
            << c.name;
        // The sound case stays at the tool button through both presses, since Next leaves that
        // step to the view. A broken one goes from kGettingStarted to kSelectSource on the first
        // press and is held there on the second.
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, sound ? NarrationSteps::kHighlightToolButton : NarrationSteps::kSelectSource)
            << c.name;
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, sound ? NarrationSteps::kHighlightToolButton : NarrationSteps::kSelectSource)
            << c.name;
    }
}

// Choosing Narration opens the panel, so Back over that step has to hide it again, and a second
// click on Narration must bring back both the step and the panel.
TEST(NarrationGuidedEdit, BackFromRecordHidesTheNarrationPanel) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    SetMicrophone();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddNarration));
    bench.ClickControl(WSP::kClipOptionsViewID, "Tools");
    bench.ClickControl(WSP::kClipOptionsViewID, "Narration");
    ASSERT_EQ(bench.State().step, NarrationSteps::kStartRecording);
    ASSERT_TRUE(NarrationPanelShown(bench));
    // Emptied just before Back, so that the entry looked for below can come only from that press
    // and not from the way here.
    GEW::Testing::ViewLog().clear();
    bench.ClickBack();
    EXPECT_EQ(bench.State().step, NarrationSteps::kHighlightNarrationButton);
    EXPECT_FALSE(NarrationPanelShown(bench)) << GEW::Testing::Print(bench.State());
    EXPECT_TRUE(GEW::Testing::ViewLogHas("ClipOptions.ProcessCoachMarksState(1205, back)"));
    bench.ClickControl(WSP::kClipOptionsViewID, "Narration");
    EXPECT_EQ(bench.State().step, NarrationSteps::kStartRecording);
    EXPECT_TRUE(NarrationPanelShown(bench));
}

// Each view left out in turn: the steps still show and move on the reports.
TEST(NarrationGuidedEdit, MissingViewsAreSkipped) {
    for (const auto* missing : {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID, &WSP::kAudioNarrationViewID}) {
        GuidedEditBench bench({.expert = true, .expertAudioMode = true, .missingViews = {*missing}});
        ASSERT_TRUE(bench.IsReady());
        SetMicrophone();
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddNarration));
        // The posted report stands in for the click that a missing view cannot give. The loop
        // starts at the second step because the card has already shown the first, and it relies on
        // the step numbers running without a gap up to kDone.
        for (std::uint32_t step = NarrationSteps::kHighlightNarrationButton; step <= NarrationSteps::kDone; ++step) {
            bench.Post(GE::GEStepDoneMessage());
            EXPECT_EQ(bench.State().step, step);
        }
        bench.ClickBack();
        EXPECT_EQ(bench.State().step, NarrationSteps::kReviewRecording);
    }
}

TEST(NarrationGuidedEdit, CancelAfterTheRecordingKeepsIt) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    SetMicrophone();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddNarration));
    bench.ClickControl(WSP::kClipOptionsViewID, "Tools");
    bench.ClickControl(WSP::kClipOptionsViewID, "Narration");
    bench.ClickControl(WSP::kAudioNarrationViewID, "Record");
    // Taken after the recording, so the comparison shows that closing neither removes the
    // narration nor changes the number of undo entries.
    const auto before = bench.State();
    ASSERT_EQ(before.step, NarrationSteps::kReviewRecording);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, "Insert");
}

// No microphone is named here, which is why a single Next from the card's first step arrives at
// the hardware step.
TEST(NarrationGuidedEdit, SnapshotOfTheHardwareStep) {
    // The picture goes to the folder named by the environment variable, or to the test framework's
    // temporary folder when it is unset.
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddNarration));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, NarrationSteps::kSelectSource);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1202.png").string()));
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    EXPECT_EQ(bench.State().picture, "E_Narration.png");
}

}  // namespace
