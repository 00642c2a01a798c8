// Music and scores dragged from the audio panel onto the storyboard: where
// they go, what the guided edits hear of them, the platform's messages when a
// score's assets are missing (also on a double-click), and a failure in the middle of a re-arranging
// drop.
#include <stdexcept>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/Notices.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/Testing/ExecuteFailure.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Import.h"
#include "Tesk/Player.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

using Tesk::Testing::DragPayloadMaker;
using Tuvex::Testing::DragScript;
namespace Steps = GE::Steps;

// Makes an audio-only description and builds the path from the name: Song(u"ocean", 2) gives
// /music/ocean.wav with a length of 2 seconds.
BE::MediaDescription Song(const char16_t* name, double seconds) {
    BE::MediaDescription d;
    d.name = name;
    d.path = std::u16string(u"/music/") + name + u".wav";
    d.hasVideo = false;
    d.hasAudio = true;
    d.content = BE::ContentType::kAudio;
    d.duration = Seconds(seconds);
    return d;
}

// The test doubles are reached through static calls, so a recorded box or an armed failure would
// outlive the test that made it; SetUp and TearDown clear them. A test that calls DropOnRow opens
// the view first, since the drop goes through mHandler, and then compares the sequence's text
// before and after.
class StoryrailScoreDrop : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        Tuvex::Testing::EventDriver::Reset();
        DragScript::Clear();
        DragScript::ClearRecords();
        Tesk::Testing::ResetImport();
        Dravo::Testing::ClearCalls();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        // The editor installs the score messages' boxes at start-up; so does this test.
        Dravo::SetNoticeBox(
            [](const qelcore::utility::PlatformString& message, const qelcore::utility::PlatformString& title) {
                Tuvex::MessageBoxW(message, title, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
            });
    }
    void TearDown() override {
        Dravo::SetNoticeBox({});
        StoryrailWindowTest::TearDown();
        DragScript::Clear();
        Tesk::Testing::ResetImport();
        // A failure armed with ThrowOnNextExecute that has not fired, say because a test stopped
        // early, would otherwise hit a later test's edit.
        Dravo::Testing::ClearExecuteFailure();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
    }
    StoryrailView& OpenView(ProjectBuilder& b) { return *OpenHandler(b, Rect(0, 0, 1200, 300)).GetStoryrailView(); }
    // The master clip of a song the builder knows by name; a score when asked.
    static BE::Ref<BE::IMasterClip> Music(ProjectBuilder& b, const std::string& name, const char16_t* title,
                                          bool score) {
        // The description is set before the master clip is asked for, so that the clip has this
        // song as its media. The whole-item test relies on the 3 seconds.
        b.SetMedia(name, Song(title, 3));
        const auto master = b.Master(name);
        // The flags are read, changed in one place and written back, so that the clip's other
        // flags keep their values.
        auto flags = master->GetFlags();
        flags.soundScore = score;
        master->SetFlags(flags);
        return master;
    }
    // An outside drag dropped near the start of the audio row (clear of the
    // guided edit's panel).
    void DropOnRow(const qelui::datatransfer::OS_ReceiveData& data) {
        auto& view = *mHandler->GetStoryrailView();
        // The point is 60 to the right of the row's left edge and half way down. It is then turned
        // into screen coordinates, because the drag comes from outside the window.
        const Rect r = view.GetRowView(kRowAudio)->ClientRect(true);
        Point p(r.x + 60, r.y + r.height / 2);
        view.ClientToScreen(p);
        DragScript::RunOutsideDrag(data, DragScript().MoveTo(p).Drop());
        Tuvex::Testing::Loop::PumpOnce();
    }
    static BE::Ref<BE::ITrackItemGroup> Selected(ProjectBuilder& b) {
        return BE::Ref<BE::ITrackItemGroup>{b.Sequence()->GetCurrentSelection()};
    }
    static qelcore::classref::InterfaceRef<> LastDropped() {
        qelcore::classref::InterfaceRef<> item;
        GetMouseEventHandler()->GetLastDroppedItem(item);
        return item;
    }
    static std::size_t BoxesSaying(const std::u16string& words) {
        std::size_t n = 0;
        // The comparison adds 1 or 0, so a box counts once however often it holds the words.
        for (const auto& box : Tuvex::Testing::MessageBoxScript::GetRecords())
            n += box.text.find(words) != std::u16string::npos;
        return n;
    }
};

// The same score is dropped in each case; the guided step and the track's lock are what differ.
// The step ends at the two panel steps, but not at the later step or when the locked track refuses
// the insertion. An accepted drop is undone at the end of its pass, so that the next starts from
// the same sequence.
TEST_F(StoryrailScoreDrop, AScoreEndsItsGuidedStepOnlyWhenItWentIn) {
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,1)");
    OpenView(b);
    const auto score = Music(b, "score", u"score", true);
    const auto original = Describe(b.Sequence());
    const auto undo = UndoCount(b.Sequence());
    const auto audioTrack = BE::Ref<BE::ITrack>{b.Sequence()->GetTrackGroup(BE::kMediaType_Audio)->GetTrack(0)};
    const struct {
        const char* what;
        std::uint32_t step;
        bool refused;
        std::size_t done;
    } cases[] = {
        {"the audio-panel step of a score", Steps::AddScore::kOpenAudioPanel, false, 1},
        {"the music step of a time-lapse", Steps::Timelapse::kOpenMusicPanel, false, 1},
        {"the step after the audio panel", Steps::AddScore::kAdjustIntensity, false, 0},
        {"the audio-panel step, the insertion refused", Steps::AddScore::kOpenAudioPanel, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GE::Testing::RunGuidedEditAt(*mManager, c.step, GE::kCmdGEAddScore);
        // Without this the refused case would find the score recorded by an earlier pass.
        GetMouseEventHandler()->SetLastDroppedItem({});
        Dravo::Testing::ClearCalls();
        audioTrack->SetLocked(c.refused);
        // Listening starts after the guided edit has been set going, so messages sent while it
        // starts are not counted.
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        DropOnRow(DragPayloadMaker().Music(score, true).Make());
        audioTrack->SetLocked(false);
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), c.done);
        EXPECT_EQ(manager.Count<GE::GEDragNDropDoneMessage>(), 0u);
        if (c.refused) {
            EXPECT_EQ(Describe(b.Sequence()), original);
            EXPECT_EQ(UndoCount(b.Sequence()), undo);
            EXPECT_FALSE(LastDropped());
            EXPECT_TRUE(Dravo::Testing::GetCalls("DoConformDialogForScore").empty());
            continue;
        }
        // One step; the score alone selected, the handler's last dropped
        // item, the player at its start; the fit-to-length offer shown.
        EXPECT_NE(Describe(b.Sequence()).find("score["), std::string::npos) << Describe(b.Sequence());
        // The whole drop must be a single undo step. The base count is taken once before the loop
        // and still holds because each inserted score is undone below.
        EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
        ASSERT_EQ(Selected(b)->GetItemCount(), 1u);
        const auto item = Selected(b)->GetAllItems().front();
        EXPECT_TRUE(LastDropped().IsSameObject(qelcore::classref::InterfaceRef<>(item.get())));
        EXPECT_EQ(GetCommonInfo()->GetPlayer()->GetCurrentPosition(), item->GetStart());
        EXPECT_EQ(Dravo::Testing::GetCalls("DoConformDialogForScore"),
                  std::vector<std::string>{"DoConformDialogForScore(1)"});
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(b.Sequence()), original);
    }
}

// A score that has to be downloaded first. A good download gives 1 attempt, no failure and 1
// finished step; a failing one still counts as 1 attempt, sends 1 failure message and leaves the
// step open. With the online flag clear, an empty list or a null record, no download is tried and
// no failure is told.
TEST_F(StoryrailScoreDrop, OnlineScoresDownloadOnceAndAFailureIsTold) {
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,1)");
    OpenView(b);
    // The import fake hands out this media for the downloaded item, so the inserted clip appears
    // as ocean[ in the sequence's text.
    Tesk::Testing::SetImportedMedia(u"ocean", Song(u"ocean", 2));
    const auto original = Describe(b.Sequence());
    const struct {
        const char* what;
        DragPayloadMaker data;
        bool downloads;
        int downloadsMade;
        std::size_t failed;
        std::size_t done;
    } cases[] = {
        {"downloaded", DragPayloadMaker().OnlineScores({u"ocean"}), true, 1, 0, 1},
        {"the download failing", DragPayloadMaker().OnlineScores({u"ocean"}), false, 1, 1, 0},
        {"the online flag clear", DragPayloadMaker().OnlineScores({u"ocean"}, false), true, 0, 0, 0},
        {"no items", DragPayloadMaker().OnlineScores({}), true, 0, 0, 0},
        {"no record", DragPayloadMaker().Address(Tuvex::kDataTypeName_MasterClipVector, nullptr).Flag(
                          Tuvex::kDataTypeName_OnlineTunewellScoreSelection, true),
         true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GE::Testing::RunGuidedEditAt(*mManager, Steps::AddScore::kOpenAudioPanel, GE::kCmdGEAddScore);
        Tesk::Testing::SetDownloadSucceeds(c.downloads);
        // The fake's count runs on from case to case, so the test compares the growth, not the
        // total.
        const int before = Tesk::Testing::GetDownloadCount();
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        DropOnRow(c.data.Make());
        EXPECT_EQ(Tesk::Testing::GetDownloadCount() - before, c.downloadsMade);
        std::size_t failures = 0;
        // Value 0 is what tells of a failed drag; the same message with another value is not
        // counted here.
        for (const auto& m : manager.Messages())
            if (const auto* dnd = m->As<GE::GEDragNDropDoneMessage>()) failures += dnd->GetValue() == 0;
        EXPECT_EQ(failures, c.failed);
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), c.done);
        if (c.done) {
            EXPECT_NE(Describe(b.Sequence()).find("ocean["), std::string::npos) << Describe(b.Sequence());
            ASSERT_TRUE(Dravo::Undo());
        }
        EXPECT_EQ(Describe(b.Sequence()), original);
    }
}

// Both clips come as a score drag and both bring up exactly one box, but with different results:
// the score is kept out, the ordinary clip goes in. Neither finishes the guided step or becomes
// the last dropped item.
TEST_F(StoryrailScoreDrop, MissingScoreAssetsAreToldByThePlatform) {
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,1)");
    OpenView(b);
    const auto offline = Music(b, "gone", u"gone", true);
    // Taking the clip's first media offline is what makes its assets count as missing.
    offline->GetMedia(0)->SetOffline(true);
    const auto plain = Music(b, "plain", u"plain", false);
    const auto original = Describe(b.Sequence());
    const auto undo = UndoCount(b.Sequence());
    const struct {
        const char* what;
        BE::Ref<BE::IMasterClip> clip;
        bool inserted;
        std::u16string box;
    } cases[] = {
        {"a score whose assets are missing", offline, false, u"missing"},
        {"a clip that is no score in a score drag", plain, true, u"plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        GetMouseEventHandler()->SetLastDroppedItem({});
        GE::Testing::RunGuidedEditAt(*mManager, Steps::AddScore::kOpenAudioPanel, GE::kCmdGEAddScore);
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        DropOnRow(DragPayloadMaker().Music(c.clip, true).Make());
        EXPECT_EQ(Tuvex::Testing::MessageBoxScript::GetRecords().size(), 1u);
        EXPECT_EQ(BoxesSaying(c.box), 1u);
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 0u);
        EXPECT_FALSE(LastDropped());
        EXPECT_EQ(UndoCount(b.Sequence()), undo + (c.inserted ? 1 : 0));
        if (c.inserted) {
            ASSERT_TRUE(Dravo::Undo());
        }
        EXPECT_EQ(Describe(b.Sequence()), original);
    }
}

// A double-click on a score on the audio row tells the user, with the score's
// name, when the score is not wholly downloaded; a complete score or a
// plain song says nothing.
TEST_F(StoryrailScoreDrop, ADoubleClickedScoreSaysWhenItsAssetsAreMissing) {
    // Both conditions are needed for a box: the third case has missing assets as well, yet as a
    // song it shows none.
    const struct {
        const char* what;
        bool score;
        bool missing;
        std::size_t boxes;
    } cases[] = {
        {"a score missing its assets", true, true, 1},
        {"a whole score", true, false, 0},
        {"a song", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b;
        // The clip is described, flagged and marked before the sequence text mentions tune, so
        // that the item on the row is made from it.
        const auto master = Music(b, "tune", u"tune", c.score);
        Dravo::Testing::SetScoreAssetsMissing(master, c.missing);
        b.Add("V1: A[0,6)\nA5: tune[0,3)");
        auto& view = OpenView(b);
        mHandler->Redraw();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        const auto items = GetCommonInfo()->GetAudioItems();
        ASSERT_EQ(items->size(), 1u);
        const Rect r = items->front()->GetRect();
        // A third of the way across the item and half way down. The scroll offset is added before
        // the row converts the point to the screen coordinates at which the event driver clicks.
        Point p(r.x + r.width / 3 + GetCommonInfo()->scrollOffset(), r.y + r.height / 2);
        view.GetAudioRow()->ClientToScreen(p);
        Tuvex::Testing::EventDriver::DoubleClick(p);
        // The total and the two text counts must be equal, so when there is one box, both texts
        // are in that same box.
        EXPECT_EQ(Tuvex::Testing::MessageBoxScript::GetRecords().size(), c.boxes);
        EXPECT_EQ(BoxesSaying(u"not downloaded completely"), c.boxes);
        EXPECT_EQ(BoxesSaying(u"\n\ntune"), c.boxes);  // the file's name, without its type
        Close();
    }
}

// A song shares much with a score: one undo step, the new item alone selected, the player at its
// start and the length offer made once. It differs in that the handler records no last dropped
// item.
TEST_F(StoryrailScoreDrop, AMusicItemGoesInWholeWithThePlayerAtItsStart) {
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,1)");
    OpenView(b);
    const auto song = Music(b, "song", u"song", false);
    const auto original = Describe(b.Sequence());
    const auto undo = UndoCount(b.Sequence());
    DropOnRow(DragPayloadMaker().Music(song, false).Make());
    const auto text = Describe(b.Sequence());
    EXPECT_NE(text.find("song["), std::string::npos) << text;
    EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
    ASSERT_EQ(Selected(b)->GetItemCount(), 1u);
    const auto item = Selected(b)->GetAllItems().front();
    EXPECT_EQ(item->GetDuration(), Seconds(3));
    EXPECT_EQ(GetCommonInfo()->GetPlayer()->GetCurrentPosition(), item->GetStart());
    EXPECT_FALSE(LastDropped());
    EXPECT_EQ(Dravo::Testing::GetCalls("DoConformDialogForScore").size(), 1u);
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), original);

    // Music goes on the audio row only: over the video row the drag aims at
    // the audio row, and a drop handed to the video row changes nothing.
    const auto handler = GetMouseEventHandler();
    const auto receive = DragPayloadMaker().Music(song, true).Make();
    // The data object is given the address of receive, so receive has to outlive it.
    const Tuvex::DataObject data(&receive);
    // The number is the result code expected while hovering: 1 over the audio row, 0 over the
    // video row.
    for (const auto& [row, allowed] : {std::pair{kRowAudio, 1}, std::pair{kRowVideo, 0}}) {
        SCOPED_TRACE(row);
        handler->BeginDrag({-1, -1, kRowKindNone, kDragActionOutside, 0, 0});
        EXPECT_EQ(handler->OnDragOver({row, 40, 5}, data, Tuvex::kKeyModNone).resultCode, allowed);
        // The drop goes to the video row in both passes, even after a hover that was accepted over
        // the audio row, so the drop has to refuse by itself.
        handler->OnDrop({kRowVideo, 40, 5, false, -1, -1}, data);
        EXPECT_EQ(Describe(b.Sequence()), original);
    }
}

// The edit is made to throw part-way through OnDrop, after the tracks have been locked. The
// exception must reach the caller, and by then both tracks are unlocked, the drag is over and the
// sequence reads as before.
TEST_F(StoryrailScoreDrop, AFailureInTheMiddleOfARearrangingDropLeavesNoTrackLocked) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV2: T[1,2)\nA5: m[0,3)");
    OpenView(b);
    const auto original = Describe(b.Sequence());
    // A clip off the background and narration tracks, dragged with the
    // modifier: the move locks both tracks around its edit.
    b.Sequence()->GetCurrentSelection()->Add(b.Item("T"));
    const auto handler = GetMouseEventHandler();
    handler->BeginDrag({-1, -1, kRowVideo, kDragActionItemModified, 0, 0});
    // The payload gives just the selection's type name with a null address; the clip to be moved
    // is the one put into the current selection above.
    const auto receive = DragPayloadMaker().Address(Tuvex::kDataTypeName_TrackItemSelection, nullptr).Make();
    const Tuvex::DataObject data(&receive);
    Dravo::Testing::ClearCalls();
    Dravo::Testing::ThrowOnNextExecute("the engine failed");
    EXPECT_THROW(handler->OnDrop({kRowVideo, 600, 5, false, -1, -1}, data), std::runtime_error);
    Dravo::Testing::ClearExecuteFailure();
    // The log was cleared before the drop, so these are the drop's own calls. The locks are
    // released in reverse order: narration is locked first and unlocked last.
    EXPECT_EQ(Dravo::Testing::GetCalls("SequenceActions::Lock"),
              (std::vector<std::string>{"SequenceActions::LockNarrationTrack(true)",
                                        "SequenceActions::LockBackgroundTrack(true)",
                                        "SequenceActions::LockBackgroundTrack(false)",
                                        "SequenceActions::LockNarrationTrack(false)"}));
    for (const auto& track : {Dravo::SequenceActions::GetBackgroundTrack(b.Sequence()),
                              Dravo::SequenceActions::GetNarrationTrack(b.Sequence())}) {
        const BE::Ref<BE::ITrack> info{track};
        ASSERT_TRUE(info);
        EXPECT_FALSE(info->IsLocked());
    }
    EXPECT_FALSE(handler->IsDragActive());
    EXPECT_EQ(Describe(b.Sequence()), original);
}

}  // namespace
}  // namespace StoryrailBay::Testing
