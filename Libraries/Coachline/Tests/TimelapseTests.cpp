/*
 * Checks the time-lapse guided edit at two levels: the verdict on a batch of added media, and the
 * walk through the steps in a GuidedEditBench. For the verdict, a text line is built into a
 * sequence, its clips are listed, and some are marked as known before JudgeTimelapseBatch sees
 * them. For the walk, LapseStart brings up the introduction, a Next leads into the sorted-media
 * child, and LapseImportThroughChild takes that child to its drag; clicks and posted messages then
 * move the steps while the tests compare the bench's state. The view log and the call log are
 * shared, so tests clear them before the action whose entries they look for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/ChildContext.h"
#include "Coachline/KnownItems.h"
#include "Coachline/TimelapseBatch.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Testing/CallLog.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/Player.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

using GEW::Testing::GuidedEditBench;
using GEW::Testing::ViewLog;
using GEW::Testing::ViewLogHas;
namespace LapseSteps = GE::Steps::Timelapse;
namespace LapseChildSteps = GE::Steps::AddSortedMedia;
using LapseVerdict = GEW::TimelapseBatch::Verdict;

// The video items of a sequence as the edit lists them, in time order.
std::vector<BE::Ref<BE::ITrackItem>> LapseVideoItems(const BE::Testing::ProjectBuilder& b) {
    std::vector<BE::Ref<BE::ITrackItem>> items;
    const auto group = b.Sequence()->GetTrackGroup(BE::kMediaType_Video);
    // Gaps are listed too and then dropped by the type test, along with empty entries, so index n
    // in the result is the nth clip however the track is spaced. Track 0 is the one read; clips on
    // a second video track do not appear.
    for (const auto& item : group->GetTrack(0)->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) items.push_back(item);
    return items;
}

// Clips named P are photos, all others video clips.
BE::Testing::ProjectBuilder LapseSequence(const std::string& line) {
    // The description is registered under the name P, so a line with several P clips gives several
    // stills without audio from one medium.
    BE::Testing::ProjectBuilder b;
    BE::MediaDescription photo;
    photo.content = BE::ContentType::kStill;
    photo.hasAudio = false;
    b.SetMedia("P", photo);
    b.Add(line);
    return b;
}

// The media check on the items added since the start: the batch is the
// items not known, wherever the user dropped them.
TEST(TimelapseBatch, OneKindIsAcceptedAndTheRestIsLeftBehind) {
    struct Case {
        const char* what;
        // Track name, then clips with half-open ranges: in "V1: P[0,1) A[1,2)" the photo ends
        // where the video starts, and there is no gap between them.
        const char* line;
        // Positions in the time-ordered listing of the items known.
        std::vector<std::size_t> known;
        LapseVerdict verdict;
        // Tells the kind of an accepted batch. A mixed batch expects false even though it holds a
        // video, so the flag means something only next to kAccepted.
        bool video;
        // The size of the refused batch: 2 for a photo with a video, 1 for a lone photo, 0 when
        // the batch is accepted or nothing is new.
        std::size_t turnedAway;
    };
    // The rows vary where the new items lie as well as what they are. With "P A P P" and positions
    // 0 and 1 known, the new items are the last two photos, so the batch is accepted although the
    // track as a whole is mixed. The limit of one applies to photos: a lone video is accepted.
    const Case cases[] = {
        {"five videos at the start, two photos added", "V1: A[0,1) B[1,2) C[2,3) D[3,4) E[4,5) P[5,6) P[6,7)",
         {0, 1, 2, 3, 4}, LapseVerdict::kAccepted, false, 0},
        {"two photos dropped before the known videos", "V1: P[0,1) P[1,2) A[2,3) B[3,4)", {2, 3},
         LapseVerdict::kAccepted, false, 0},
        {"two videos dropped between known photos", "V1: P[0,1) A[1,2) B[2,3) P[3,4)", {0, 3},
         LapseVerdict::kAccepted, true, 0},
        {"a photo then a video", "V1: P[0,1) A[1,2)", {}, LapseVerdict::kMixed, false, 2},
        {"a video then a photo", "V1: A[0,1) P[1,2)", {}, LapseVerdict::kMixed, false, 2},
        {"after a mixed batch, photos only", "V1: P[0,1) A[1,2) P[2,3) P[3,4)", {0, 1}, LapseVerdict::kAccepted,
         false, 0},
        {"one photo", "V1: P[0,1)", {}, LapseVerdict::kSingleImage, false, 1},
        {"one photo before a known video", "V1: P[0,1) A[1,2)", {1}, LapseVerdict::kSingleImage, false, 1},
        {"one video", "V1: A[0,1)", {}, LapseVerdict::kAccepted, true, 0},
        {"three videos", "V1: A[0,1) B[1,2) C[2,3)", {}, LapseVerdict::kAccepted, true, 0},
        {"nothing added", "V1: A[0,1)", {0}, LapseVerdict::kNothingNew, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = LapseSequence(c.line);
        const auto items = LapseVideoItems(b);
        GEW::KnownItems known;
        // Uses at(), so a position in the table beyond the listed clips throws and fails the test
        // instead of reading past the end.
        for (const auto at : c.known) known.Add(items.at(at));
        const auto batch = GEW::JudgeTimelapseBatch(items, known);
        EXPECT_EQ(batch.verdict, c.verdict);
        EXPECT_EQ(batch.video, c.video);
        EXPECT_EQ(batch.turnedAway.size(), c.turnedAway);
    }
    // Known items removed since: nothing new.
    const auto before = LapseSequence("V1: A[0,1) B[1,2)");
    const auto gone = LapseVideoItems(before);
    // Two items are known and one of them is still listed. The result has to come from looking the
    // item up, since a difference of counts would give 1 - 2.
    EXPECT_EQ(GEW::JudgeTimelapseBatch({gone[0]}, GEW::KnownItems(gone)).verdict, LapseVerdict::kNothingNew);
    // An empty item looked at is no clip: nothing breaks.
    std::vector<BE::Ref<BE::ITrackItem>> holes(3);
    // Three empty references with nothing known are accepted, not reported as nothing new. Code
    // that goes on to use an accepted batch therefore can't take the verdict as proof that its
    // items are non-null.
    EXPECT_EQ(GEW::JudgeTimelapseBatch(holes, GEW::KnownItems()).verdict, LapseVerdict::kAccepted);
}

// Returns -1 when no player comes back. The tests expect exactly 0.0, so a missing player fails
// them and can't pass for a playhead at the start.
double LapsePlayheadSeconds() {
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(Dravo::GetActiveSequence(), Dravo::GetProject(), player);
    return player ? player->GetCurrentPosition().GetSeconds() : -1;
}

void LapseStart(GuidedEditBench& b) {
    // The title bar's Guided button: the workspace manager follows the edit.
    b.Editor().Command(WSP::kCmdGuidedEdits);
    // A fatal assertion in a helper returns from the helper alone. The calling test runs on, and
    // its own step checks then fail as well.
    ASSERT_TRUE(b.Editor().StartGuidedEdit(GE::kCmdGETimelapse));
    // Callers read the step as soon as this returns, so pending work is settled here first.
    b.Settle();
}

// Through the sorted-media child: a new folder, files, sorted, dragged.
void LapseImportThroughChild(GuidedEditBench& b, const std::vector<std::string>& names) {
    // The child's first step must be showing, which takes a Next from the introduction after
    // LapseStart. The clicks below follow the child's order, so starting elsewhere would send them
    // to the wrong steps.
    ASSERT_EQ(b.State().step, LapseChildSteps::kHighlightProjectAssetsButton);
    b.ClickTitleBarButton(WSP::kCmdProjectAssets);
    b.ClickControl(WSP::kProjectViewID, "New Folder");
    b.ClickControl(WSP::kProjectViewID, "folder");
    b.ClickTitleBarButton(WSP::kCmdAddMedia);
    b.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    b.ImportFiles(names);
    // The sort click depends on the step the child shows after the import. The drag below it is
    // made in either case, so the clips reach the timeline even when the child is not at its sort
    // step.
    if (b.State().step == LapseChildSteps::kSortMedia) b.ClickControl(WSP::kProjectViewID, "Sort by Date Created");
    b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
}

TEST(TimelapseGuidedEdit, PhotosThroughTheChildToMusicFittedToTheVideo) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Cleared once the bench is up, so the launcher calls looked for further down come from this
    // run and not from the setup or an earlier test.
    Dravo::Testing::ClearCalls();
    bench.RunTable({
        {.action = "starts the edit",
         .act = LapseStart,
         .step = LapseSteps::kPreIntro,
         .heading = "Time-lapse Guided Edit",
         .next = true,
         .back = false,
         .range = std::make_pair(LapseSteps::kPreIntro, LapseSteps::kDone)},
    });
    EXPECT_EQ(bench.Context()->sFolderItemCount, -1);
    bench.RunTable({
        {.action = "Next: the media step finds nothing and runs the child",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = LapseChildSteps::kHighlightProjectAssetsButton,
         .heading = " Get Started"},
    });
    EXPECT_TRUE(ViewLogHas("Timeline.ProcessCoachMarksState(2151, next)"));
    // The playhead is checked here and again after the drop, because inserting three clips must
    // not leave it at their end.
    EXPECT_EQ(LapsePlayheadSeconds(), 0.0);
    LapseImportThroughChild(bench, {"Photo1.jpg", "Photo2.jpg", "Photo3.jpg"});
    auto state = bench.State();
    // Going forward, a photo batch still stops at the audio step. It is passed on the way back, as
    // BackFromThePhotoStretchStepPassesTheAudioStep shows.
    EXPECT_EQ(state.step, LapseSteps::kRemoveAudio);
    EXPECT_EQ(state.heading, " Remove Audio");
    // Three files were dragged, yet they make one undo entry, so a single undo takes the whole
    // batch off again.
    EXPECT_EQ(state.undo.undoCount, 1u);
    EXPECT_EQ(state.undo.undoName, "Insert");
    EXPECT_EQ(LapsePlayheadSeconds(), 0.0);
    // The done reports are posted by the test in place of work in the timeline and its dialog, so
    // the first rows check the order and texts of the steps, not an edit. At the title button the
    // two ways on differ: Next passes the title steps, while a done report or a click on the panel
    // enters them.
    bench.RunTable({
        {.action = "the timeline reports the audio removed",
         .act = [](GuidedEditBench& b) { b.Post(GE::GEStepDoneMessage()); },
         .step = LapseSteps::kOpenTimeStretch,
         .heading = "Adjust the Duration of the Photos",
         .next = true,
         .back = false},
        {.action = "the stretch dialog opens",
         .act = [](GuidedEditBench& b) { b.Post(GE::GEStepDoneMessage()); },
         .step = LapseSteps::kChangeDuration,
         .heading = "Change duration of images",
         .next = false},
        {.action = "the duration is set",
         .act = [](GuidedEditBench& b) { b.Post(GE::GEStepDoneMessage()); },
         .step = LapseSteps::kCheckPreview,
         .heading = "Preview the Video",
         .next = true,
         .back = true},
        {.action = "Next after the preview",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = LapseSteps::kHighlightTitleButton,
         .heading = "Add Title",
         .back = false},
        {.action = "Next at the title button passes the title steps",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = LapseSteps::kHighlightMusicButton,
         .heading = "Add Music",
         .back = true},
        {.action = "opens the Audio panel",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Audio"); },
         .step = LapseSteps::kOpenMusicPanel,
         .heading = "Add Music",
         .next = false,
         .highlight = "ClipOptions: music"},
        {.action = "drops music on Audio 1",
         .act = [](GuidedEditBench& b) { b.DropMusic(); },
         .step = LapseSteps::kChangeMusicDuration,
         .heading = "Match Music Length",
         .next = true,
         .back = false,
         .undoName = "Insert",
         .userEdits = 1},
    });
    // Checked between the two tables, while the fit step is still showing. The launcher must have
    // been given its state before Next is clicked; the matching Process call is looked for after
    // the edit has ended.
    EXPECT_FALSE(Dravo::Testing::GetCalls("ContextualControlLauncher::SetCoachMarksState(2163)").empty());
    bench.RunTable({
        {.action = "Fit Entire Video, Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = LapseSteps::kDone,
         .heading = "You're Done!",
         .next = true},
        {.action = "Next ends the edit",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = 0,
         .overlay = false},
    });
    EXPECT_FALSE(
        Dravo::Testing::GetCalls("ContextualControlLauncher::ProcessCoachMarksState(2163, 0)").empty());
}

// A batch dragged to 'Video 1' before the clips that were there is judged on
// its own items, not on the clips it pushed along.
TEST(TimelapseGuidedEdit, BatchDraggedBeforeExistingClipsIsAccepted) {
    // The clips already there are videos and the new batch is photos. Judged over the whole track,
    // the batch would count as mixed and be turned away.
    GuidedEditBench bench({.sequence = "V1: A[0,4) B[4,8)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    LapseStart(bench);
    bench.ClickNext();
    LapseImportThroughChild(bench, {"Photo1.jpg", "Photo2.jpg", "Photo3.jpg"});
    const auto state = bench.State();
    EXPECT_EQ(state.step, LapseSteps::kRemoveAudio);
    EXPECT_EQ(state.error, "");
    EXPECT_EQ(LapsePlayheadSeconds(), 0.0);
    bench.Post(GE::GEStepDoneMessage());
    // The heading speaks of photos, so the kind was taken from the three new items and not from A
    // and B behind them.
    EXPECT_EQ(bench.State().heading, "Adjust the Duration of the Photos");
}

// Moves that pass steps: Back at the preview and at the music button, the
// drop results at the title panel, and the catalogue's report at the fit step.
TEST(TimelapseGuidedEdit, NavigationPassesTheStepsItShould) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    LapseStart(bench);
    bench.ClickNext();
    // Two videos, so the headings that follow speak of clips, and the way back from the stretch
    // step differs from that of a photo batch.
    LapseImportThroughChild(bench, {"Clip1.mp4", "Clip2.mp4"});
    ASSERT_EQ(bench.State().step, LapseSteps::kRemoveAudio);
    bench.Post(GE::GEStepDoneMessage());
    EXPECT_EQ(bench.State().heading, "Adjust the Duration of the Clip");
    bench.Post(GE::GEStepDoneMessage());
    EXPECT_EQ(bench.State().heading, "Adjust the speed of the Clips");
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kCheckPreview);
    // A selection change here tells the timeline the speed step.
    ViewLog().clear();
    // The message goes out on the sequence's own station, the one the edit listens to. No
    // selection really changes; the broadcast alone is what the edit reacts to.
    const BE::Ref<BE::INotification> notification{Dravo::GetActiveSequence()};
    qelcore::messaging::BroadcastMessage(notification->GetStationID(), Dravo::SequenceClipSelectionChangedMessage(Dravo::GetActiveSequence()));
    EXPECT_TRUE(ViewLogHas("Timeline.SetCoachMarksState(2154)"));
    bench.ClickBack();
    // One Back from the preview goes two steps: kChangeDuration is passed and kOpenTimeStretch
    // shows.
    EXPECT_EQ(bench.State().step, LapseSteps::kOpenTimeStretch);
    // Back at the stretch step of a video batch lands on the audio step.
    bench.Post(GE::GEMoveToPrevStepMessage());
    EXPECT_EQ(bench.State().step, LapseSteps::kRemoveAudio);
    // Three reports lead from the audio step over the stretch and duration steps to the preview.
    for (int i = 0; i < 3; ++i) bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kCheckPreview);
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, LapseSteps::kHighlightTitleButton);
    // Once past the preview, selections tell nothing.
    ViewLog().clear();
    qelcore::messaging::BroadcastMessage(notification->GetStationID(), Dravo::SequenceClipSelectionChangedMessage(Dravo::GetActiveSequence()));
    // The log was emptied just before the broadcast, so the entry from the earlier selection
    // change can't be found here by mistake.
    EXPECT_FALSE(ViewLogHas("Timeline.SetCoachMarksState(2154)"));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, LapseSteps::kHighlightMusicButton);
    // The title steps were passed with Next, so Back returns to the title button. Once they have
    // been walked through, the same message leads to the last of them instead, as checked further
    // down.
    bench.Post(GE::GEMoveToPrevStepMessage());
    EXPECT_EQ(bench.State().step, LapseSteps::kHighlightTitleButton);

    // The title panel: drop 0 goes back and passes the title steps; 1 goes on.
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kOpenTitlePanel);
    bench.Post(GE::GEDragNDropDoneMessage(0));
    EXPECT_EQ(bench.State().step, LapseSteps::kHighlightMusicButton);
    // Goes back to the title button and into the panel again, so that drop value 1 is tried from
    // the same step as 0.
    bench.Post(GE::GEMoveToPrevStepMessage());
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kOpenTitlePanel);
    bench.Post(GE::GEDragNDropDoneMessage(1));
    EXPECT_EQ(bench.State().step, LapseSteps::kChangeTitleDuration);
    // The three clicks go from the title's duration to its text, then to its properties, then to
    // the music button.
    bench.ClickNext();
    bench.ClickNext();
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, LapseSteps::kHighlightMusicButton);
    // Walked through the title steps: Back lands on the last of them.
    bench.Post(GE::GEMoveToPrevStepMessage());
    EXPECT_EQ(bench.State().step, LapseSteps::kChangeTextProperties);
    bench.ClickNext();

    // The catalogue reported: the fit step is passed both ways.
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kOpenMusicPanel);
    // The report arrives while the music panel is showing, before the fit step is due, so the edit
    // has to remember it. The done report then leads from kOpenMusicPanel straight to kDone.
    bench.Post(GE::GEUpdateInfoPanelMessage(WSP::kCmdEmbeddedSortavel));
    bench.Post(GE::GEStepDoneMessage());
    EXPECT_EQ(bench.State().step, LapseSteps::kDone);
    bench.Post(GE::GEMoveToPrevStepMessage());
    EXPECT_EQ(bench.State().step, LapseSteps::kOpenMusicPanel);
}

// What the media check leaves for the child to say, batch after batch.
TEST(TimelapseGuidedEdit, TurnedAwayBatchesShowTheirReasonInTheChild) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    LapseStart(bench);
    bench.ClickNext();
    LapseImportThroughChild(bench, {"Photo1.jpg"});
    // The child itself turns one photo back to its Add Media step.
    auto state = bench.State();
    EXPECT_EQ(state.step, LapseChildSteps::kHighlightAddMediaButton);
    EXPECT_EQ(state.error, "You imported only one image.");
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    // Just a video is imported this time. The batch still comes out mixed because the photo
    // dragged earlier was never accepted and so still counts as new.
    bench.ImportFiles({"Clip1.mp4"});
    bench.ClickControl(WSP::kProjectViewID, "Sort by Date Created");
    bench.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
    // Photo and clip on the timeline together: mixed, the child again with its reason.
    state = bench.State();
    EXPECT_EQ(state.step, LapseChildSteps::kHighlightProjectAssetsButton);
    EXPECT_EQ(state.error, "You'd imported both photos & videos.");
    EXPECT_TRUE(bench.Context()->sMixedMediaImported);
}

// Closing midway leaves the user's edits and no subscription.
TEST(TimelapseGuidedEdit, CancelAtTheSpeedStepLeavesTheUsersEdits) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    const BE::Ref<BE::INotification> notification{Dravo::GetActiveSequence()};
    // Taken before the edit starts, because the sequence may have other listeners. The checks
    // below compare against this count rather than against fixed numbers.
    const std::size_t before = qelcore::messaging::GetListenerCount(notification->GetStationID());
    LapseStart(bench);
    bench.ClickNext();
    LapseImportThroughChild(bench, {"Photo1.jpg", "Photo2.jpg"});
    bench.Post(GE::GEStepDoneMessage());
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kChangeDuration);
    // Exactly one more listener after several steps: moving from step to step must not subscribe
    // again, or closing would have more than one to remove.
    EXPECT_EQ(qelcore::messaging::GetListenerCount(notification->GetStationID()), before + 1);
    const auto open = bench.State();
    bench.Close(true);
    const auto closed = bench.State();
    EXPECT_EQ(closed.step, 0u);
    // The sequence reads the same before and after closing, and the undo entry for the import is
    // still there, so closing rolls nothing back.
    EXPECT_EQ(closed.describe, open.describe);
    EXPECT_EQ(closed.undo.undoCount, 1u);
    EXPECT_EQ(closed.undo.undoName, "Insert");
    EXPECT_EQ(qelcore::messaging::GetListenerCount(notification->GetStationID()), before);
}

// Back at the stretch step of a photo batch passes the audio step: to the
// introduction, or into the finished child from behind.
TEST(TimelapseGuidedEdit, BackFromThePhotoStretchStepPassesTheAudioStep) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    LapseStart(bench);
    bench.ClickNext();
    LapseImportThroughChild(bench, {"Photo1.jpg", "Photo2.jpg"});
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kOpenTimeStretch);
    bench.Post(GE::GEMoveToPrevStepMessage());
    // The child is entered at its last step, the drag, and not at its first. A video batch would
    // have stopped at the audio step instead.
    EXPECT_EQ(bench.State().step, LapseChildSteps::kDragProjectAsset);
}

TEST(TimelapseGuidedEdit, SnapshotOfTheIntroductionWithItsLink) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // An unset variable gives a null pointer and so the test framework's temporary folder. A
    // folder named in the variable is not created here.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    LapseStart(bench);
    ASSERT_EQ(bench.State().step, LapseSteps::kPreIntro);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_2151.png").string()));
    // The window is reached through the manager's single instance, and after LapseStart, so that
    // the introduction's text is what the view holds.
    auto& text = GE::CoachMarksManager::Instance()->GetInfoWindow()->GetContentView().GetTextView();
    EXPECT_TRUE(text.HasLink());
    ASSERT_TRUE(text.GetLinkButton().IsVisible());
    EXPECT_EQ(bench.State().picture, "E_TimelapseCreate.png");
    // The middle of the info window must differ from the ground colour. This shows that something
    // was painted there without tying the test to an exact picture.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

// Reports of drops and media sources at the steps that take them and at
// others: only the title panel's drop and the fit step's source move.
TEST(TimelapseGuidedEdit, DropsAndSourceReportsMoveOnlyWhereTheyMean) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    LapseStart(bench);
    bench.ClickNext();
    LapseImportThroughChild(bench, {"Clip1.mp4", "Clip2.mp4"});
    ASSERT_EQ(bench.State().step, LapseSteps::kRemoveAudio);
    // The step is checked after each value, so a move forward by one value can't be hidden by a
    // move back from the next.
    for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, LapseSteps::kRemoveAudio) << value;
    }
    for (const std::uint32_t state : {0u, static_cast<std::uint32_t>(WSP::kCmdEmbeddedSortavel), 1u, 2u, 3u, 0xFFFFFFFFu, 0xFFFFFFFEu}) {
        bench.Post(GE::GEUpdateInfoPanelMessage(state));
        EXPECT_EQ(bench.State().step, LapseSteps::kRemoveAudio) << state;
    }
    // A reported source is remembered even at a step it does not move. The loop ends on
    // 0xFFFFFFFE, so 0 is posted to set it back to none before the later steps.
    bench.Post(GE::GEUpdateInfoPanelMessage(0));
    // On to the music panel, where a failed drop points at the panel again.
    for (int i = 0; i < 3; ++i) bench.Post(GE::GEStepDoneMessage());
    // The first Next leaves the preview for the title button, the second passes the title steps to
    // the music button, and the done report opens the music panel.
    bench.ClickNext();
    bench.ClickNext();
    bench.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, LapseSteps::kOpenMusicPanel);
    // Emptied so that the state message looked for below must come from the failed drop and not
    // from the arrival at this step.
    ViewLog().clear();
    bench.Post(GE::GEDragNDropDoneMessage(0));
    EXPECT_EQ(bench.State().step, LapseSteps::kOpenMusicPanel);
    EXPECT_TRUE(ViewLogHas("ClipOptions.SetCoachMarksState(2162)"));
    for (const std::uint32_t value : {1u, 2u, 0xFFFFFFFFu}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, LapseSteps::kOpenMusicPanel) << value;
    }
    // Any source other than none passes the fit step.
    for (const std::uint32_t state : {1u, 0xFFFFFFFEu}) {
        bench.Post(GE::GEUpdateInfoPanelMessage(state));
        bench.Post(GE::GEStepDoneMessage());
        EXPECT_EQ(bench.State().step, LapseSteps::kDone) << state;
        // Back passes the fit step as well and returns to the music panel, so the next source is
        // tried from the same place.
        bench.Post(GE::GEMoveToPrevStepMessage());
        EXPECT_EQ(bench.State().step, LapseSteps::kOpenMusicPanel) << state;
    }
    // With the source back at none, the same done report that led to kDone in the loop now stops
    // at the fit step.
    bench.Post(GE::GEUpdateInfoPanelMessage(0));
    bench.Post(GE::GEStepDoneMessage());
    EXPECT_EQ(bench.State().step, LapseSteps::kChangeMusicDuration);
    // The fit step shown, a report passes it at once.
    bench.Post(GE::GEUpdateInfoPanelMessage(WSP::kCmdEmbeddedSortavel));
    EXPECT_EQ(bench.State().step, LapseSteps::kDone);
}

// No active sequence: the media step is one broken contract and shows
// nothing; the edit closes as usual.
TEST(TimelapseGuidedEdit, NoActiveSequenceIsReportedAndTheEditCloses) {
    GuidedEditBench bench({.expert = true, .noSequence = true});
    ASSERT_TRUE(bench.IsReady());
    LapseStart(bench);
    ASSERT_EQ(bench.State().step, LapseSteps::kPreIntro);
    {
        // The block keeps the recorder to this one click, so a contract broken while starting or
        // closing the edit is not counted.
        qelcore::testing::ContractRecorder contracts;
        bench.ClickNext();
        EXPECT_EQ(contracts.Count(), 1u);
    }
    // The step number has moved on while the heading is still the introduction's. The media step
    // was passed without anything new being shown.
    EXPECT_EQ(bench.State().step, LapseSteps::kRemoveAudio);
    EXPECT_EQ(bench.State().heading, "Time-lapse Guided Edit");
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
}

// A run with a title: Titles & Text, Default Text dropped on 'Video 2', its
// duration, text and properties, then the music.
TEST(TimelapseGuidedEdit, ARunWithATitleWalksTheTitleSteps) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    LapseStart(bench);
    bench.ClickNext();
    LapseImportThroughChild(bench, {"Photo1.jpg", "Photo2.jpg", "Photo3.jpg"});
    // The reports finish the audio, stretch and duration steps. The Next after them leaves the
    // preview, which puts the bench at the title button where the table starts.
    for (int i = 0; i < 3; ++i) bench.Post(GE::GEStepDoneMessage());
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, LapseSteps::kHighlightTitleButton);
    // Clicking the panel at the title button enters the title steps, which Next would have passed.
    // The drop is a real edit with its own undo entry, and the three Nexts after it then reach the
    // music button.
    bench.RunTable({
        {.action = "opens Titles & Text",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); },
         .step = LapseSteps::kOpenTitlePanel,
         .heading = "Add Title",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Default Text"},
        {.action = "drops Default Text on Video 2",
         .act = [](GuidedEditBench& b) { b.DropTitleOnVideo2(); },
         .step = LapseSteps::kChangeTitleDuration,
         .heading = "Adjust Title Duration",
         .next = true,
         .back = false,
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = LapseSteps::kDragTitle,
         .heading = " Change Title Text"},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = LapseSteps::kChangeTextProperties,
         .heading = "Change Title Properties"},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = LapseSteps::kHighlightMusicButton,
         .heading = "Add Music",
         .highlight = "ClipOptions: Audio"},
    });
    // Looks for the title in the sequence itself, since the steps alone would not show that the
    // dropped clip is still there at the end.
    EXPECT_NE(bench.State().describe.find("Default Text"), std::string::npos) << bench.State().describe;
}

}  // namespace
