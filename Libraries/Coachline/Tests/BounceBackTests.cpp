// The bounce-back guided edit on the guided-edit bench: the clip step and its
// selection test, the user's timeline work, the jumps over the dialog steps,
// the hand-over to Export & Share, the media test and the listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>

#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "ClipSelectionTable.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/GEBounceBack.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "ShareBay/ShareView.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/Player.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace BounceSteps = GE::Steps::BounceBack;
using BounceSelection = std::vector<std::string>;

// Long enough for the animated GIF of the few seconds to be saved.
constexpr int kBounceSaveMilliseconds = 20000;

// Two clips of 4 s each on Video 1, with audio below. B and b share the mark ^1; the tests select
// B and delete b, and A stays untouched as the clip that was not chosen.
constexpr const char* kBounceLine = "V1: A[0,4) B[4,8)^1\nA1: a[0,4) b[4,8)^1";

// Plain functions for the two buttons, so that the tables and the work list can name them as an
// act.
void BounceNext(GuidedEditBench& b) { b.ClickNext(); }
void BounceBack(GuidedEditBench& b) { b.ClickBack(); }

// The clip of 'Video 1' at the time, selected as a click on it does.
void BounceSelectAt(GuidedEditBench& b, double seconds) {
    // Looks the clip up by time and not by name, which is how the pasted copy of B is reached.
    const auto sequence = Dravo::GetActiveSequence();
    // The choice is built in a selection of its own and then copied over the current one in a
    // single step, so the guided edit does not meet a half-made selection.
    auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
    chosen->Add(b.Project().Track(BE::kMediaType_Video, 0)->GetTrackItem(BE::kTrackItemType_Clip,
                                                                        BE::Testing::Seconds(seconds)));
    sequence->GetCurrentSelection()->CopyFrom(chosen);
    b.Settle();
}

// The edit brought to a step by the user's own work from wherever it is.
void BounceTo(GuidedEditBench& b, std::uint32_t step) {
    // The card is picked only when no step is shown. A failed assertion leaves this function but
    // not the calling test, which is why callers check the step again before they rely on it.
    if (b.State().step == 0) { ASSERT_TRUE(b.PickCard(GE::kCmdGEBounceBack)); }
    // One act for each step from the introduction to Save, in the order of the steps: each does
    // what its step waits for, and the last one leads to the final step. A step added to the edit
    // needs its act at the same place here.
    const std::function<void(GuidedEditBench&)> work[] = {
        BounceNext,  // the introduction
        [](GuidedEditBench& g) { g.SelectClips({"B"}); },
        [](GuidedEditBench& g) { g.DeleteAudio("b"); },
        BounceNext,  // left trim
        BounceNext,  // right trim
        BounceNext,  // fit
        [](GuidedEditBench& g) { g.ClickControl(WSP::kTimelineViewID, "Time Stretch"); },
        [](GuidedEditBench& g) {
            // The stretch works on the selection, so B is selected first. At double speed its 4 s
            // become 2 s, and B then covers [4,6).
            g.SelectClips({"B"});
            g.TimeStretchSelection(2.0, false);
        },
        [](GuidedEditBench& g) { g.CopySelection(); },
        [](GuidedEditBench& g) {
            // 6.0 is the end of the stretched B, so the copy lands right behind it and covers
            // [6,8).
            g.MovePlayhead(6.0);
            g.PasteAtPlayhead();
        },
        [](GuidedEditBench& g) { g.ClickControl(WSP::kTimelineViewID, "Time Stretch"); },
        [](GuidedEditBench& g) {
            // 7.0 is the middle of the copy in [6,8), so the reversal hits the copy and leaves B
            // alone.
            BounceSelectAt(g, 7.0);
            g.TimeStretchSelection(2.0, true);
        },
        BounceNext,  // Export & Share
        [](GuidedEditBench& g) { g.ClickControl(WSP::kShareViewID, "Animated GIF"); },
        [](GuidedEditBench& g) { g.ClickControl(WSP::kShareViewID, "Save"); },
    };
    // Every call walks the list from its first act, also when the edit already stands at a later
    // step; the step is therefore read anew before each act.
    for (const auto& act : work) {
        const auto at = b.State().step;
        // Stops as soon as the wanted step shows, before its own work is done. A step number below
        // the introduction, such as 0 after the edit has ended, stops the walk too.
        if (at == step || at < BounceSteps::kIntroduction) return;
        act(b);
    }
}

// Exported through the platform's own Share page.
TEST(BounceBackGuidedEdit, MakesABounceBackClipAndExportsIt) {
    // Expert is not asked for here because the first row picks the card in Quick. The platform's
    // views are switched on so that a real Share page does the export at the end.
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = kBounceLine, .platformViews = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Taken before the card is picked, to be compared with the sequence that the finished work
    // leaves.
    const auto start = bench.State();
    bench.RunTable({
        {.action = "picks the card in Quick: Expert opens at the introduction",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEBounceBack); },
         .step = BounceSteps::kIntroduction,
         .heading = "Create Bounce Back Effect",
         .next = true,
         .back = false,
         .range = std::make_pair(BounceSteps::kIntroduction, BounceSteps::kDone)},
        {.action = "Next",
         .act = BounceNext,
         .step = BounceSteps::kSelectClip,
         .heading = "Choose a clip",
         .next = false,
         .back = true,
         .highlight = "Timeline: clips"},
        {.action = "playhead at 1 s, selects B: the playhead moves into B",
         .act =
             [](GuidedEditBench& b) {
                 // 1 s lies outside B, which starts at 4 s, so the expected playhead of 4.0 can
                 // only come from a move made on the selection.
                 b.MovePlayhead(1.0);
                 b.SelectClips({"B"});
             },
         .step = BounceSteps::kDeleteAudio,
         .heading = "Remove audio from the clip",
         .next = false,
         .back = true,
         .selection = BounceSelection{"V1:1"},
         .playhead = 4.0},
        {.action = "deletes B's audio",
         .act = [](GuidedEditBench& b) { b.DeleteAudio("b"); },
         .step = BounceSteps::kTrimLeft,
         .heading = "Choose the starting point",
         .next = true,
         .back = true,
         .undoName = "Delete",
         .userEdits = 1},
        {.action = "trims B's left edge, Next",
         .act =
             [](GuidedEditBench& b) {
                 // The step does not move on by the trim itself: the user trims as wanted and then
                 // presses Next, so both belong to one row.
                 b.TrimClipEdges("B", 1.0, 0.0);
                 b.ClickNext();
             },
         .step = BounceSteps::kTrimRight,
         .heading = "Choose the ending point",
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "trims B's right edge, Next",
         .act =
             [](GuidedEditBench& b) {
                 // Taking 1 s off each edge leaves 2 of B's 4 s for the stretch that follows.
                 b.TrimClipEdges("B", 0.0, -1.0);
                 b.ClickNext();
             },
         .step = BounceSteps::kFitToScreen,
         .heading = "Fit to Timeline",
         .next = true,
         .back = true,
         .undoName = "Trim",
         .userEdits = 1,
         .arrowShown = true},
        {.action = "Next",
         .act = BounceNext,
         .step = BounceSteps::kTimeStretchFirst,
         .next = false,
         .back = true,
         .highlight = "Timeline: clips"},
        {.action = "opens Time Stretch",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Time Stretch"); },
         .step = BounceSteps::kChangeSpeed,
         .heading = "Change the speed of the clip",
         .next = true},
        {.action = "speed 200, OK",
         .act =
             [](GuidedEditBench& b) {
                 // Speed 2.0 is the 200 of the dialog: the trimmed 2 s of B shrink to 1 s.
                 b.SelectClips({"B"});
                 b.TimeStretchSelection(2.0, false);
             },
         .step = BounceSteps::kCopyClip,
         .heading = "Copy the clip",
         .next = false,
         .undoName = "Time Stretch",
         .userEdits = 1},
        {.action = "copies B", .act = [](GuidedEditBench& b) { b.CopySelection(); }, .step = BounceSteps::kPasteClip},
        {.action = "pastes at B's end",
         .act =
             [](GuidedEditBench& b) {
                 // The end is read from the model, since the trims and the stretch have moved it
                 // away from the 8 s of the starting line.
                 b.MovePlayhead(b.Project().Item("B")->GetEnd().GetSeconds());
                 b.PasteAtPlayhead();
             },
         .step = BounceSteps::kTimeStretchSecond,
         .heading = "Open \"Time Stretch\"",
         .next = false,
         .undoName = "Paste",
         .userEdits = 1},
        {.action = "opens Time Stretch on the copy",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Time Stretch"); },
         .step = BounceSteps::kReverseSpeed,
         .heading = "Reverse the second clip"},
        {.action = "reverses the copy",
         .act =
             [](GuidedEditBench& b) {
                 // The copy is 1 s long like the stretched B, so half a second past B's end is its
                 // middle. A lookup exactly on the cut would depend on which clip owns that time.
                 BounceSelectAt(b, b.Project().Item("B")->GetEnd().GetSeconds() + 0.5);
                 b.TimeStretchSelection(2.0, true);
             },
         .step = BounceSteps::kExportToAnimated,
         .heading = "Preview & export",
         .next = true,
         .back = true,
         .undoName = "Time Stretch",
         .userEdits = 1,
         .arrowShown = true},
    });
    const auto exportStep = bench.State();
    EXPECT_EQ(exportStep.arrowDirection, static_cast<int>(GE::kArrowUp));
    EXPECT_EQ(exportStep.picture, "E_Publish.png");
    // The sequence as the user's edits left it. The export steps below must not change it, which
    // is checked once the edit has ended.
    const auto made = exportStep.describe;
    EXPECT_NE(made, start.describe);
    bench.RunTable({
        {.action = "Next opens the share panel",
         .act = BounceNext,
         .step = BounceSteps::kOpenPublishPanel,
         .next = false,
         .back = true,
         .highlight = "Share: Animated GIF"},
        {.action = "picks the animated GIF",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Animated GIF"); },
         .step = BounceSteps::kStartExport,
         .heading = "Export as GIF",
         .next = false,
         .highlight = "Share: Save"},
    });
    // Back at Save lands on the preview, whose Play the page would cover:
    // the page closes, and Export & Share opens it again.
    const auto sharePanelShown = [&bench] {
        // The state lists its panels in UTF-8, so the view id is converted before it is looked up.
        const auto panels = bench.State().panels;
        return std::find(panels.begin(), panels.end(), qelcore::utility::UTF16to8(WSP::kShareViewID)) != panels.end();
    };
    // Checked while the page is open, so that its absence after Back proves it was closed and not
    // that it never showed.
    EXPECT_TRUE(sharePanelShown());
    // Back jumps over the step that picks the format and lands on the preview, two steps before
    // Save.
    bench.RunTable({{.action = "Back at Save",
                     .act = [](GuidedEditBench& b) { b.ClickBack(); },
                     .step = BounceSteps::kExportToAnimated,
                     .heading = "Preview & export"}});
    EXPECT_FALSE(sharePanelShown()) << "the Share page stayed over the preview's Play";
    // After Back the path to Save is walked again from the preview, including the choice of the
    // GIF. At Save, Next leaves the step as it is; only the page's own Save button leads on.
    bench.RunTable({
        {.action = "Next opens the share panel again", .act = BounceNext, .step = BounceSteps::kOpenPublishPanel},
        {.action = "picks the animated GIF again",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Animated GIF"); },
         .step = BounceSteps::kStartExport,
         .highlight = "Share: Save"},
        {.action = "Next does nothing here", .act = BounceNext, .step = BounceSteps::kStartExport},
        {.action = "Save",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Save"); },
         .step = BounceSteps::kDone,
         .heading = "You're done",
         .next = true,
         .back = true},
        {.action = "Next ends the guided edit", .act = BounceNext, .step = 0u, .overlay = false},
    });
    EXPECT_EQ(bench.State().describe, made);
    // Six edits by the user: the audio's deletion, two trims, the first Time Stretch, the paste
    // and the second Time Stretch. Copying adds none, nor do the guided steps or the export.
    EXPECT_EQ(bench.State().undo.undoCount, 6u);
    // The page, hidden with the edit's end, saved the animated GIF.
    bench.Editor().Advance(kBounceSaveMilliseconds);
    // The page is taken from the map of live views. The cast further down also proves that this is
    // the platform's own Share view and not a scripted one, so its finished path can be asked for.
    const auto page = WSP::ViewFactory::GetViewMap().find(WSP::kShareViewID);
    ASSERT_NE(page, WSP::ViewFactory::GetViewMap().end());
    ASSERT_TRUE(page->second);
    auto* share = dynamic_cast<ShareBay::ShareView*>(page->second->GetView());
    ASSERT_NE(share, nullptr);
    const std::string saved = qelcore::utility::UTF16to8(share->GetFinishedPath());
    // Both halves are needed: the ending shows that the chosen format was used, the file on disk
    // that the save really ran to its end.
    EXPECT_TRUE(saved.ends_with(".gif") && std::filesystem::is_regular_file(saved)) << saved;
}

}  // namespace

namespace {

// The setup shared by most tests below: the same two clips, in Expert, without asking for the
// platform's views.
GuidedEditBench::Options BounceExpert() { return {.sequence = kBounceLine, .expert = true}; }

// What the views of the workspace would do to let the user go on.
void BounceEnableNext() {
    // Switches Next on in the window itself, past the step's own decision. Without an information
    // window it does nothing.
    if (auto info = GE::CoachMarksManager::Instance()->GetInfoWindow()) info->SetNextButtonState(true, true);
}

// Back and Next do not always go to the neighbouring step: where the step beside belongs to a
// dialog that is no longer open, or to work already done, they land further away.
TEST(BounceBackGuidedEdit, BackAndNextJumpOverTheDialogSteps) {
    // From the left trim, Back passes both the audio step and the clip step. From copy it passes
    // the speed step and lands where the dialog is opened. Save is the exception for Next: it
    // stays even when the button is enabled.
    const struct {
        const char* what;
        std::uint32_t from;
        bool next;
        std::uint32_t lands;
    } cases[] = {
        {"Back at the left trim", BounceSteps::kTrimLeft, false, BounceSteps::kIntroduction},
        {"Back at copy", BounceSteps::kCopyClip, false, BounceSteps::kTimeStretchFirst},
        {"Back at preview", BounceSteps::kExportToAnimated, false, BounceSteps::kTimeStretchSecond},
        {"Back at Save", BounceSteps::kStartExport, false, BounceSteps::kExportToAnimated},
        {"enabled Next at the first Time Stretch", BounceSteps::kTimeStretchFirst, true, BounceSteps::kCopyClip},
        {"enabled Next at the second Time Stretch", BounceSteps::kTimeStretchSecond, true,
         BounceSteps::kExportToAnimated},
        {"Next at Save", BounceSteps::kStartExport, true, BounceSteps::kStartExport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bench for each case, since BounceTo edits the sequence on its way and an earlier
        // jump would change where the next walk starts.
        GuidedEditBench bench(BounceExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        BounceTo(bench, c.from);
        ASSERT_EQ(bench.State().step, c.from);
        // Taken after the walk and before the jump, so that the comparison covers the jump alone:
        // it may change the step, but neither the sequence nor the undo stack.
        const auto before = bench.State();
        if (c.next) {
            // The Time Stretch steps show with Next off, and a click on a disabled button would
            // test nothing.
            BounceEnableNext();
            bench.ClickNext();
        } else {
            bench.ClickBack();
        }
        const auto after = bench.State();
        EXPECT_EQ(after.step, c.lands) << GEW::Testing::Print(after);
        EXPECT_EQ(after.describe, before.describe);
        EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    }
}

TEST(BounceBackGuidedEdit, ReportsAndPanelStatesChangeNothing) {
    GuidedEditBench bench(BounceExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEBounceBack));
    // The steps are listed in the order of the edit because one bench goes through all of them:
    // BounceTo only leads forward from the step reached before.
    for (const std::uint32_t step : {BounceSteps::kIntroduction, BounceSteps::kSelectClip, BounceSteps::kDeleteAudio,
                                     BounceSteps::kTrimLeft, BounceSteps::kTimeStretchFirst}) {
        SCOPED_TRACE(step);
        if (bench.State().step != step) BounceTo(bench, step);
        ASSERT_EQ(bench.State().step, step);
        // Zero, two small values and the largest 32-bit value, so that a step which took any of
        // them as a sign to go on or back would show it.
        for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            bench.Post(GE::GEDragNDropDoneMessage(value));
            // The panel message gets 0 and the largest value as they are; 1 and 2 are replaced by
            // two codes of its own.
            bench.Post(GE::GEUpdateInfoPanelMessage(value == 2u ? 13219u : value == 1u ? 0x516D547Au : value));
            EXPECT_EQ(bench.State().step, step) << value;
        }
    }
    // The edit still stands at the last step of the loop, the first Time Stretch, so this is the
    // name expected.
    EXPECT_EQ(qelcore::utility::UTF16to8(GE::CoachMarksManager::Instance()->GetWorkflowStepName()),
              "BounceBackGEStep_TimeStretch_First");
    // Emptied first, so that the list compared below holds only what this one message opened.
    Dravo::Testing::ResetHelpCenter();
    bench.Post(GE::GEMoreInfoMessage());
    EXPECT_EQ(Dravo::Testing::GetOpenedHelpPages(),
              std::vector<qelcore::utility::PlatformString>{Dravo::kHelpVantrelleMirovel40_HomePageID});
}

TEST(BounceBackGuidedEdit, ClipStepDecidesEverySelection) {
    using GEW::Testing::SelectionPayload;
    // Uses the sequence of the shared selection table in place of the bounce line, because the
    // cases need titles, a slowed clip and a clip with an effects mask.
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = GEW::Testing::kClipSelectionSequence, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // The kinds are set before the edit starts, so the clip step sees them from its first
    // selection on.
    GEW::Testing::MakeClipSelectionKinds(bench.Project());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEBounceBack));
    bench.ClickNext();
    // The flag after the payload tells whether the selection fits and leads on to the audio step.
    // One clip fits, slowed or not, and so does a clip together with its mask; two clips or a
    // title do not. The first two rows announce a sequence other than the active one and are
    // refused although clips are selected.
    GEW::Testing::RunClipSelectionCases(
        bench, BounceSteps::kSelectClip, BounceSteps::kDeleteAudio,
        {
            {"an empty sequence with a selection", {"A", "B"}, SelectionPayload::kEmpty, false, {"V1:0", "V1:1"}},
            {"another sequence", {"A"}, SelectionPayload::kOther, false, {"V1:0"}, true},
            {"nothing", {}, SelectionPayload::kActive, false, {}},
            {"one plain clip", {"A"}, SelectionPayload::kActive, true, {"V1:0"}},
            {"a slowed clip", {"S"}, SelectionPayload::kActive, true, {"V1:6"}},
            {"two clips", {"A", "B"}, SelectionPayload::kActive, false, {}},
            {"title media", {"T"}, SelectionPayload::kActive, false, {}},
            {"a rich title", {"R"}, SelectionPayload::kActive, false, {}},
            {"a clip with its effects mask", {"H", "M"}, SelectionPayload::kActive, true, {"V1:4", "V2:0"}},
        });
}

// B covers [4,8). A playhead within it, both ends included, stays where it is: 5.5 stays 5.5 and
// 8.0 stays 8.0. From outside it goes to B's start, so 1.0 and 12.0 both become 4.0.
TEST(BounceBackGuidedEdit, ChosenClipBringsThePlayheadIntoIt) {
    const struct {
        const char* what;
        double playhead;
        double after;
    } cases[] = {
        {"before", 1.0, 4.0}, {"at the start", 4.0, 4.0}, {"inside", 5.5, 5.5},
        {"at the end", 8.0, 8.0}, {"after", 12.0, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // C runs to 14 s so that the playhead at 12.0 still stands on a clip, behind B.
        GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4) B[4,8) C[8,14)", .expert = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        BounceTo(bench, BounceSteps::kSelectClip);
        bench.MovePlayhead(c.playhead);
        bench.RunTable({{.action = "selects B",
                         .act = [](GuidedEditBench& b) { b.SelectClips({"B"}); },
                         .step = BounceSteps::kDeleteAudio,
                         .selection = BounceSelection{"V1:1"},
                         .playhead = c.after}});
    }
    {
        SCOPED_TRACE("no player: the playhead stays, the step moves on");
        GuidedEditBench bench(BounceExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        BounceTo(bench, BounceSteps::kSelectClip);
        // Outside B again, where the playhead would normally be moved to 4.0; staying at 1.0 shows
        // that no move took place.
        bench.MovePlayhead(1.0);
        // The refusal is switched on for the selection only and taken back at once, because it is
        // set outside the bench and would reach whatever asks for a player afterwards.
        Tesk::Testing::SetSequencePlayersRefused(true);
        bench.SelectClips({"B"});
        Tesk::Testing::SetSequencePlayersRefused(false);
        EXPECT_EQ(bench.State().step, BounceSteps::kDeleteAudio);
        EXPECT_DOUBLE_EQ(bench.PlayheadSeconds(), 1.0);
    }
    {
        SCOPED_TRACE("entering with a fitting clip only enables Next");
        GuidedEditBench bench(BounceExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEBounceBack));
        // B is selected before its step is shown. The step then finds a fitting clip on entry, but
        // it waits for the user's Next and leaves the playhead at 1.0, though B starts at 4.
        bench.SelectClips({"B"});
        bench.MovePlayhead(1.0);
        bench.RunTable({{.action = "Next to the clip step",
                         .act = BounceNext,
                         .step = BounceSteps::kSelectClip,
                         .next = true,
                         .selection = BounceSelection{"V1:1"},
                         .playhead = 1.0}});
    }
}

// What counts as enough media depends on the workspace: in Expert one clip on a video track will
// do, in Quick the first video track needs two items, and a clip on Video 2 does not help there.
TEST(BounceBackGuidedEdit, MediaTest) {
    const struct {
        const char* what;
        const char* sequence;
        bool expert;
        bool present;
    } cases[] = {
        {"Expert with video", "V1: A[0,2)", true, true},
        {"Expert without video", "A1: a[0,2)", true, false},
        {"Quick with nothing on the first video track", "V2: A[0,2)", false, false},
        {"Quick with one item", "V1: A[0,2)", false, false},
        {"Quick with two items", "V1: A[0,2) B[2,4)", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GuidedEditBench bench(GuidedEditBench::Options{.sequence = c.sequence, .expert = c.expert});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        // Asked on an object of its own, without starting the edit, so the answer depends only on
        // the bench's sequence and workspace.
        EXPECT_EQ(GEW::GEBounceBack().HasRequiredMedia(), c.present);
    }
    {
        SCOPED_TRACE("no workspace");
        // An audio clip alone is too little in Expert and in Quick, so a true answer after the
        // switch must come from the missing workspace.
        GuidedEditBench bench(GuidedEditBench::Options{.sequence = "A1: a[0,2)"});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
        EXPECT_TRUE(GEW::GEBounceBack().HasRequiredMedia());
        // Started there, the edit stays without a workspace.
        ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEBounceBack));
        // With the media test passed, the edit opens at its own introduction and not at the steps
        // that add media. The text stays empty, but the range of steps is set as usual.
        bench.Settle();
        const auto state = bench.State();
        EXPECT_EQ(state.step, BounceSteps::kIntroduction);
        EXPECT_EQ(state.description, "");
        EXPECT_EQ(std::make_pair(state.rangeFirst, state.rangeLast),
                  (std::pair<int, int>(BounceSteps::kIntroduction, BounceSteps::kDone)));
    }
}

// Each entry into the clip step starts listening to the selection, so entering again must not
// leave a second listener behind, and the end of the edit must leave none.
TEST(BounceBackGuidedEdit, ListensOnceAndNotAfterTheEnd) {
    GuidedEditBench bench(BounceExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    BounceTo(bench, BounceSteps::kSelectClip);
    // Entered three times.
    bench.ClickBack();
    bench.ClickNext();
    bench.ClickBack();
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, BounceSteps::kSelectClip);
    // Put in place after the three entries, so it catches only what the selection of B sends.
    // Listeners left over from each entry would make that three messages and not one.
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
    bench.SelectClips({"B"});
    EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1);
    EXPECT_EQ(bench.State().step, BounceSteps::kDeleteAudio);
    bench.Close(true);
    ASSERT_EQ(bench.State().step, 0u);
    // With the edit ended, even a long run of announcements must bring no further step message;
    // the count below is still the 1 from before.
    for (int i = 0; i < 1000; ++i) GEW::Testing::AnnounceSelectionOf(bench.Project().Sequence(), bench.Project().Sequence());
    bench.SelectClips({"A", "B"});
    // Both clips stay selected: once the edit is over, a selection that the clip step would refuse
    // is the user's own business.
    EXPECT_EQ(bench.State().selection, (BounceSelection{"V1:0", "V1:1"}));
    EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1);
}

// Losing the active sequence before the clip step must leave the edit usable: the step shows its
// text, Back works and the edit can be closed.
TEST(BounceBackGuidedEdit, NoActiveSequenceAtTheClipStep) {
    GuidedEditBench bench(BounceExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEBounceBack));
    qelcore::testing::ContractRecorder contracts;
    // Cleared after the card is picked, so the introduction is already shown and the clip step is
    // the one that meets the missing sequence.
    Dravo::SetActiveSequence({});
    bench.ClickNext();
    EXPECT_EQ(contracts.Count(), 1u);
    // The step says what it wants; with nothing to choose from Next stays off.
    auto state = bench.State();
    EXPECT_EQ(state.step, BounceSteps::kSelectClip);
    EXPECT_EQ(state.heading, "Choose a clip");
    EXPECT_EQ(state.description, "Choose a clip for your Bounce Back effect.");
    EXPECT_EQ(state.picture, "SelectClip.png");
    EXPECT_FALSE(state.next);
    EXPECT_TRUE(state.back);
    // Next is off, so the click must neither move the step nor add a report; the count at the end
    // is still 1.
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, BounceSteps::kSelectClip);
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
    EXPECT_EQ(contracts.Count(), 1u);
}

// Closing part-way takes nothing back: what the user did on the timeline stays, with its undo
// entries.
TEST(BounceBackGuidedEdit, CancelKeepsOnlyTheUsersEdits) {
    GuidedEditBench bench(BounceExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const auto start = bench.State();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEBounceBack));
    // Starting the edit must not touch the sequence or the undo stack by itself.
    EXPECT_EQ(bench.State().describe, start.describe);
    EXPECT_EQ(bench.State().undo.undoCount, start.undo.undoCount);
    BounceTo(bench, BounceSteps::kPasteClip);
    const auto before = bench.State();
    ASSERT_EQ(before.step, BounceSteps::kPasteClip);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    // On this way BounceTo makes two edits, the deletion of b and the Time Stretch of B. It only
    // presses Next at the trim steps, and the copy is no edit, so the stretch is the newest entry.
    EXPECT_EQ(after.undo.undoCount, 2u);
    EXPECT_EQ(after.undo.undoName, "Time Stretch");
}

TEST(BounceBackGuidedEdit, SnapshotOfTheExportStep) {
    // The picture goes to the folder named in the environment when someone wants to look at it,
    // else to the test's temporary folder.
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench(BounceExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    BounceTo(bench, BounceSteps::kExportToAnimated);
    const auto state = bench.State();
    ASSERT_EQ(state.step, BounceSteps::kExportToAnimated);
    EXPECT_TRUE(state.arrowShown);
    EXPECT_EQ(state.arrowDirection, static_cast<int>(GE::kArrowUp));
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1863.png").string()));
    // A pixel in the middle of the information window that differs from the scripted views' ground
    // shows that the window was really drawn there.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

// Without video the edit first runs another guided edit, the one that adds media, as its child.
// When the child is done the bounce-back edit goes on by itself, and Back leads into the child
// again.
TEST(BounceBackGuidedEdit, ChildBringsMediaAndIsReenteredFromBehind) {
    namespace MediaSteps = GE::Steps::AddMedia;
    // Only audio, which the media test refuses in Expert, so the card opens the child's first step
    // and not the introduction.
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "A1: a[0,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEBounceBack));
    ASSERT_EQ(bench.State().step, MediaSteps::kHighlightAddMediaButton);
    // The child's own steps done as the user does them: the button in the title bar, the source,
    // then the import that puts the clip into the project view.
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    bench.ClickControl(WSP::kAddMediaViewID, "Import");
    // The drop on Video 1 gives the edit its media and leads to the introduction. Back is on here,
    // unlike at an introduction reached straight from the card, because the child lies before it;
    // it returns to the child's drag step and not to its first one.
    bench.RunTable({
        {.action = "drags the clip to Video 1",
         .act = [](GuidedEditBench& b) { b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1"); },
         .step = BounceSteps::kIntroduction,
         .heading = "Create Bounce Back Effect",
         .next = true,
         .back = true,
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Back re-enters the child from behind",
         .act = BounceBack,
         .step = MediaSteps::kDragProjectAsset},
    });
}

}  // namespace
