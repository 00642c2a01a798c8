// The storyboard view's commands: which ids it answers and runs, their
// status rules, and the actions that are more than one call (delete and
// close the gap, the pastes, motion tracking, clip speed, typed timecode,
// rendered previews, pan and zoom), each edit one undo step.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "BE/Backend.h"
#include "BE/IAction.h"
#include "BE/IClip.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "BE/IComponent.h"
#include "BE/Preferences/IProperties.h"
#include "BE/IDVDMarkers.h"
#include "BE/ISelection.h"
#include "Dravo/Testing/ExecuteFailure.h"
#include "Dravo/DVDMarkerActions.h"
#include "Dravo/Dravo.h"
#include "Dravo/MUI.h"
#include "Dravo/ObjectTracking.h"
#include "Dravo/RichTitles.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/Trimwise.h"
#include "Dravo/Previews.h"
#include "Dravo/Project.h"
#include "Dravo/Sequence.h"
#include "Dravo/Testing/CallLog.h"
#include "Kasp/DirectoryRegistry.h"
#include "Quist/QuistManager.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailFiles.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailPresets.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tesk/TimecodeEntryManager.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Varn/MatchNames.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay::Testing {
namespace {

namespace fs = std::filesystem;
using qelcore::utility::PlatformString;
using qelmediatypes::TickTime;
using Tuvex::Testing::MessageBoxScript;

class StoryrailCommands : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        MessageBoxScript::Clear();
        MessageBoxScript::ClearRecords();
    }
    void TearDown() override {
        SetPanAndZoomRandomSource({});
        MessageBoxScript::Clear();
        StoryrailWindowTest::TearDown();
        std::error_code ignored;
        if (!mSandbox.empty()) fs::remove_all(mSandbox, ignored);
    }
    StoryrailView& Open(ProjectBuilder& b) {
        mBuilder = &b;
        return *OpenHandler(b, Rect(0, 0, 960, 300)).GetStoryrailView();
    }
    void Select(std::initializer_list<const char*> names) {
        GetSelectionHandler()->ClearSelection();
        for (const char* name : names) mBuilder->Sequence()->GetCurrentSelection()->Add(mBuilder->Item(name));
    }
    // Status of id: (answered, enabled, checked, menu text), from the given
    // enabled and text as the chain would pass them in.
    struct Status {
        bool answered = false;
        bool enabled = false;
        bool checked = false;
        PlatformString text;
    };
    static Status StatusOf(StoryrailView& view, int id, bool enabledIn = false, PlatformString textIn = u"in") {
        Status s{false, enabledIn, false, std::move(textIn)};
        Tuvex::MenuMark mark{};
        s.answered = view.FindCommandStatus(id, s.enabled, s.checked, mark, s.text);
        return s;
    }
    // Runs the command, then what it queued (the sequence's change reaches
    // the model before the next command, as between two user actions).
    static bool Run(StoryrailView& view, int id) {
        const bool obeyed = view.ObeyCommand(Tuvex::Command(id));
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        return obeyed;
    }
    static std::size_t BoxCount() { return MessageBoxScript::GetRecords().size(); }
    static std::string LastBoxTitle() {
        const auto records = MessageBoxScript::GetRecords();
        return records.empty() ? std::string() : qelcore::utility::UTF16to8(records.back().title);
    }
    const fs::path& Sandbox() {
        if (mSandbox.empty()) {
            mSandbox = fs::temp_directory_path() / ("storyrail-commands-" + std::to_string(::getpid()));
            fs::create_directories(mSandbox);
        }
        return mSandbox;
    }
    static PlatformString Wide(const fs::path& p) { return qelcore::utility::UTF8to16(p.string()); }

    ProjectBuilder* mBuilder = nullptr;
    fs::path mSandbox;
};

TEST_F(StoryrailCommands, WithoutASequenceNothingAnswersAndEveryCommandGoesOn) {
    ProjectBuilder b("V1: A[0,2)");
    auto& view = Open(b);
    Dravo::SetActiveSequence({});
    for (const int id : kStatusCommandIDs) {
        const auto s = StatusOf(view, id, true);
        EXPECT_FALSE(s.answered) << Tuvex::CommandIDToString(id);
        EXPECT_TRUE(s.enabled);
        EXPECT_EQ(s.text, u"in");
    }
    for (const int id : kViewCommandIDs) {
        Tesk::Testing::SetToolTipWindowVisible(true);
        EXPECT_FALSE(Run(view, id)) << Tuvex::CommandIDToString(id);
        EXPECT_FALSE(Tesk::ToolTipWindowLauncher::Instance()->IsVisible()) << Tuvex::CommandIDToString(id);
    }
    Dravo::SetActiveSequence(b.Sequence());
}

TEST_F(StoryrailCommands, TheTableRoutesEachKindOfId) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV3: T[0,1)");
    auto& view = Open(b);
    // An id of no rule: no answer, nothing run.
    EXPECT_FALSE(StatusOf(view, Tuvex::kCmdUndo).answered);
    EXPECT_FALSE(Run(view, Tuvex::kCmdUndo));
    // The split is listed and still answered by neither side.
    EXPECT_FALSE(StatusOf(view, Tuvex::kCmdSplit).answered);
    EXPECT_FALSE(Run(view, Tuvex::kCmdSplit));
    // Fade in and out alone: answered, run by the chain.
    Select({"A"});
    for (const int id : {kCmdFadeIn, kCmdFadeOut}) {
        const auto s = StatusOf(view, id);
        EXPECT_TRUE(s.answered && s.enabled);
        EXPECT_FALSE(s.checked);
        EXPECT_FALSE(Run(view, id));
    }
    // Go to start moves the player and still goes on along the chain.
    const auto player = GetCommonInfo()->GetPlayer();
    ASSERT_TRUE(player);
    player->SetPosition(Seconds(3));
    EXPECT_FALSE(Run(view, kCmdGoToSequenceStart));
    EXPECT_EQ(player->GetCurrentPosition(), qelmediatypes::kTime_Zero);
    EXPECT_FALSE(Run(view, kCmdGoToSequenceEnd));
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(4));
    // With a caption selected, copy, cut and paste are answered with the
    // chain's enabled value, and run as nothing.
    Select({"T"});
    for (const int id : {int(Tuvex::kCmdCopy), int(Tuvex::kCmdCut), int(kCmdPasteAtEnd)}) {
        for (const bool in : {false, true}) {
            const auto s = StatusOf(view, id, in);
            EXPECT_TRUE(s.answered);
            EXPECT_EQ(s.enabled, in) << Tuvex::CommandIDToString(id);
        }
    }
    const std::string before = Describe(b.Sequence());
    EXPECT_TRUE(Run(view, Tuvex::kCmdCut));
    EXPECT_TRUE(Run(view, Tuvex::kCmdCopy));
    EXPECT_EQ(Describe(b.Sequence()), before);
    // Cancel ends an item drag.
    const auto handler = GetMouseEventHandler();
    handler->BeginDrag({1, 1, kRowVideo, kDragActionItem, 0, 0});
    ASSERT_TRUE(handler->IsDragActive());
    EXPECT_TRUE(Run(view, kCmdCancel));
    EXPECT_FALSE(handler->IsDragActive());
    EXPECT_FALSE(StatusOf(view, kCmdCancel).answered);
}

TEST_F(StoryrailCommands, StatusRulesFollowTheSelectionAndTheMode) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5} C[6,8)\nV2: P[0,2)\nA1: a[0,2)");
    auto& view = Open(b);
    const PlatformString closeGap = u"Delete and Close Gap";
    const PlatformString remove = u"Delete";
    const struct {
        const char* name;
        std::vector<const char*> selected;
        int id;
        bool enabled;
        PlatformString text;  // the menu text written (u"in" when left alone)
    } cases[] = {
        {"clip on the first track", {"A"}, WSP::kCmdDeleteAndCloseGap, true, closeGap},
        {"clip on the first track, plain delete", {"A"}, Tuvex::kCmdClear, true, u"in"},
        {"clip on the second track", {"P"}, WSP::kCmdDeleteAndCloseGap, true, remove},
        {"audio on audio track 1", {"a"}, WSP::kCmdDeleteAndCloseGap, true, remove},
        {"audio on audio track 1, plain delete", {"a"}, Tuvex::kCmdClear, true, remove},
        {"deselect with nothing", {}, kCmdDeselectAll, false, u"in"},
        {"deselect with a clip", {"A"}, kCmdDeselectAll, true, u"in"},
        {"delete audio", {"a"}, kCmdDeleteAudio, true, u"in"},
        {"delete audio without audio", {"A"}, kCmdDeleteAudio, false, u"in"},
        {"video effects without effects", {"A"}, kCmdRemoveVideoEffects, false, u"in"},
        {"default transition", {"B", "C"}, kCmdDefaultTransition, true, u"in"},
        {"clip speed", {}, WSP::kCmdClipSpeed, true, u"in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select({});
        for (const char* name : c.selected) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
        const auto s = StatusOf(view, c.id, !c.enabled);
        EXPECT_TRUE(s.answered);
        EXPECT_EQ(s.enabled, c.enabled);
        EXPECT_EQ(s.text, c.text);
    }
    // While tracking, neither delete id is on.
    Select({"A"});
    view.SetObjectTrackingActive(true);
    EXPECT_FALSE(StatusOf(view, WSP::kCmdDeleteAndCloseGap, true).enabled);
    EXPECT_FALSE(StatusOf(view, Tuvex::kCmdClear, true).enabled);
    view.SetObjectTrackingActive(false);
    // An effect the user added turns the removal on, for its media type only.
    BE::Ref<BE::IComponentOwner>{b.Item("A")}->GetComponentChain()->AddEffect(u"Gaussian Blur");
    EXPECT_TRUE(StatusOf(view, kCmdRemoveVideoEffects).enabled);
    EXPECT_TRUE(StatusOf(view, kCmdRemoveAllEffects).enabled);
    EXPECT_FALSE(StatusOf(view, kCmdRemoveAudioEffects, true).enabled);
    // A selected transition turns the audio deletion off.
    Select({"a"});
    const auto transitions = GetCommonInfo()->GetTransitionItems(0);
    for (const auto& glyph : *transitions)
        if (glyph->PeekTrackItem()) b.Sequence()->GetCurrentSelection()->Add(glyph->GetTrackItem());
    EXPECT_FALSE(StatusOf(view, kCmdDeleteAudio, true).enabled);
}

// The answers read from the model alone are kept between questions: each
// kind of change must reach the next answer, never a kept one.
TEST_F(StoryrailCommands, KeptStatusesFollowEditsUndoRedoAndTheSelection) {
    ProjectBuilder b("V1: A[0,4) B[4,8)\nA1: a[0,4)");
    auto& view = Open(b);
    const BE::Ref<BE::IExecutor> exec{b.Sequence()};
    Select({"A", "B"});
    EXPECT_FALSE(StatusOf(view, kCmdFadeInOut).checked);
    EXPECT_FALSE(StatusOf(view, kCmdDeleteAudio, true).enabled);
    EXPECT_FALSE(StatusOf(view, kCmdRemoveVideoEffects, true).enabled);
    // An edit with its undo and redo.
    ASSERT_TRUE(Run(view, kCmdFadeInOut));
    EXPECT_TRUE(StatusOf(view, kCmdFadeInOut).checked);
    EXPECT_TRUE(StatusOf(view, kCmdFadeIn).checked);
    ASSERT_TRUE(exec->Undo());
    EXPECT_FALSE(StatusOf(view, kCmdFadeInOut).checked);
    EXPECT_FALSE(StatusOf(view, kCmdFadeIn).checked);
    ASSERT_TRUE(exec->Redo());
    EXPECT_TRUE(StatusOf(view, kCmdFadeOut).checked);
    // An effect set up on a clip outside the history.
    BE::Ref<BE::IComponentOwner>{b.Item("B")}->GetComponentChain()->AddEffect(u"Gaussian Blur");
    EXPECT_TRUE(StatusOf(view, kCmdRemoveVideoEffects).enabled);
    // The selection growing by a sound.
    b.Sequence()->GetCurrentSelection()->Add(b.Item("a"));
    EXPECT_TRUE(StatusOf(view, kCmdDeleteAudio).enabled);
}

// The clipboard ids' question whether another row has a selected item reads
// the cells, and they catch up with an undo only when its change notice
// arrives, without the model changing again: the kept answer must follow them.
TEST_F(StoryrailCommands, KeptRowAnswersFollowTheSelectionAndTheCells) {
    ProjectBuilder b("V1: A[0,4) B[4,8)\nA5: m[0,4)");
    auto& view = Open(b);
    Select({"A"});
    EXPECT_TRUE(StatusOf(view, Tuvex::kCmdCopy).enabled);
    Select({"A", "m"});
    EXPECT_FALSE(StatusOf(view, Tuvex::kCmdCopy).enabled);
    EXPECT_FALSE(StatusOf(view, Tuvex::kCmdCut).enabled);
    Select({"B"});
    EXPECT_TRUE(StatusOf(view, Tuvex::kCmdCut).enabled);
    // The music clip deleted, then brought back by an undo whose notice has
    // not arrived: asked now, and again once the cells hold it.
    Select({"m"});
    ASSERT_TRUE(Run(view, Tuvex::kCmdClear));
    ASSERT_EQ(Describe(b.Sequence()), "V1: A[0,4) B[4,8)\n");
    ASSERT_TRUE(BE::Ref<BE::IExecutor>{b.Sequence()}->Undo());
    Select({"A", "m"});
    StatusOf(view, Tuvex::kCmdCopy);
    GetCommonInfo()->UpdateCellsIfOutOfDate();
    EXPECT_FALSE(StatusOf(view, Tuvex::kCmdCopy).enabled);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_FALSE(StatusOf(view, Tuvex::kCmdCopy).enabled);
    Select({"A"});
    EXPECT_TRUE(StatusOf(view, Tuvex::kCmdCopy).enabled);
}

TEST_F(StoryrailCommands, AGapSelectedFollowsWhetherItCanClose) {
    ProjectBuilder b("V1: A[0,2) B[4,6)");
    auto& view = Open(b);
    const auto cells = GetCommonInfo()->GetItemsOfKind(kRowVideo);
    for (const auto& item : *cells)
        if (item->PeekTrackItem() && item->PeekTrackItem()->GetType() == BE::kTrackItemType_Empty)
            GetSelectionHandler()->SelectTrackItem(item, 0);
    const auto s = StatusOf(view, WSP::kCmdDeleteAndCloseGap);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.text, u"in");
    EXPECT_TRUE(Run(view, WSP::kCmdDeleteAndCloseGap));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4)\n");
}

TEST_F(StoryrailCommands, DeleteRemovesAndClosesTheGapInOneStep) {
    const struct {
        const char* name;
        const char* before;
        std::vector<const char*> selected;
        const char* after;
        const char* undoName;
    } cases[] = {
        {"a clip", "V1: A[0,2) B[2,4) C[4,6)", {"B"}, "V1: A[0,2) C[2,4)\n", "Delete and Close Gap"},
        // The later caption stays over its clip.
        {"a clip with a caption wholly over it", "V1: A[0,2) B[2,4) C[4,6)\nV3: T[2,3) U[4,5)", {"B"},
         "V1: A[0,2) C[2,4)\nV3: U[2,3)\n", "Delete and Close Gap"},
        {"a clip and a sound of the music row", "V1: A[0,2) B[2,4) C[4,6)\nA5: m[0,1)", {"B", "m"},
         "V1: A[0,2) C[2,4)\n", "Delete and Close Gap"},
        {"a sound on the first audio track leaves the video alone", "V1: A[0,2) B[2,4)\nA1: a[0,2) b[2,4)", {"b"},
         "V1: A[0,2) B[2,4)\nA1: a[0,2)\n", "Delete"},
        // The later clips close the room with their sound.
        {"a clip with its sound and a sound of the music row",
         "V1: A[0,2)^1 B[2,4)^2 C[4,6)^3\nA1: a[0,2)^1 b[2,4)^2 c[4,6)^3\nA5: m[0,1)", {"B", "b", "m"},
         "V1: A[0,2)^1 C[2,4)^2\nA1: a[0,2)^1 c[2,4)^2\n", "Delete and Close Gap"},
        // Without a clip of the first video track, the music row's sound
        // anchors the room to close, on its own track only.
        {"a sound of the music row alone", "V1: A[0,4)\nA5: m[0,2) n[2,3)", {"m"}, "V1: A[0,4)\nA5: n[0,1)\n",
         "Delete and Close Gap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectBuilder b(c.before);
        auto& view = Open(b);
        Select({});
        for (const char* name : c.selected) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
        const std::string original = Describe(b.Sequence());
        const std::size_t steps = UndoCount(b.Sequence());
        EXPECT_TRUE(Run(view, WSP::kCmdDeleteAndCloseGap));
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_EQ(UndoCount(b.Sequence()), steps + 1);
        EXPECT_EQ(UndoName(b.Sequence()), c.undoName);
        BE::Ref<BE::IExecutor>{b.Sequence()}->Undo();
        EXPECT_EQ(Describe(b.Sequence()), original);
        Close();
    }
}

// Clips with sound, picked on the storyboard with the pointer as a user picks
// them: the delete takes each picture with its linked sound, and the clips
// after them close the room on both tracks with what lies over them, in one
// undo step.
TEST_F(StoryrailCommands, DeletePickedClipsTakesTheirSoundAndClosesBothTracks) {
    const struct {
        const char* name;
        const char* before;
        std::vector<std::size_t> clicked;  // cells, the later ones with Ctrl
        const char* after;
    } cases[] = {
        {"the middle clip", "V1: A[0,3)^1 B[3,6)^2 C[6,9)^3\nA1: a[0,3)^1 b[3,6)^2 c[6,9)^3", {1},
         "V1: A[0,3)^1 C[3,6)^2\nA1: a[0,3)^1 c[3,6)^2\n"},
        {"two clips apart", "V1: A[0,2)^1 B[2,4)^2 C[4,6)^3 D[6,8)^4\nA1: a[0,2)^1 b[2,4)^2 c[4,6)^3 d[6,8)^4",
         {0, 2}, "V1: B[0,2)^1 D[2,4)^2\nA1: b[0,2)^1 d[2,4)^2\n"},
        {"every clip", "V1: A[0,2)^1 B[2,4)^2\nA1: a[0,2)^1 b[2,4)^2", {0, 1}, ""},
        {"a clip with captions over it and over the next",
         "V1: A[0,2)^1 B[2,4)^2 C[4,6)^3\nV3: T[2,3) U[4,5)\nA1: a[0,2)^1 b[2,4)^2 c[4,6)^3", {1},
         "V1: A[0,2)^1 C[2,4)^2\nV3: U[2,3)\nA1: a[0,2)^1 c[2,4)^2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectBuilder b(c.before);
        auto& view = Open(b);
        Tuvex::Testing::EventDriver::Reset();
        qelcore::testing::FakeClock clock;
        auto& row = *view.GetVideoRow();
        for (std::size_t k = 0; k < c.clicked.size(); ++k) {
            const Rect r = (*GetCommonInfo()->GetVideoItems())[c.clicked[k]]->GetRect();
            Point p(r.x + r.width / 2, r.y + r.height / 3);
            row.ClientToScreen(p);
            Tuvex::Testing::EventDriver::Click(p, Tuvex::MouseButton::kLeft,
                                               k == 0 ? Tuvex::kKeyModNone : Tuvex::kKeyModControl);
            clock.AdvanceMilliseconds(1000);  // not-an-id: a second, so no click counts as a double-click
        }
        const std::string original = Describe(b.Sequence());
        const std::size_t steps = UndoCount(b.Sequence());
        EXPECT_TRUE(Run(view, WSP::kCmdDeleteAndCloseGap));
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_EQ(UndoCount(b.Sequence()), steps + 1);
        BE::Ref<BE::IExecutor>{b.Sequence()}->Undo();
        EXPECT_EQ(Describe(b.Sequence()), original);
        Close();
        Tuvex::Testing::EventDriver::Reset();
    }
}

// After a delete of clips the clip that now starts at the player's position,
// or the first one after it, is the selection; past the last clip nothing is.
// Asked at once, before the sequence's change notice rebuilt the cells.
TEST_F(StoryrailCommands, DeleteSelectsTheClipNowAtThePlayer) {
    const struct {
        const char* name;
        const char* deleted;
        double player;         // seconds
        const char* expected;  // null: nothing selected
    } cases[] = {
        {"the middle clip, the player at its start", "B", 2, "C"},
        {"the first clip, the player at its start", "A", 0, "B"},
        {"the last clip, the player at its start", "C", 4, nullptr},
        {"the middle clip, the player inside the first", "B", 1, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
        auto& view = Open(b);
        Select({c.deleted});
        GetCommonInfo()->GetPlayer()->SetPosition(TickTime::FromSeconds(c.player));
        EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(WSP::kCmdDeleteAndCloseGap)));
        const BE::Ref<BE::ITrackItemGroup> selected{b.Sequence()->GetCurrentSelection()};
        ASSERT_TRUE(selected);
        const auto items = selected->GetAllItems();
        if (c.expected) {
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items.front(), b.Item(c.expected));
            EXPECT_TRUE(GetSelectionHandler()->HasSelectedItemsOfKind(kRowVideo));
        } else {
            EXPECT_TRUE(items.empty());
        }
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        Close();
    }
}

// The trim-from-the-middle step of the guided edit waits for a clip's
// removal: a deleted clip reports it done once the loop runs; a closed gap or
// another step reports nothing. A motion title being edited is finished first.
TEST_F(StoryrailCommands, DeleteReportsToTheGuidedEditAndFinishesAMotionTitle) {
    const struct {
        const char* what;
        std::uint32_t step;
        bool gap;
        std::size_t done;
    } cases[] = {
        {"a clip at the trim step", GE::Steps::TrimClips::kTrimFromMiddle, false, 1},
        {"a gap at the trim step", GE::Steps::TrimClips::kTrimFromMiddle, true, 0},
        {"a clip at another step", GE::Steps::AddTransition::kOpenTransitionPanel, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,2) B[3,5)");
        auto& view = Open(b);
        GE::Testing::RunGuidedEditAt(*mManager, c.step, GE::kCmdGEGettingStarted);
        Select({});
        if (c.gap) {
            const auto row = GetCommonInfo()->GetItemsOfKind(kRowVideo);
            for (const auto& item : *row)
                if (item->PeekTrackItem() && item->PeekTrackItem()->GetType() == BE::kTrackItemType_Empty)
                    GetSelectionHandler()->SelectTrackItem(item, 0);
        } else {
            Select({"A"});
        }
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        EXPECT_TRUE(Run(view, WSP::kCmdDeleteAndCloseGap));
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        // The clip's room and the gap after it close together.
        EXPECT_EQ(Describe(b.Sequence()), c.gap ? "V1: A[0,2) B[2,4)\n" : "V1: B[0,2)\n");
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), c.done);
        Close();
    }

    ProjectBuilder b("V1: A[0,2) B[2,4)\nV3: T[0,1)");
    auto& view = Open(b);
    Dravo::RichTitles::Testing::SetEditedTrackItem(b.Item("T"));
    Tuvex::Testing::ClearPostedCommands();
    Select({"B"});
    EXPECT_TRUE(Run(view, WSP::kCmdDeleteAndCloseGap));
    const auto posted = Tuvex::Testing::GetPostedCommands();
    EXPECT_TRUE(std::any_of(posted.begin(), posted.end(),
                            [](const auto& p) { return p.id == WSP::kCmdFinishMotionTitle; }));
    Dravo::RichTitles::Testing::ResetRichTitles();
    Tuvex::Testing::ClearPostedCommands();
    Select({"A"});
    EXPECT_TRUE(Run(view, WSP::kCmdDeleteAndCloseGap));
    for (const auto& p : Tuvex::Testing::GetPostedCommands()) EXPECT_NE(p.id, WSP::kCmdFinishMotionTitle);
}

TEST_F(StoryrailCommands, DeleteDoesNothingWhileTheApplicationIsBusyElsewhere) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = Open(b);
    Select({"A"});
    mApplication.SetInteractionState(6);
    EXPECT_TRUE(Run(view, Tuvex::kCmdClear));
    mApplication.SetInteractionState(0);
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4)\n");
}

TEST_F(StoryrailCommands, PastesLandAtTheRowsEndOrTheClickedTime) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA1: m[0,1)");
    auto& view = Open(b);
    const auto player = GetCommonInfo()->GetPlayer();
    Select({"A"});
    ASSERT_TRUE(Run(view, Tuvex::kCmdCopy));
    // Paste goes after the last clip whatever the player's position, and
    // leaves the pasted clip selected with the player at its start.
    player->SetPosition(Seconds(1));
    EXPECT_TRUE(StatusOf(view, kCmdPasteAtEnd).enabled);
    EXPECT_TRUE(Run(view, kCmdPasteAtEnd));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4) A[4,6)\nA1: m[0,1)\n");
    EXPECT_EQ(GetSelectionHandler()->GetSelectedItemsOfKind(kRowVideo)->size(), 1u);
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(4));
    // At the menu point: a right click far right of the cells pastes at the
    // row's end and puts the player after the pasted clip.
    const auto handler = GetMouseEventHandler();
    handler->BeginDrag({5000, 4, kRowVideo, kDragActionContextMenu, 1, 0});
    handler->ShowItemContextMenu({kRowVideo, 5000, 4, false, 0, 0});
    // Asking leaves a playing player playing.
    player->Play();
    EXPECT_TRUE(StatusOf(view, kCmdPasteAtMenuPoint).enabled);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(Run(view, kCmdPasteAtMenuPoint));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4) A[4,6) A[6,8)\nA1: m[0,1)\n");
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(8));
}

TEST_F(StoryrailCommands, PasteOnAnEmptyRowGoesToThePlayer) {
    // The clip on the second track keeps the sequence long enough for the player.
    ProjectBuilder b("V1: A[0,2)\nV2: P[0,6)");
    auto& view = Open(b);
    Select({"A"});
    ASSERT_TRUE(Run(view, Tuvex::kCmdCut));
    ASSERT_EQ(Describe(b.Sequence()), "V2: P[0,6)\n");
    GetCommonInfo()->GetPlayer()->SetPosition(Seconds(3));
    EXPECT_TRUE(Run(view, kCmdPasteAtEnd));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[3,5)\nV2: P[0,6)\n");
}

TEST_F(StoryrailCommands, MotionTrackingTogglesOnAPlainClipAndExplainsElse) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = Open(b);
    Select({"A"});
    EXPECT_TRUE(Run(view, WSP::kCmdMotionTracking));
    EXPECT_TRUE(view.IsObjectTrackingActive());
    EXPECT_TRUE(Dravo::ObjectTrackingHelper::IsObjectTrackingOn());
    // The clip's file is now catalogued under the id it carries.
    const auto id = Dravo::AutoEdit::GetQuistMediaIdForMasterClip(
        BE::Ref<BE::IClipTrackItem>{b.Item("A")}->GetChildClip()->GetMasterClip());
    EXPECT_NE(id, Quist::kNoMediaID);
    EXPECT_TRUE(Run(view, WSP::kCmdMotionTracking));
    EXPECT_FALSE(view.IsObjectTrackingActive());
    EXPECT_EQ(BoxCount(), 0u);
    // Nothing selected: the selection box, tracking stays off.
    Select({});
    EXPECT_TRUE(Run(view, WSP::kCmdMotionTracking));
    EXPECT_FALSE(view.IsObjectTrackingActive());
    EXPECT_EQ(LastBoxTitle(), "Please select a Clip");
    // Without a catalogue: a contract report, the catalogue box, no
    // exception, tracking off.
    Quist::Testing::SetQuistManagerAbsent(true);
    Select({"B"});
    qelcore::testing::ContractRecorder reports;
    EXPECT_NO_THROW(Run(view, WSP::kCmdMotionTracking));
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_FALSE(view.IsObjectTrackingActive());
    EXPECT_EQ(LastBoxTitle(), "Motion Tracking");
    Quist::Testing::SetQuistManagerAbsent(false);
}

TEST_F(StoryrailCommands, TrackingKeepsACatalogueEntryThatDiffersOnlyInCase) {
    const struct {
        const char* name;
        PlatformString catalogued;
        bool kept;
    } cases[] = {
        {"the same path beyond ASCII in other case", u"/MEDIA/\u00C4RGER.MOV", true},
        {"another file, not catalogued", u"/media/other.mov", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectBuilder b;
        BE::MediaDescription media;
        media.name = u"A";
        media.path = u"/media/\u00E4rger.mov";
        b.SetMedia("A", media);
        b.Add("V1: A[0,2)");
        const auto master = b.Master("A");
        Dravo::AutoEdit::SetQuistMediaIdForMasterClip(master, 7);
        Quist::Testing::CatalogueMedia(7, c.catalogued);
        auto& view = Open(b);
        Select({"A"});
        EXPECT_TRUE(Run(view, WSP::kCmdMotionTracking));
        EXPECT_TRUE(view.IsObjectTrackingActive());
        EXPECT_EQ(Dravo::AutoEdit::GetQuistMediaIdForMasterClip(master) == 7, c.kept);
        EXPECT_NE(Dravo::AutoEdit::GetQuistMediaIdForMasterClip(master), Quist::kNoMediaID);
        Close();
        Quist::Testing::ResetQuistManager();
    }
}

TEST_F(StoryrailCommands, TheTrimwiseTrackingBoxShowsUnlessTheUserSilencedIt) {
    // A clip with Trimwise sections removed.
    ProjectBuilder b("V1: X[0,4)");
    Dravo::Trimwise::SectionMap sections;
    sections[1] = Dravo::Trimwise::TrimmableSection::Create(Seconds(1), Seconds(2), u"Blurry", u"out of focus");
    Dravo::Trimwise::Testing::SetSections(b.Item("X"), sections);
    auto& view = Open(b);
    Select({"X"});
    const BE::Ref<BE::IProperties> properties{BE::GetBackend()};
    ASSERT_TRUE(properties);
    const auto key = qelcore::utility::ImmutableString::CreateStatic(Dravo::kPrefsDoNotShowObjectTrackingTrimwiseMessage);
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool shown;
    } cases[] = {
        {"a clean store", [] {}, true},
        {"the flag of another type",
         [&] { properties->SetValue(key, BE::SerializeableValue(std::string("yes")), false); }, true},
        {"the flag read-only and off",
         [&] {
             properties->SetValue(key, BE::SerializeableValue(false), false);
             properties->SetReadOnly(key, true);
         },
         true},
        {"silenced",
         [&] {
             properties->SetReadOnly(key, false);
             properties->SetValue(key, BE::SerializeableValue(true), false);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        MessageBoxScript::ClearRecords();
        EXPECT_TRUE(Run(view, WSP::kCmdMotionTracking));
        EXPECT_EQ(BoxCount(), c.shown ? 1u : 0u);
        EXPECT_FALSE(view.IsObjectTrackingActive());
    }
    properties->SetValue(key, BE::SerializeableValue(false), false);
}

TEST_F(StoryrailCommands, ClipSpeedFitsOnlyTheChangedClipsOwnCaption) {
    ProjectBuilder b("V1: A[0,10) B[10,14)\nV3: S[0,3) T[10,14)");
    auto& view = Open(b);
    Select({"B"});
    Tesk::Testing::GetDialogAnswers().clipSpeed.speed = 2.0;
    const std::size_t steps = UndoCount(b.Sequence());
    EXPECT_TRUE(Run(view, WSP::kCmdClipSpeed));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,10) B[10,12)\nV3: S[0,3) T[10,12)\n");
    EXPECT_EQ(UndoCount(b.Sequence()), steps + 2);
    EXPECT_EQ(UndoName(b.Sequence()), "Trimming both Ends");
    // A stabilised clip: the stabiliser box, nothing changes.
    BE::Ref<BE::IComponentOwner>{b.Item("A")}->GetComponentChain()->SetStabilizer(true);
    Select({"A"});
    EXPECT_TRUE(Run(view, WSP::kCmdClipSpeed));
    EXPECT_EQ(LastBoxTitle(), "Error");
    EXPECT_EQ(UndoCount(b.Sequence()), steps + 2);
}

// A still has no speed: Time Stretch is greyed while one is selected (the
// right-click menu then refuses it), and offered for movie clips.
TEST_F(StoryrailCommands, TimeStretchIsGreyedForAStill) {
    ProjectBuilder b;
    BE::MediaDescription still;
    still.name = u"S";
    still.content = BE::ContentType::kStill;
    still.hasAudio = false;
    b.SetMedia("S", still);
    b.Add("V1: A[0,4) S[4,8)");
    auto& view = Open(b);
    const struct {
        std::vector<const char*> selected;
        bool enabled;
    } cases[] = {{{"S"}, false}, {{"A", "S"}, false}, {{"A"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected.size() == 1 ? c.selected.front() : "both");
        Select({});
        for (const char* name : c.selected) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
        EXPECT_EQ(StatusOf(view, WSP::kCmdClipSpeed, !c.enabled).enabled, c.enabled);
    }
}

TEST_F(StoryrailCommands, ACaptionFollowsItsImagesShorterDuration) {
    const double nan = std::nan("");
    const struct {
        const char* name;
        double seconds;
        const char* after;
    } cases[] = {
        {"under a second of it left: removed", 0.5, "V1: A[0,5)\n"},
        {"ends before the caption: its end comes back", 3, "V1: A[0,5)\nV3: T[0,3)\n"},
        {"ends after the caption: kept", 4.5, "V1: A[0,5)\nV3: T[0,4)\n"},
        {"not shorter than the image: kept", 6, "V1: A[0,5)\nV3: T[0,4)\n"},
        {"not a number", nan, "V1: A[0,5)\nV3: T[0,4)\n"},
        {"negative", -1, "V1: A[0,5)\nV3: T[0,4)\n"},
        {"past the time range", 1e18, "V1: A[0,5)\nV3: T[0,4)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectBuilder b("V1: A[0,5)\nV3: T[0,4)");
        auto& view = Open(b);
        Select({"A"});
        const auto compound = BE::NewCompoundAction();
        view.OnUpdateCaptionDurationForImage(c.seconds, qelcore::classref::InterfaceRef<>(compound.get()), false);
        if (!compound->IsEmpty())
            Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{b.Sequence()}, BE::Ref<BE::IAction>{compound}, 0, u"Fit");
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        Close();
    }
}

// All images: every caption over a still image is fitted, one over a movie
// is left. Several selected clips: only the first video clip longer than the
// new duration with a caption over it has its caption fitted.
TEST_F(StoryrailCommands, CaptionsFollowEveryImageOrTheFirstSelectedClipThatHasOne) {
    const struct {
        const char* name;
        bool allImages;
        std::vector<const char*> selected;
        double seconds;
        const char* captions;
    } cases[] = {
        {"all images", true, {}, 2, "V3: T[0,2) U[5,9) W[10,12)\n"},
        {"several selected: the first with a caption", false, {"M", "R"}, 2, "V3: T[0,4) U[5,7) W[10,14)\n"},
        {"several selected: one without a caption is passed over", false, {"R", "X"}, 2,
         "V3: T[0,4) U[5,9) W[10,12)\n"},
        {"several selected: none longer than the new duration", false, {"M", "R"}, 6,
         "V3: T[0,4) U[5,9) W[10,14)\n"},
    };
    const std::string clips = "V1: S[0,5) M[5,10) R[10,15) X[15,20)\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectBuilder b;
        for (const char* name : {"S", "R"}) {
            BE::MediaDescription still;
            still.name = qelcore::utility::UTF8to16(name);
            still.content = BE::ContentType::kStill;
            still.hasAudio = false;
            b.SetMedia(name, still);
        }
        b.Add(clips + "V3: T[0,4) U[5,9) W[10,14)");
        auto& view = Open(b);
        Select({});
        for (const char* name : c.selected) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
        const auto compound = BE::NewCompoundAction();
        view.OnUpdateCaptionDurationForImage(c.seconds, qelcore::classref::InterfaceRef<>(compound.get()),
                                             c.allImages);
        if (!compound->IsEmpty())
            Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{b.Sequence()}, BE::Ref<BE::IAction>{compound}, 0, u"Fit");
        EXPECT_EQ(Describe(b.Sequence()), clips + c.captions);
        Close();
    }
}

TEST_F(StoryrailCommands, PlayOrATypedTimecode) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = Open(b);
    const auto player = GetCommonInfo()->GetPlayer();
    const auto entry = Tesk::TimecodeEntryManager::Instance(0);
    ASSERT_TRUE(entry);
    // An empty buffer plays.
    EXPECT_TRUE(Run(view, WSP::kCmdRender));
    EXPECT_TRUE(player->IsPlaying());
    player->StopPlayback();
    // An offset that would go before 0 clears the buffer and moves nothing.
    Select({});
    player->SetPosition(Seconds(1));
    for (const char16_t c : std::u16string(u"-500")) entry->AppendInput(c);
    EXPECT_TRUE(Run(view, WSP::kCmdRender));
    EXPECT_TRUE(entry->IsInputEmpty());
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(1));
    // A position typed with a clip selected moves the clip there (by the
    // time less the selection's start), not the player.
    Select({"B"});
    for (const char16_t c : std::u16string(u"600")) entry->AppendInput(c);
    EXPECT_TRUE(Run(view, WSP::kCmdRender));
    EXPECT_TRUE(entry->IsInputEmpty());
    EXPECT_EQ(mBuilder->Item("B")->GetStart(), Seconds(6));
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(1));
    // Without a selection the player goes to the typed position.
    Select({});
    for (const char16_t c : std::u16string(u"300")) entry->AppendInput(c);
    EXPECT_TRUE(Run(view, WSP::kCmdRender));
    EXPECT_EQ(player->GetCurrentPosition(), Seconds(3));
}

// Disc markers, pasted attributes and the automatic-trim options: each
// status follows the state it names, and each command does what it says.
TEST_F(StoryrailCommands, MarkersAttributesAndTrimOptions) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = Open(b);
    // Markers: off without any, on with one; the removal takes all in one step.
    EXPECT_FALSE(StatusOf(view, kCmdRemoveDiscMarkers, true).enabled);
    const auto markers = BE::Ref<BE::IDVDMarkerOwner>{b.Sequence()}->GetDVDMarkers();
    ASSERT_TRUE(Dravo::DVDMarkerActions::AddMarker(markers, b.Sequence(), Seconds(1), 0));
    ASSERT_TRUE(Dravo::DVDMarkerActions::AddMarker(markers, b.Sequence(), Seconds(3), 0));
    EXPECT_TRUE(StatusOf(view, kCmdRemoveDiscMarkers).enabled);
    EXPECT_TRUE(Run(view, kCmdRemoveDiscMarkers));
    EXPECT_EQ(markers->GetCount(), 0u);
    EXPECT_FALSE(StatusOf(view, kCmdRemoveDiscMarkers, true).enabled);
    BE::Ref<BE::IExecutor>{b.Sequence()}->Undo();
    EXPECT_EQ(markers->GetCount(), 2u);

    // Attributes: off with an empty clipboard; a copied clip with an effect
    // pastes it onto the selected clip in one step.
    Dravo::Sequence::ClearClipboard();
    Select({"A"});
    EXPECT_FALSE(StatusOf(view, kCmdPasteAttributes, true).enabled);
    BE::Ref<BE::IComponentOwner>{b.Item("A")}->GetComponentChain()->AddEffect(u"Gaussian Blur");
    ASSERT_TRUE(Run(view, Tuvex::kCmdCopy));
    Select({"B"});
    EXPECT_TRUE(StatusOf(view, kCmdPasteAttributes).enabled);
    const auto effectsOf = [&](const char* name) {
        std::vector<PlatformString> out;
        for (const auto& c : BE::Ref<BE::IComponentOwner>{b.Item(name)}->GetComponentChain()->GetComponents())
            out.push_back(c->GetMatchName());
        return out;
    };
    const std::size_t steps = UndoCount(b.Sequence());
    EXPECT_TRUE(Run(view, kCmdPasteAttributes));
    EXPECT_EQ(effectsOf("B"), effectsOf("A"));
    EXPECT_EQ(UndoCount(b.Sequence()), steps + 1);
    EXPECT_EQ(UndoName(b.Sequence()), "Paste Attributes");

    // The options dialog is always on offer and opens once a command.
    EXPECT_TRUE(StatusOf(view, kCmdTrimwiseOptions).enabled);
    Dravo::Testing::ClearCalls();
    EXPECT_TRUE(Run(view, kCmdTrimwiseOptions));
    EXPECT_EQ(Dravo::Testing::GetCalls("Trimwise::"), std::vector<std::string>{"Trimwise::DoTrimwiseOptionsDialog"});
    Dravo::Sequence::ClearClipboard();
}

TEST_F(StoryrailCommands, DeletingAllPreviewsEmptiesOnlyThePreviewFolders) {
    ProjectBuilder b("V1: A[0,2)");
    auto& view = Open(b);
    const fs::path parent = Sandbox() / "Videos";
    const fs::path video = parent / "Video Previews";
    const fs::path audio = parent / "Audio Previews";
    const fs::path outside = Sandbox() / "outside.txt";
    fs::create_directories(video / "nested");
    fs::create_directories(audio);
    std::ofstream(video / "render.mpg") << "x";
    std::ofstream(video / "nested" / "more.mpg") << "x";
    std::ofstream(parent / "holiday.mp4") << "x";
    std::ofstream(outside) << "x";
    fs::create_symlink(outside, audio / "link");
    Dravo::Testing::SetPreviewFolder(Dravo::kPreviewFolder_Video, Wide(video));
    Dravo::Testing::SetPreviewFolder(Dravo::kPreviewFolder_Audio, Wide(audio));
    EXPECT_TRUE(StatusOf(view, kCmdDeleteAllPreviews).enabled);
    EXPECT_FALSE(StatusOf(view, kCmdDeleteProjectPreviews, true).enabled);
    // Cancelled: everything stays.
    MessageBoxScript::Push(Tuvex::MBResult::kCancel);
    EXPECT_TRUE(Run(view, kCmdDeleteAllPreviews));
    EXPECT_TRUE(fs::exists(video / "render.mpg"));
    // Confirmed: the folders are empty, their parent's file and the link's
    // target are left.
    MessageBoxScript::Push(Tuvex::MBResult::kOK);
    EXPECT_TRUE(Run(view, kCmdDeleteAllPreviews));
    EXPECT_TRUE(fs::is_empty(video));
    EXPECT_TRUE(fs::is_empty(audio));
    EXPECT_TRUE(fs::exists(parent / "holiday.mp4"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(StatusOf(view, kCmdDeleteAllPreviews, true).enabled);
}

TEST_F(StoryrailCommands, EmptyingAFolderRefusesWhatIsNoPlainFolderOfItsOwn) {
    const fs::path box = Sandbox() / "box";
    fs::create_directories(box / "loop");
    fs::create_symlink(box, box / "loop" / "back");
    std::ofstream(Sandbox() / "file.txt") << "x";
    fs::create_symlink(box, Sandbox() / "box-link");
    const char* home = std::getenv("HOME");
    const struct {
        const char* name;
        PlatformString path;
        bool done;
    } cases[] = {
        {"the root", u"/", false},
        {"the home folder", home ? qelcore::utility::UTF8to16(std::string(home) + "/") : u"/", false},
        {"a relative path", u"box", false},
        {"a file", Wide(Sandbox() / "file.txt"), false},
        {"a link to a folder, with a trailing separator", Wide(Sandbox() / "box-link") + u"/", false},
        {"a missing folder", Wide(Sandbox() / "missing"), false},
        {"a link loop below, with a trailing separator", Wide(box) + u"/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeleteDirectoryContents(c.path), c.done);
    }
    EXPECT_TRUE(fs::is_directory(box));
    EXPECT_TRUE(fs::is_empty(box));
    EXPECT_TRUE(fs::exists(Sandbox() / "file.txt"));
}

TEST_F(StoryrailCommands, AFolderHasEntriesWhenAnythingBesidesItsDotsIsThere) {
    const fs::path empty = Sandbox() / "empty";
    const fs::path hidden = Sandbox() / "hidden";
    const fs::path many = Sandbox() / "many";
    fs::create_directories(empty);
    fs::create_directories(hidden);
    fs::create_directories(many);
    std::ofstream(hidden / ".x") << "x";
    // More entries than one read of the folder returns.
    for (int i = 0; i < 300; ++i) std::ofstream(many / ("render-with-a-long-name-" + std::to_string(i) + ".mpg"));
    std::ofstream(Sandbox() / "file.txt") << "x";
    const struct {
        const char* name;
        PlatformString path;
        bool entries;
    } cases[] = {
        {"an empty folder", Wide(empty), false},
        {"a folder of one hidden file", Wide(hidden), true},
        {"a folder of many", Wide(many), true},
        {"a file", Wide(Sandbox() / "file.txt"), false},
        {"a missing folder", Wide(Sandbox() / "missing"), false},
        {"an empty path", u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasDirectoryEntries(c.path), c.entries);
    }
}

// A clip carrying the geometry filter has it moved before its opacity with
// the preset, in the same undo step; without it only the preset is added.
TEST_F(StoryrailCommands, APresetPutsTheGeometryBeforeTheOpacity) {
    const fs::path file = Sandbox() / "Blur.prfpset";
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EffectsPresets version=\"1\"><Bin name=\"B\">"
                           "<PresetItem name=\"P\"><FilterPreset name=\"Soft\" matchName=\"Gaussian Blur\">"
                           "<Param name=\"Amount\" value=\"10\"/></FilterPreset></PresetItem></Bin></EffectsPresets>\n";
    const std::u16string geometry = u"Ravo.QNDR Geometry";
    for (const bool withGeometry : {false, true}) {
        SCOPED_TRACE(withGeometry ? "with the geometry filter" : "without it");
        ProjectBuilder b("V1: A[0,2)");
        Open(b);
        const auto chain = BE::Ref<BE::IComponentOwner>{b.Item("A")}->GetComponentChain();
        if (withGeometry) chain->AddEffect(geometry);
        const auto names = [&] {
            std::vector<PlatformString> out;
            for (const auto& c : chain->GetComponents()) out.push_back(c->GetMatchName());
            return out;
        };
        const auto position = [&](const std::u16string& name) {
            const auto all = names();
            return std::find(all.begin(), all.end(), name) - all.begin();
        };
        BE::Ref<BE::IFilterPreset> preset;
        LoadFilterPresetFile(preset, Wide(file), b.Project());
        ASSERT_TRUE(preset);
        const std::size_t steps = UndoCount(b.Sequence());
        ApplyPresetToTrackItem(b.Item("A"), b.Sequence(), b.Project(), preset);
        EXPECT_EQ(UndoCount(b.Sequence()), steps + 1);
        EXPECT_EQ(UndoName(b.Sequence()), "Edit Parameter");
        EXPECT_EQ(names().back(), u"Gaussian Blur");
        if (withGeometry) { EXPECT_EQ(position(geometry) + 1, position(Varn::kMatchnameOpacity)); }
        Close();
    }
}

TEST_F(StoryrailCommands, PanAndZoomAppliesThePresetTheGeneratorPicks) {
    ProjectBuilder b("V1: A[0,2)");
    auto& view = Open(b);
    const fs::path folder = Sandbox() / "Presets" / "Quick Room" / "Landscape";
    fs::create_directories(folder);
    for (const int n : {1, 2, 3}) {
        std::ofstream(folder / ("Landscape Pan and Zoom " + std::to_string(n) + ".prfpset"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EffectsPresets version=\"1\"><Bin name=\"Pan\">"
               "<PresetItem name=\"P\"><FilterPreset name=\"Push "
            << n
            << "\" matchName=\"Gaussian Blur\"><Param name=\"Amount\" value=\"10\"/></FilterPreset></PresetItem>"
               "</Bin></EffectsPresets>\n";
    }
    std::ofstream(folder / ".hidden") << "x";
    Kasp::DirectoryRegistry::RegisterDirectory("presets", Wide(Sandbox() / "Presets"));
    SetPanAndZoomRandomSource([] { return 4; });  // 4 mod 3 picks the second file
    Select({"A"});
    const std::size_t steps = UndoCount(b.Sequence());
    EXPECT_TRUE(Run(view, kCmdRandomPanAndZoom));
    EXPECT_EQ(UndoCount(b.Sequence()), steps + 1);
    EXPECT_EQ(UndoName(b.Sequence()), "Edit Parameter");
    EXPECT_EQ(Dravo::Testing::GetLastExecutedKind(), Dravo::kAction_ComponentParamSetValue);
    // A frame no wider than high (square included) takes the portrait presets.
    const fs::path portrait = Sandbox() / "Presets" / "Quick Room" / "Portrait";
    fs::create_directories(portrait);
    fs::copy_file(folder / "Landscape Pan and Zoom 1.prfpset", portrait / "Portrait Pan and Zoom 1.prfpset");
    for (const int width : {1080, 1920}) {
        ProjectBuilder square;
        BE::MediaDescription media;
        media.name = u"Q";
        media.width = width;
        media.height = 1920;
        square.SetMedia("Q", media);
        square.Add("V1: Q[0,2)");
        Close();
        auto& squareView = Open(square);
        Select({"Q"});
        const std::size_t before = UndoCount(square.Sequence());
        EXPECT_TRUE(Run(squareView, kCmdRandomPanAndZoom3));
        EXPECT_EQ(UndoCount(square.Sequence()), before + 1) << width;
    }
    Close();
    auto& again = Open(b);
    Select({"A"});
    // An empty folder (hidden files only) does nothing.
    for (const int n : {1, 2, 3}) fs::remove(folder / ("Landscape Pan and Zoom " + std::to_string(n) + ".prfpset"));
    EXPECT_TRUE(Run(again, kCmdRandomPanAndZoom2));
    EXPECT_EQ(UndoCount(b.Sequence()), steps + 1);
    Kasp::DirectoryRegistry::UnregisterDirectory("presets");
}

TEST_F(StoryrailCommands, EveryShippedPanAndZoomPresetLoads) {
    const PlatformString folder = Dravo::MUI::GetQuickRoomPresetsLocation();
    for (const PlatformString orientation : {kPortraitPresetsFolder, kLandscapePresetsFolder}) {
        const auto files = ListVisibleFiles(folder + orientation + u"/");
        EXPECT_EQ(files.size(), 3u) << qelcore::utility::UTF16to8(folder + orientation);
        for (const auto& file : files) {
            SCOPED_TRACE(qelcore::utility::UTF16to8(file));
            BE::Ref<BE::IFilterPreset> preset;
            LoadFilterPresetFile(preset, file, {});
            ASSERT_TRUE(preset);
            // Each moves the clip's Motion from its start to its end and
            // leaves its turn alone.
            EXPECT_EQ(preset->GetComponentMatchName(), Varn::kMatchnameMotion);
            bool moves = false;
            for (const auto& param : preset->GetParams()) {
                EXPECT_NE(param.name, u"Rotation");
                const auto& keys = param.shareKeyframes;
                ASSERT_GE(keys.size(), 2u) << qelcore::utility::UTF16to8(param.name);
                EXPECT_EQ(keys.front().share, 0.0);
                EXPECT_EQ(keys.back().share, 1.0);
                moves = moves || keys.front().value != keys.back().value;
            }
            EXPECT_TRUE(moves);
        }
    }
}

TEST_F(StoryrailCommands, PresetFilesThatGiveNoPresetLeaveItEmpty) {
    const fs::path file = Sandbox() / "bad.prfpset";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", "<?xml version=\"1.0\"?><EffectsPresets version=\"1\"><Bin><PresetItem name=\"x\">"},
        {"garbage", "\x01\x02 not a preset"},
        {"a tree without the levels",
         "<EffectsPresets version=\"1\"><PresetItem name=\"x\"><FilterPreset name=\"a\" matchName=\"b\"/>"
         "</PresetItem></EffectsPresets>"},
        {"an item without presets", "<EffectsPresets version=\"1\"><Bin><PresetItem name=\"x\"/></Bin></EffectsPresets>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::trunc) << c.text;
        BE::Ref<BE::IFilterPreset> preset;
        LoadFilterPresetFile(preset, Wide(file), {});
        EXPECT_FALSE(preset);
    }
    BE::Ref<BE::IFilterPreset> preset;
    LoadFilterPresetFile(preset, Wide(Sandbox() / "missing.prfpset"), {});
    EXPECT_FALSE(preset);
}

TEST_F(StoryrailCommands, TheTitleDropCellCommandsShowOrHideItAndPostAfterThePump) {
    ProjectBuilder b("V1: A[0,2)");
    auto& view = Open(b);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(kCmdShowTitleDropCell)));
    EXPECT_TRUE(view.GetVideoRow()->IsTitleDropCellShown());
    // The panel's command and the pop-ups' closing wait for the pump.
    EXPECT_EQ(qelcore::threads::GetPendingMainThreadCallCount(), 2u);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(qelcore::threads::GetPendingMainThreadCallCount(), 0u);
    EXPECT_TRUE(Run(view, kCmdHideTitleDropCell));
    EXPECT_FALSE(view.GetVideoRow()->IsTitleDropCellShown());
}

}  // namespace
}  // namespace StoryrailBay::Testing
