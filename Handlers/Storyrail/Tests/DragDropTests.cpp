// Drag and drop on the storyboard: which row a drag aims at, what may be
// dropped where, the feedback, and the edits drops make, driven through the
// platform's drag loop as a user's drags are.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BE/IComponent.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/EditMessages.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Stations.h"
#include "DravoMedia/SequenceSound.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailDragDropTest.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Import.h"
#include "Tesk/Player.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "TestMain/TempFolder.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Varn/FilterModules.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay::Testing {
namespace {

using Tesk::Testing::DragPayloadMaker;
namespace Steps = GE::Steps;

// Calls FindDropTargetRow directly instead of running a drag, with kRowKindNone as the starting
// row, so only the data and the point can decide. A null row in the table means that the drag has
// no target.
TEST_F(StoryrailDragDrop, TheTargetRowFollowsTheDataAndThePointer) {
    // The project notation gives each clip as name[start,end) in seconds, end excluded: B[2,4)
    // starts where A[0,2) stops, so the two share an edit at 2. Describe writes a sequence back in
    // the same notation, which lets later tests compare whole sequences as text.
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,3)");
    auto& view = OpenView(b);
    // The paths name no files on disk. What a path imports as is registered here, picture first
    // and sound second, because the row chosen for dropped files depends on which of the two they
    // hold.
    Tesk::Testing::SetImportedMedia(u"/in/song.mp3", Media(false, true));
    Tesk::Testing::SetImportedMedia(u"/in/movie.mp4", Media(true, true));
    const auto video = view.GetRowView(kRowVideo), audio = view.GetRowView(kRowAudio);
    const Rect vr = video->ClientRect(true), ar = audio->ClientRect(true);
    // A point equally far from both rows, in the gap between them.
    const std::int32_t between = vr.y + vr.height + (ar.y - vr.y - vr.height) / 2;
    // For the tie, a gap of 10 pixels puts the point 5 below the video row's bottom edge and 5
    // above the audio row's top. A gap of 11 halves to 5, which leaves 5 and 6 and favours video,
    // so that case takes the next pixel, 6 and 5. The field foreign defaults to false, and only
    // the last case sets it.
    const struct {
        const char* what;
        DragPayloadMaker data;
        Point at;
        std::shared_ptr<StoryrailGenericTrackView> row;
        bool foreign = false;
    } cases[] = {
        {"audio files over the video row: the audio row", DragPayloadMaker().Files({u"/in/song.mp3"}),
         Point(vr.x + 20, vr.y + 5), audio},
        {"audio and video files over the video row", DragPayloadMaker().Files({u"/in/song.mp3", u"/in/movie.mp4"}),
         Point(vr.x + 20, vr.y + 5), video},
        {"audio and video files on a tie: audio", DragPayloadMaker().Files({u"/in/song.mp3", u"/in/movie.mp4"}),
         Point(vr.x + 20, (ar.y - vr.y - vr.height) % 2 == 0 ? between : between + 1), audio},
        {"a score over the video row: the audio row",
         DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {b.Master("A")}).Flag(
             Tuvex::kDataTypeName_TunewellScores, true),
         Point(vr.x + 20, vr.y + 5), audio},
        {"a transition over the audio row: the video row",
         DragPayloadMaker().Transition(Varn::GetDefaultTransitionModule(BE::kMediaType_Video)),
         Point(ar.x + 20, ar.y + 5), video},
        {"a transition beside the video row: none",
         DragPayloadMaker().Transition(Varn::GetDefaultTransitionModule(BE::kMediaType_Video)),
         Point(vr.x - 1, vr.y + 5), nullptr},
        {"files beside the video row: the audio row below, by the distance to its top",
         DragPayloadMaker().Files({u"/in/movie.mp4"}), Point(vr.x - 1, vr.y + 5), audio},
        {"a foreign program's clip list: none",
         DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {b.Master("A")}), Point(vr.x + 20, vr.y + 5),
         nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Make's argument says whether the data comes from this process. The DataObject is built
        // on the address of the result, so the result has to be a named local that lives as long
        // as the object does.
        const auto receive = c.data.Make(!c.foreign);
        const Tuvex::DataObject data(&receive);
        // The check does not stop the loop, so one wrong row still lets the remaining cases run;
        // the trace above tells which case failed.
        EXPECT_EQ(view.FindDropTargetRow(data, c.at, kRowKindNone), c.row);
    }
}

// The first half asks for target rows with an item selection as data and varies the starting row
// against the pointer. The second half runs cancelled drags from outside and reads which action
// the handler noted for them.
TEST_F(StoryrailDragDrop, ItemDragsAimAtTheirOwnRowsAndOutsideDragsRecordTheirAction) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,3)");
    auto& view = OpenView(b);
    // The selection's address is null, so the answers below rest on the data type and the starting
    // row, not on any item in the payload.
    const auto receive = DragPayloadMaker().Address(Tuvex::kDataTypeName_TrackItemSelection, nullptr).Make();
    const Tuvex::DataObject data(&receive);
    // RowPoint turns a point within a row into view coordinates, which FindDropTargetRow takes as
    // they are. The drag script moves in screen coordinates, so the same points go through Screen
    // first.
    const Point overVideo = RowPoint(kRowVideo, 20, 5), overAudio = RowPoint(kRowAudio, 20, 5);
    // The pointer is over the audio row but the drag began on the video row, and the starting row
    // wins. The next line is the mirror case.
    EXPECT_EQ(view.FindDropTargetRow(data, overAudio, kRowVideo), view.GetRowView(kRowVideo));
    EXPECT_EQ(view.FindDropTargetRow(data, overVideo, kRowAudio), view.GetRowView(kRowAudio));
    // A drag that starts on the title row aims at the video row, not at a row of its own.
    EXPECT_EQ(view.FindDropTargetRow(data, overVideo, kRowTitle), view.GetRowView(kRowVideo));
    // With no starting row an item selection has nowhere to go, even with the pointer squarely
    // over the video row.
    EXPECT_EQ(view.FindDropTargetRow(data, overVideo, kRowKindNone), nullptr);

    Tesk::Testing::SetImportedMedia(u"/in/movie.mp4", Media(true, true));
    // The effect list is empty on purpose: the recorded action follows the type of the data, so no
    // real filter is needed to tell an effect drag from a media drag.
    const struct {
        const char* what;
        DragPayloadMaker data;
        std::int32_t action;
    } cases[] = {
        {"media", DragPayloadMaker().Files({u"/in/movie.mp4"}), kDragActionOutside},
        {"an effect", DragPayloadMaker().Effects({}), kDragActionOutsideEffect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DragScript::RunOutsideDrag(c.data.Make(), DragScript().MoveTo(Screen(overVideo)).Cancel());
        // Read after the drag was cancelled: the record of the last gesture has to outlive the
        // gesture itself, while IsDragActive must already be false.
        EXPECT_EQ(GetMouseEventHandler()->GetLastGestureRecord().dragAction, c.action);
        EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
    }
}

// Refusal depends on the pair of step and row. The freeze frame's title step refuses the audio row
// and accepts the same files on the video row, so a blanket refusal during guided edits would fail
// the last case.
TEST_F(StoryrailDragDrop, GuidedStepsRefuseDrags) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,3)");
    OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/movie.mp4", Media(true, true));
    const auto data = DragPayloadMaker().Files({u"/in/movie.mp4"}).Make();
    // An answer of 0 is a refusal and 1 an acceptance. The refused cases do not share one cursor:
    // the freeze-frame step shows kDirectSelectNo where the other two show kMoveCopyNo, so the
    // cursor has to be checked along with the answer.
    const struct {
        const char* what;
        std::uint32_t step;
        RowKind row;
        std::int32_t answer;
        Tuvex::Cursor::Kind cursor;
    } cases[] = {
        {"the monitor step of picture in picture, video row", Steps::AddPip::kHighlightMonitor, kRowVideo, 0, Tuvex::Cursor::kMoveCopyNo},
        {"the title step of a social post, audio row", Steps::SocialPostable::kOpenTitlePanel, kRowAudio, 0, Tuvex::Cursor::kMoveCopyNo},
        {"the title step of a freeze frame, audio row", Steps::MTFreezeFrame::kOpenTitlePanel, kRowAudio, 0,
         Tuvex::Cursor::kDirectSelectNo},
        {"the title step of a freeze frame, video row", Steps::MTFreezeFrame::kOpenTitlePanel, kRowVideo, 1, Tuvex::Cursor::kTuvexInsert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The guided edit must stand at its step before the drag begins, since the step is what
        // the drag-over answer depends on. Each case moves it to another step.
        GE::Testing::RunGuidedEditAt(*mManager, c.step, GE::kCmdGEGettingStarted);
        // Earlier records are dropped so that the answer read below can only come from this case's
        // drag.
        DragScript::ClearRecords();
        DragScript::RunOutsideDrag(data, DragScript().MoveTo(Screen(RowPoint(c.row, 30, 5))).Cancel());
        EXPECT_EQ(LastOverAnswer(), c.answer);
        // The cursor is read after the cancel, so it is the one the last drag-over left behind.
        EXPECT_EQ(Tuvex::Cursor::GetCurrent(), c.cursor);
    }
}

// Fixture for asking the mouse handler about a single drag-over without running a drag loop. The
// action and the starting row are therefore free to be combinations that a real drag would not
// easily produce, such as media data with no gesture open.
class StoryrailDragValidation : public StoryrailDragDrop {
protected:
    // A drag-over answer for the row at the row point, with a gesture of that action open.
    StoryrailMouseEventResult Over(const qelui::datatransfer::OS_ReceiveData& receive, RowKind row,
                                   std::int32_t action, std::int32_t startRow = kRowKindNone, Point at = {40, 5}) {
        // The point is relative to the row, not to the view, as OnDragOver expects it. The default
        // of 40, 5 is also used by a marker check further down, so the two have to change
        // together.
        const auto handler = GetMouseEventHandler();
        // Called with no row and no cell, before and after the drag-over, to leave no gesture
        // open. Without it a kDragActionNone case would run under the action of the case before it
        // and could be accepted for the wrong reason.
        handler->ShowItemContextMenu({kRowKindNone, -1, -1, true, -1, -1});
        // Skipped for kDragActionNone, which is how the tests ask what happens when data arrives
        // with no gesture begun.
        if (action != kDragActionNone) handler->BeginDrag({-1, -1, startRow, action, 0, 0});
        const Tuvex::DataObject data(&receive);
        auto result = handler->OnDragOver({row, at.x, at.y}, data, Tuvex::kKeyModNone);
        handler->ShowItemContextMenu({kRowKindNone, -1, -1, true, -1, -1});
        return result;
    }
};

// A table of payload, row and open gesture against the result code, followed by three checks that
// need more than a table row: the marker's rectangle, data from another program, and a linked clip
// on the wrong row.
TEST_F(StoryrailDragValidation, WhatMayBeDroppedWhere) {
    // The mark ^1 on both A and a links picture and sound as one clip. The last two checks depend
    // on that link.
    ProjectBuilder b("V1: A[0,2)^1 B[2,4)\nA1: a[0,2)^1\nA5: m[0,3)");
    OpenView(b);
    const auto videoTransition = Varn::GetDefaultTransitionModule(BE::kMediaType_Video);
    const auto audioTransition = Varn::GetDefaultTransitionModule(BE::kMediaType_Audio);
    // A lambda rather than one object, so that the table and the later checks each build the same
    // title payload afresh.
    const auto templates = [&] {
        return DragPayloadMaker().Clips(Tuvex::kDataTypeName_TitleTemplateSelection, {b.Master("A")});
    };
    // Accepted cases stand beside refused ones that differ in one respect: title templates pass on
    // the video row under an outside gesture, and fail on the title row, with no gesture, or under
    // a disc-marker gesture. A change that loosens one condition therefore shows up as a single
    // failing case.
    const struct {
        const char* what;
        DragPayloadMaker data;
        RowKind row;
        std::int32_t action;
        std::int32_t allowed;
    } cases[] = {
        {"a video transition over two clips", DragPayloadMaker().Transition(videoTransition), kRowVideo,
         kDragActionOutside, 1},
        {"an audio transition", DragPayloadMaker().Transition(audioTransition), kRowVideo, kDragActionOutside, 0},
        {"an empty transition", DragPayloadMaker().Transition({}), kRowVideo, kDragActionOutside, 0},
        {"title templates on the title row", templates(), kRowTitle, kDragActionOutside, 0},
        {"title templates on the video row", templates(), kRowVideo, kDragActionOutside, 1},
        {"clips on the audio row", DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {b.Master("B")}),
         kRowAudio, kDragActionOutside, 1},
        {"an effect list that is empty", DragPayloadMaker().Effects({}), kRowVideo, kDragActionOutsideEffect, 0},
        {"a pointer of 4 bytes", DragPayloadMaker().Bytes(Tuvex::kDataTypeName_Transition, {1, 2, 3, 4}), kRowVideo,
         kDragActionOutside, 0},
        {"a null clip list on the video row", DragPayloadMaker().Address(Tuvex::kDataTypeName_Transition, nullptr),
         kRowVideo, kDragActionOutside, 0},
        {"media without an open gesture", templates(), kRowVideo, kDragActionNone, 0},
        {"media with a disc-marker gesture", templates(), kRowVideo, kDragActionDiscMarker, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Over(c.data.Make(), c.row, c.action).resultCode, c.allowed);
    }
    // Title templates mark the drop with the template flag on the video row.
    qelmediatypes::TickTime t;
    // The expected marker is asked for at 40, 5, the point Over uses by default, and with the last
    // flag set. The time t is needed by the call but is not compared.
    const Rect plain = GetCommonInfo()->GetInsertionMarkerRect({40, 5}, t, false, false, true);
    EXPECT_EQ(Over(templates().Make(), kRowVideo, kDragActionOutside).rect, plain);
    // The same data from another program is refused whole.
    EXPECT_EQ(Over(templates().Make(false), kRowVideo, kDragActionOutside).resultCode, 0);

    // The dragged clip with its linked sound may not go on the audio row.
    const auto item = DragPayloadMaker().Address(Tuvex::kDataTypeName_TrackItemSelection, nullptr).Make();
    // The item payload carries a null address, so what is being dragged has to come from the
    // current selection. That is why A is selected before the two calls below.
    GetSelectionHandler()->SelectTrackItem((*GetCommonInfo()->GetVideoItems())[0], Tuvex::kKeyModNone);
    EXPECT_EQ(Over(item, kRowAudio, kDragActionItem, kRowVideo).resultCode, 0);
    // The same payload, selection and gesture as the line before, on the clip's own row. It shows
    // that the refusal is about the audio row and not about the payload's null address.
    EXPECT_EQ(Over(item, kRowVideo, kDragActionItem, kRowVideo).resultCode, 1);
}

// The payload, row and gesture match a case accepted in the test before; only the second clip is
// gone. With one clip there is no edit between two clips for the transition to sit on.
TEST_F(StoryrailDragValidation, ATransitionNeedsTwoClips) {
    ProjectBuilder b("V1: A[0,2)");
    OpenView(b);
    const auto maker = DragPayloadMaker().Transition(Varn::GetDefaultTransitionModule(BE::kMediaType_Video));
    const auto data = maker.Make();
    EXPECT_EQ(Over(data, kRowVideo, kDragActionOutside).resultCode, 0);
}

// Holds the payload fixed and varies the open gesture, counting the move-edit messages that one
// drag-over sends to the sequence's station.
TEST_F(StoryrailDragValidation, OnlyMoveGesturesAnnounceAMoveEdit) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    // Listens on this sequence's own station, so it has to be created after the project and only
    // hears messages sent there.
    qelcore::testing::MessageCatcher station(BE::Ref<BE::INotification>{b.Sequence()}->GetStationID());
    const auto maker = DragPayloadMaker().Effects({});
    const auto data = maker.Make();
    // Outside media and item gestures announce once; no gesture, a disc marker and an outside
    // effect stay silent. The payload is an effect list in each case, so the count follows the
    // gesture and not the data.
    const struct {
        std::int32_t action;
        std::size_t announced;
    } cases[] = {{kDragActionNone, 0}, {kDragActionDiscMarker, 0}, {kDragActionOutsideEffect, 0},
                 {kDragActionOutside, 1}, {kDragActionItem, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        station.Clear();
        GetMouseEventHandler()->ShowItemContextMenu({kRowKindNone, -1, -1, true, -1, -1});
        if (c.action != kDragActionNone) GetMouseEventHandler()->BeginDrag({-1, -1, kRowKindNone, c.action, 0, 0});
        // Cleared again after the gesture is set up, so that anything the context-menu call or
        // BeginDrag sent is not counted as coming from the drag-over.
        station.Clear();
        const Tuvex::DataObject object(&data);
        // The result is ignored on purpose: this test is about the announcement, which is expected
        // for a move gesture even though the payload is an empty effect list.
        GetMouseEventHandler()->OnDragOver({kRowVideo, 40, 5}, object, Tuvex::kKeyModNone);
        // Only move-edit messages of kind 1 are counted. As gives null for a message of another
        // type, so other traffic on the station does no harm.
        std::size_t overs = 0;
        for (const auto& m : station.Messages())
            if (const auto* move = m->As<Dravo::MoveEditOccurringMessage>()) overs += move->GetInfo().kind == 1 ? 1 : 0;
        EXPECT_EQ(overs, c.announced);
    }
}

// Both kinds of drag go over the first clip and then far outside. A drag from outside closes its
// gesture on leaving; an item drag keeps the gesture open but still sends one message that its
// move has ended.
TEST_F(StoryrailDragDrop, LeavingTheStoryboardEndsAnOutsideDragButNotAnItemDrag) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    qelcore::testing::MessageCatcher station(BE::Ref<BE::INotification>{b.Sequence()}->GetStationID());
    // The first point is in view coordinates and is converted when used. The second goes into the
    // script unconverted, because it is a screen position already.
    const Point over = CellPoint(0, 10, 4), away(5000, 5000);  // not-an-id: a point far outside the view
    // An itemAction of 0 leaves the gesture to be opened by the drag itself. The outside cases
    // expect no move end although their gesture is over, so gesture state and announcements have
    // to be checked separately.
    const struct {
        const char* what;
        std::int32_t itemAction;  // 0: a drag from outside
        DragPayloadMaker data;
        bool stillActive;
        std::size_t moveEnds;
    } cases[] = {
        {"an item drag", kDragActionItem, DragPayloadMaker().Address(Tuvex::kDataTypeName_TrackItemSelection, nullptr),
         true, 1},
        {"an item drag of all video tracks", kDragActionItemModified,
         DragPayloadMaker().Address(Tuvex::kDataTypeName_TrackItemSelection, nullptr), true, 1},
        {"files from outside", 0, DragPayloadMaker().Files({u"/in/new.mp4"}), false, 0},
        {"an effect from outside", 0, DragPayloadMaker().Effects({Varn::FindFilterModule(u"Glow")}), false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Item drags need their gesture begun by hand here, because the script plays only the
        // data's arrival and not the mouse press that would normally start it.
        if (c.itemAction) GetMouseEventHandler()->BeginDrag({10, 10, kRowVideo, c.itemAction, 0, 0});
        // Drops what BeginDrag may have sent, so the count below covers just the drag's passage
        // over and out.
        station.Clear();
        DragScript::RunOutsideDrag(c.data.Make(), DragScript().MoveTo(Screen(over)).MoveTo(away).Cancel());
        EXPECT_EQ(GetMouseEventHandler()->IsDragActive(), c.stillActive);
        std::size_t ends = 0;
        for (const auto& m : station.Messages())
            if (const auto* move = m->As<Dravo::MoveEditOccurringMessage>()) ends += move->GetInfo().kind == 2 ? 1 : 0;
        EXPECT_EQ(ends, c.moveEnds);
        // An item gesture is still open at this point by design. Without the cancel it would carry
        // over into the next case, and an outside drag would be judged under an item's action.
        GetMouseEventHandler()->CancelDrag();
    }
}

// Runs a whole drag from mouse press to drop and checks what it leaves behind: the order, the undo
// history, the selection, the usage record and the closed gesture.
TEST_F(StoryrailDragDrop, DraggingTheSecondOfThreeClipsToTheEndIsOneMove) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)\n");
    OpenView(b);
    // Taken before the drag so that the checks can speak of one step more, whatever the history
    // held already.
    const auto undo = UndoCount(b.Sequence());
    const Rect c = CellRect(2);
    // Three pixels inside the right edge of C is in its right half, which means after C. Taking B
    // out closes C up from 4 to 2, and B then goes in at C's new end, 4.
    DragCellTo(1, RowPoint(kRowVideo, GetCommonInfo()->ContentToViewX(c.x + c.width - 3), c.y + c.height / 2));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[2,4) B[4,6)\n");
    // Taking the clip out and putting it back in are two edits to the sequence but must be a
    // single step for the user, or one undo would leave the clip missing.
    EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
    EXPECT_EQ(UndoName(b.Sequence()), "Extract & Insert Selection");
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
    // Only the moved clip stays selected, and the player is at its start.
    const BE::Ref<BE::ITrackItemGroup> selected{b.Sequence()->GetCurrentSelection()};
    // Asserted rather than expected, so a wrong selection stops the test here instead of going on
    // to compare the start of some other group.
    ASSERT_EQ(selected->GetItemCount(), 1u);
    EXPECT_EQ(selected->GetStart(), Seconds(4));
    EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
    // The clip moved in time but stayed on its track, and the record has to say so.
    const auto values = Glimmet::Testing::GetValues("Rearranging");
    EXPECT_NE(std::find(values.begin(), values.end(), "TrackChanged=false"), values.end());
    // Undo restores the order.
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4) C[4,6)\n");
}

// A clip held at the storyboard's edge scrolls it the faster the deeper in
// the edge zone and the longer it is held: a long storyboard's end comes in
// a few seconds.
TEST_F(StoryrailDragDrop, AClipHeldAtTheEdgeScrollsFasterTheLongerAndCloserItIsHeld) {
    // Eighty clips make the row far longer than the view, so that the scroll bar does not reach
    // its end and flatten the differences being compared.
    ProjectBuilder b(Clips(80));
    OpenView(b);
    const auto original = Describe(b.Sequence());
    auto& row = *View().GetVideoRow();
    const std::int32_t width = row.ClientRect().width;
    // Drags the first clip to a point fromEdge pixels short of the row's right edge, holds it
    // there for the given time, cancels, and answers how far the storyboard scrolled. Each run
    // starts from the same state, so the answers can be compared with one another.
    const auto scrolled = [&](std::int32_t fromEdge, int milliseconds) {
        // Pending notices are handled before the scroll bar goes back to 0; one arriving later
        // could move it again. The first clip has to be in view for the press below.
        Tuvex::Testing::Loop::RunUntilIdle();
        mHandler->GetScrollBar()->SetPosition(0);
        mHandler->Redraw();
        const Rect r = CellRect(0);
        const Point p(r.x + r.width / 2, r.y + r.height / 3);
        EventDriver::MouseMove(ScreenOf(row, p));
        EventDriver::MouseDown(ScreenOf(row, p));
        // The script is queued before the mouse move that starts the drag, because the drag loop
        // takes its steps from the script once that move has begun it.
        DragScript::Push(DragScript()
                             .MoveTo(Screen(RowPoint(kRowVideo, width - fromEdge, p.y)))
                             .Hold(milliseconds)
                             .Cancel());
        // Eight pixels with the left button down turn the press into a drag. The release on the
        // next line is outside the drag and only frees the mouse for the next run.
        EventDriver::MouseMove(ScreenOf(row, Point(p.x + 8, p.y)), Tuvex::kKeyModLeftButton);
        EventDriver::MouseUp(ScreenOf(row, Point(p.x + 8, p.y)));
        // The clock moves on before the position is read, so scrolling that carried on after the
        // cancelled drag would be counted too. It also separates this run's press from the next
        // one at the same point.
        mClock.AdvanceMilliseconds(1000);  // not-an-id: milliseconds
        return mHandler->GetScrollBar()->GetPosition();
    };
    // The limits below are written for a view scale of 1 and scaled up with the view, since the
    // scroll position is in scaled pixels: 200 becomes about 300 at a scale of 1.5.
    const float s = float(Tuvex::GetViewScaleFactor());
    // From the edge (pixels), held (milliseconds).
    const int oneSecond = scrolled(2, 1000);     // not-an-id: milliseconds
    const int threeSeconds = scrolled(2, 3000);  // not-an-id: milliseconds
    const int shallow = scrolled(70, 1000);      // not-an-id: milliseconds
    // Both were held for one second, 2 and 70 pixels from the edge, so the difference comes from
    // depth alone. The next check makes sure that the shallow hold scrolls at all.
    EXPECT_GT(oneSecond, shallow);
    EXPECT_GE(shallow, ScaledSize(200, s)) << "a clip resting in the edge zone does not scroll on";
    // Steady scrolling would cover three times the distance in three times the time. If one second
    // gives 500 pixels, steady speed would give 1500 and the check asks for more than 2000, so
    // only scrolling that speeds up can pass.
    EXPECT_GT(threeSeconds, 4 * oneSecond) << "no faster for being held longer";
    EXPECT_GE(threeSeconds, ScaledSize(3000, s))  // not-an-id: pixels
        << "too slow to reach a long storyboard's end";
    // All three drags were cancelled, so scrolling must be their only effect.
    EXPECT_EQ(Describe(b.Sequence()), original);
}

// The counterpart of a real move: the drag runs to its drop, but the place it names is the one the
// clip already has.
TEST_F(StoryrailDragDrop, AClipDroppedOnItsOwnPlaceChangesNothing) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)\n");
    OpenView(b);
    const auto undo = UndoCount(b.Sequence());
    const Rect r = CellRect(1);
    // Three pixels inside B's own left edge means before B, where B already starts, so there is
    // nothing to take out or put in.
    DragCellTo(1, RowPoint(kRowVideo, GetCommonInfo()->ContentToViewX(r.x + 3), r.y + r.height / 2));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4) C[4,6)\n");
    // An unchanged sequence is not enough: an edit that took the clip out and put it back in the
    // same place would look the same and still leave an empty step to undo.
    EXPECT_EQ(UndoCount(b.Sequence()), undo);
    // The gesture is recorded as a rearrangement even though it edited nothing.
    const auto values = Glimmet::Testing::GetValues("Rearranging");
    EXPECT_NE(std::find(values.begin(), values.end(), "TrackChanged=false"), values.end());
}

// The audio row's version of a move, with a gap between the two pieces so that closing up can be
// seen.
TEST_F(StoryrailDragDrop, MusicDraggedAlongTheAudioRowMovesThereInOneStep) {
    ProjectBuilder b("V1: A[0,10)\nA5: m[0,2) n[4,6)\n");
    OpenView(b);
    const auto undo = UndoCount(b.Sequence());
    const Rect n = (*GetCommonInfo()->GetAudioItems())[1]->GetRect();
    // The drop is 40 pixels past the end of n, in empty row. Taking out m, two seconds long,
    // shifts n from 4 to 2, and m goes in at n's new end, 4. The gap between them ends up in front
    // of n, and the picture on V1 stays put.
    DragBlockTo(0, RowPoint(kRowAudio, n.x + n.width + 40, n.height / 2));
    // The last drag-over must have accepted the point: an empty stretch of the audio row is a
    // valid place to drop music.
    EXPECT_EQ(LastOverAnswer(), 1);
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,10)\nA5: n[2,4) m[4,6)\n");
    EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
    EXPECT_EQ(UndoName(b.Sequence()), "Extract & Insert Selection");
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
    EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
    // The player stands at the start of the moved music.
    EXPECT_EQ(GetCommonInfo()->GetPlayer()->GetCurrentPosition(), Seconds(4));
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,10)\nA5: m[0,2) n[4,6)\n");
}

// A clip dragged along the row takes what lies wholly within it on the
// tracks above (overlays and titles alike); a title reaching over another
// clip belongs to none of them and stays, as the guided edit's template
// dropped over three clips does.
TEST_F(StoryrailDragDrop, AMovedClipTakesWhatLiesWithinItAndLeavesWhatReachesPast) {
    // B moves from 2 to 4 in the first case, so P[2,3) and T[2,3), wholly inside it, become [4,5).
    // In the second, P starts before B and T ends after it, so both stay. In the third, C closes
    // up by B's three seconds to [4,9) and B lands on [9,12), while T[3,8) keeps its time over the
    // new order.
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"an overlay and a caption within the clip", "V1: A[0,2) B[2,4) C[4,6)\nV2: P[2,3)\nV3: T[2,3)\n",
         "V1: A[0,2) C[2,4) B[4,6)\nV2: P[4,5)\nV3: T[4,5)\n"},
        {"titles reaching into the neighbours", "V1: A[0,2) B[2,4) C[4,6)\nV2: P[1,3)\nV3: T[3,5)\n",
         "V1: A[0,2) C[2,4) B[4,6)\nV2: P[1,3)\nV3: T[3,5)\n"},
        {"a title over three clips", "V1: A[0,4) B[4,7) C[7,12)\nV2: T[3,8)\n",
         "V1: A[0,4) C[4,9) B[9,12)\nV2: T[3,8)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Started empty, because T has to be known as a title before Add reads the notation that
        // uses it.
        ProjectBuilder b;
        BE::MediaDescription caption = Media(true, false, 5, u"T");
        caption.content = BE::ContentType::kTitle;
        b.SetMedia("T", caption);
        b.Add(c.before);
        OpenView(b);
        const Rect target = CellRect(2);
        // Cell 2 is the last clip in each of the three projects, and three pixels inside its right
        // edge means after it.
        DragCellTo(1, CellPoint(2, target.width - 3, target.height / 2));
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(b.Sequence()), c.before);
        // Each case opens a project of its own, so the view of this one is closed before the next
        // is built.
        Close();
    }
}

// Moving B breaks the edits at both its ends, where the transitions sit. The test follows both
// transitions through the move, and the undo that has to bring them back.
TEST_F(StoryrailDragDrop, AMovedClipsTransitionsAreTakenOutAndPutBackAroundItInOneStep) {
    const char* before = "V1: A[0,2) B[2,4) C[4,6) D[6,8) {A|B 1 0.5} {B|C 1 0.5}\n";
    // Shift must make no difference to this move: both cases share one expected sequence, one undo
    // step and one step name.
    const struct {
        const char* what;
        Tuvex::KeyModifiers mods;
    } cases[] = {{"a plain drag", Tuvex::kKeyModNone}, {"a Shift-drag", Tuvex::kKeyModShift}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b(before);
        OpenView(b);
        const auto undo = UndoCount(b.Sequence());
        const Rect d = CellRect(3);
        // B leaves, C and D close up by two seconds to [2,4) and [4,6), and B goes in at 6. A now
        // meets C at 2, where the first transition can go back. B's new end, 8, is the end of the
        // sequence.
        DragCellTo(1, CellPoint(3, d.width - 3, d.height / 2), c.mods);
        // The old start's transition is put back between A and C; the old
        // end's at the move time plus the block's offset, B's new end, where
        // no junction is, so it stays out.
        EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[2,4) D[4,6) B[6,8) {A|C 1 0.5}\n");
        EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
        EXPECT_EQ(UndoName(b.Sequence()), "Extract & Insert Selection");
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(b.Sequence()), before);
        Close();
    }
}

// A clip's sound stays under its picture whatever the move pushes it by: a
// still without sound dragged in front of it or out from before it, plainly
// or with Shift. Checked in the sequence and in the sound the exports mix.
TEST_F(StoryrailDragDrop, AClipsSoundMovesWithItsPictureWhenAStillIsDraggedPastIt) {
    // Taking the five-second still S from the end to the front pushes A from 0 to 5, and with it
    // the linked sound a and the title T, from [1,3) to [6,8). The last two cases are the same
    // moves backwards. The fields soundFrom and soundTo repeat the expected place of the sound for
    // the check on the mix.
    const struct {
        const char* what;
        const char* before;
        std::size_t dragged;
        bool toFront;  // else to the end
        Tuvex::KeyModifiers mods;
        const char* after;
        double soundFrom, soundTo;  // seconds
    } cases[] = {
        {"a still dragged in front", "V1: A[0,6)^1 S[6,11)\nV3: T[1,3)\nA1: a[0,6)^1\n", 1, true, Tuvex::kKeyModNone,
         "V1: S[0,5) A[5,11)^1\nV3: T[6,8)\nA1: a[5,11)^1\n", 5, 11},
        {"a still Shift-dragged in front", "V1: A[0,6)^1 S[6,11)\nA1: a[0,6)^1\n", 1, true, Tuvex::kKeyModShift,
         "V1: S[0,5) A[5,11)^1\nA1: a[5,11)^1\n", 5, 11},
        {"a still dragged to the end", "V1: S[0,5) A[5,11)^1\nV3: T[6,8)\nA1: a[5,11)^1\n", 0, false,
         Tuvex::kKeyModNone, "V1: A[0,6)^1 S[6,11)\nV3: T[1,3)\nA1: a[0,6)^1\n", 0, 6},
        {"a still Shift-dragged to the end", "V1: S[0,5) A[5,11)^1\nA1: a[5,11)^1\n", 0, false, Tuvex::kKeyModShift,
         "V1: A[0,6)^1 S[6,11)\nA1: a[0,6)^1\n", 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both kinds of media are set before the sequence text is read, so that S goes in as a
        // still and T as a title rather than as ordinary clips.
        ProjectBuilder b;
        BE::MediaDescription still = Media(true, false, 5, u"S");
        still.content = BE::ContentType::kStill;
        b.SetMedia("S", still);
        BE::MediaDescription title = Media(true, false, 5, u"T");
        title.content = BE::ContentType::kTitle;
        b.SetMedia("T", title);
        b.Add(c.before);
        OpenView(b);
        const std::size_t last = GetCommonInfo()->GetVideoItems()->size() - 1;
        const Rect target = CellRect(c.toFront ? 0 : last);
        // To the front means three pixels inside the first cell's left edge, to the end three
        // pixels inside the last cell's right edge. Only the half of the cell matters for which
        // side the clip goes in on.
        DragCellTo(
            c.dragged,
            c.toFront ? CellPoint(0, 3, target.height / 2) : CellPoint(last, target.width - 3, target.height / 2),
            c.mods);
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
        // The mix: the clip's sound (a tone) only where its picture now is.
        constexpr int kRate = 8000;  // not-an-id: samples a second
        // One channel over the full 11 seconds, six of A and five of S, which makes 88000 samples
        // at this rate. The sample at t seconds is mix[t * 8000].
        std::vector<float> mix;
        Dravo::Media::SequenceSound(b.Sequence()).Render(BE::TickTime(), 11 * kRate, kRate, 1, mix);
        // The largest sample, sign ignored, from one second to another with the end left out. An
        // empty span answers 0, and the caller has to keep both ends within the 11 seconds
        // rendered.
        const auto loudest = [&](double from, double to) {
            float peak = 0;
            for (auto i = std::size_t(from * kRate); i < std::size_t(to * kRate); ++i)
                peak = std::max(peak, std::fabs(mix[i]));
            return peak;
        };
        // The span is drawn in by a tenth of a second, 800 samples, at each end, so that a sample
        // or two of rounding at the cuts cannot decide the result.
        EXPECT_GT(loudest(c.soundFrom + 0.1, c.soundTo - 0.1), 0.1f) << "the clip's sound is not under its picture";
        // With soundFrom at 0 there is no stretch before the clip, and the end of the span would
        // be -0.1, which cannot be turned into an unsigned index.
        if (c.soundFrom > 0) {
            EXPECT_LT(loudest(0, c.soundFrom - 0.1), 0.001f) << "sound under the still";
        }
        // With soundTo at 11 the sound runs to the end of the mix and there is nothing after it to
        // test.
        if (c.soundTo < 11) {
            EXPECT_LT(loudest(c.soundTo + 0.1, 11), 0.001f) << "sound under the still";
        }
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(b.Sequence()), c.before);
        Close();
    }
}

// BeginDrag itself turns the title row away, so no gesture opens. The same call on the audio row
// succeeds, which shows that the row is what was refused.
TEST_F(StoryrailDragDrop, CaptionsAreNotDragged) {
    ProjectBuilder b("V1: A[0,10)");
    OpenView(b);
    GetMouseEventHandler()->BeginDrag({1, 1, kRowTitle, kDragActionItem, 0, 0});
    EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
    GetMouseEventHandler()->BeginDrag({1, 1, kRowAudio, kDragActionItem, 0, 0});
    EXPECT_TRUE(GetMouseEventHandler()->IsDragActive());
    // Closes the gesture the accepted call opened, so that the test does not end in the middle of
    // a drag.
    GetMouseEventHandler()->CancelDrag();
}

// The files are offered as coming from another process and are accepted, unlike clip lists, which
// are refused from outside.
TEST_F(StoryrailDragDrop, DroppedFilesAreOneInsertStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    const auto undo = UndoCount(b.Sequence());
    // The drop below is four pixels inside the right edge of A, well into its right half. The new
    // two-second clip therefore goes in at 2 and pushes B along.
    const Rect a = CellRect(0);
    // Over the right half of A: the clip goes in after it.
    EXPECT_NE(DropAt(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false),
                     RowPoint(kRowVideo, a.x + a.width - 4, a.y + 4)),
              0);
    const auto text = Describe(b.Sequence());
    // The first 20 characters are exactly the track name, A, the new clip and the space after it.
    // The space shows that another clip follows, and the rest of the text is left unchecked.
    EXPECT_EQ(text.substr(0, 20), "V1: A[0,2) new[2,4) ");
    EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
    EXPECT_EQ(UndoName(b.Sequence()), "Insert");
    // The new clip alone is selected, the player at its start.
    const BE::Ref<BE::ITrackItemGroup> selected{b.Sequence()->GetCurrentSelection()};
    ASSERT_EQ(selected->GetItemCount(), 1u);
    EXPECT_EQ(selected->GetStart(), Seconds(2));
    EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
}

// The insert splits the very edit that the transition sits on. The transition has to end up
// between A and the new clip, and the whole change has to come back with one undo.
TEST_F(StoryrailDragDrop, AClipAtAnEditWithATransitionKeepsTheTransitionInOneStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5}\n");
    OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    const auto undo = UndoCount(b.Sequence());
    const Rect a = CellRect(0);
    DropAt(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false), RowPoint(kRowVideo, a.x + a.width - 4, a.y + 4));
    EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
    EXPECT_EQ(UndoName(b.Sequence()), "Insert");
    const auto text = Describe(b.Sequence());
    EXPECT_NE(text.find("new[2,4)"), std::string::npos) << text;
    // The edit at 2 now lies between A and the new clip, so the transition keeps its time, and the
    // two figures after the names, and only changes its right-hand neighbour.
    EXPECT_NE(text.find("{A|new 1 0.5}"), std::string::npos) << text;
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
    // The background track is locked only while the step runs.
    EXPECT_FALSE(BE::Ref<BE::ITrack>{Dravo::SequenceActions::GetBackgroundTrack(b.Sequence())}->IsLocked());
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4) {A|B 1 0.5}\n");
}

// The sound file comes first in the list, so leaving it out must not stop the files after it. The
// new clip goes in at 2 with no gap where the song would have been.
TEST_F(StoryrailDragDrop, AudioOnlyFilesOnTheVideoRowAreListedAndLeftOut) {
    ProjectBuilder b("V1: A[0,2)");
    OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/song.mp3", Media(false, true));
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    const Rect a = CellRect(0);
    DropAt(DragPayloadMaker().Files({u"/in/song.mp3", u"/in/new.mp4"}).Make(false),
           RowPoint(kRowVideo, a.x + a.width - 4, a.y + 4));
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) new[2,4)\n");
}

// Dropped files that do not import are listed with their reasons in the box
// Add Media shows, once the drop has returned; the others still go in.
TEST_F(StoryrailDragDrop, FilesThatDoNotImportAreListedAfterTheDrop) {
    // Unlike the other files in these tests, these two exist on disk and have no media registered
    // for them, so the importer has to look at them and give its own reasons. One has an extension
    // that is not imported, the other is an empty file.
    const TestMain::TempFolder folder("storyrail-refused");
    folder.Write("notes.txt", "words");
    folder.Write("zero.mp4", "");
    // The same two bad files go to each row, together with one file that suits it.
    const struct {
        const char* row;
        RowKind kind;
        const char* good;
        bool video;
    } cases[] = {{"video row", kRowVideo, "/in/new.mp4", true}, {"audio row", kRowAudio, "/in/song.mp3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ProjectBuilder b("V1: A[0,2)");
        OpenView(b);
        Tesk::Testing::SetImportedMedia(qelcore::utility::UTF8to16(c.good),
                                        Media(c.video, !c.video, 2, c.video ? u"new" : u"song"));
        // Cleared for each case, since exactly one box is expected below.
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        const Rect a = CellRect(0);
        // The good file sits between the two bad ones, so the import has to carry on after a
        // refusal and still reach the last file.
        DropAt(
            DragPayloadMaker()
                .Files({folder.WideFile("notes.txt"), qelcore::utility::UTF8to16(c.good), folder.WideFile("zero.mp4")})
                .Make(false),
            c.kind == kRowVideo ? RowPoint(kRowVideo, a.x + a.width - 4, a.y + 4) : RowPoint(kRowAudio, 400, 4));
        EXPECT_NE(Describe(b.Sequence()).find(c.video ? "new[" : "song["), std::string::npos) << Describe(b.Sequence());
        // A drop is handled inside the drag source's own loop, and a message box opened there
        // would hold that loop until someone closed it. The report is therefore queued, and
        // nothing may have been shown yet.
        EXPECT_TRUE(Tuvex::Testing::MessageBoxScript::GetRecords().empty()) << "a box inside the drop";
        // Runs the queued work, which is where the box is shown.
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
        // Asserted because the lines below read the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.front().title, u"Files not imported");
        const std::string text = qelcore::utility::UTF16to8(boxes.front().text);
        // The refused files appear in the order they were dropped, and the imported one between
        // them is not mentioned.
        EXPECT_TRUE(
            text.starts_with("notes.txt: it is not a kind of video, picture or sound this editor imports\n"
                             "zero.mp4: "))
            << text;
        // The name, colon and space of the second entry take up 10 characters. Text longer than
        // its position plus 10 means that some reason follows, whose wording is left open.
        EXPECT_GT(text.size(), text.find("zero.mp4: ") + 10) << "a reason for the damaged file";
        Close();
    }
    // Leaves no boxes on record for the tests that follow.
    Tuvex::Testing::MessageBoxScript::ClearRecords();
}

// S has sound only and T has picture and sound. Both have to arrive as sound, and T's picture must
// not show up on V1.
TEST_F(StoryrailDragDrop, ClipsOnTheAudioRowGoInWithTheirSoundOnly) {
    ProjectBuilder b("V1: A[0,6)\nA5: m[0,1)");
    OpenView(b);
    b.SetMedia("S", Media(false, true, 1));
    b.SetMedia("T", Media(true, true, 1));
    const auto player = GetCommonInfo()->GetPlayer();
    // The storyboard may have no player. Zero then stands in, and the comparison at the end is
    // skipped as well.
    const auto before = player ? player->GetCurrentPosition() : Seconds(0);
    const Point over = RowPoint(kRowAudio, 400, 4);
    DropAt(DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {b.Master("S"), b.Master("T")}).Make(), over);
    const auto text = Describe(b.Sequence());
    EXPECT_NE(text.find("S["), std::string::npos) << text;
    EXPECT_NE(text.find("T["), std::string::npos) << text;
    EXPECT_EQ(text.find("V1: A[0,6) T"), std::string::npos) << text;  // no picture of T
    // A drop on the audio row leaves the player where it was, unlike a file dropped on the video
    // row, which takes the player to the new clip's start.
    if (player) { EXPECT_EQ(player->GetCurrentPosition(), before); }
}

// Each payload is dropped on both rows of the same project without restoring it in between. That
// works because none of them may change anything, so the text and undo count taken at the start
// hold throughout.
TEST_F(StoryrailDragDrop, BadPayloadsChangeNothing) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,1)");
    OpenView(b);
    const auto original = Describe(b.Sequence());
    const auto undo = UndoCount(b.Sequence());
    const std::vector<BE::Ref<BE::IMasterClip>> none;
    // The missing files are marked as foreign because files are accepted from other programs, so
    // their refusal has to come from the files themselves. The null, empty and one-byte lists are
    // marked as this process's own, so that they get past the origin check to the reading of the
    // payload.
    const struct {
        const char* what;
        DragPayloadMaker data;
        bool sameProcess;
    } cases[] = {
        {"a foreign clip list", DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {b.Master("A")}), false},
        {"a null clip list", DragPayloadMaker().Address(Tuvex::kDataTypeName_MasterClipVector, nullptr), true},
        {"an empty clip list", DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {}), true},
        {"a list of a null clip", DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {nullptr}), true},
        {"a one-byte clip list", DragPayloadMaker().Bytes(Tuvex::kDataTypeName_MasterClipVector, {1}), true},
        {"missing files", DragPayloadMaker().Files({u"/nowhere/x.mp4", u"noext", u".mp3"}), false},
        {"a null item selection", DragPayloadMaker().Address(Tuvex::kDataTypeName_TrackItemSelection, nullptr), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const RowKind row : {kRowVideo, kRowAudio}) {
            DropAt(c.data.Make(c.sameProcess), RowPoint(row, 40, 4));
            EXPECT_EQ(Describe(b.Sequence()), original);
            EXPECT_EQ(UndoCount(b.Sequence()), undo);
            // Even a refused drop has to close its gesture, or the next payload would arrive in
            // the middle of the last one's drag.
            EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
        }
    }
}

// The pointer is released one pixel below the row's top. The stored drop point keeps the pointer's
// x, 40, and takes its y from half the row's height.
TEST_F(StoryrailDragDrop, TheDropPointMovesToTheRowsMiddle) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    const Rect r = view.GetRowView(kRowVideo)->ClientRect(true);
    DropAt(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false), RowPoint(kRowVideo, 40, 1));
    EXPECT_EQ(view.GetLastDropPoint(), Point(r.x + 40, r.y + r.height / 2));
}

// The pointer visits the place after B first and then the one after A, and the window's pixels are
// compared with a snapshot taken before the drag. The old marker must be gone and the new one
// there.
TEST_F(StoryrailDragDrop, TheMarkerIsDrawnOnTheFrozenPicture) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    // Taken before any drag, as the picture that both marker places are compared with.
    const auto blank = Tuvex::Testing::Desktop::Get().SnapshotWindow(*mHandler);
    const Rect a = CellRect(0), bCell = CellRect(1);
    const Point first = RowPoint(kRowVideo, bCell.x + bCell.width - 4, bCell.y + 4);
    const Point over = RowPoint(kRowVideo, a.x + a.width - 4, a.y + 4);
    DragScript::RunOutsideDrag(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false),
                               DragScript().MoveTo(Screen(first)).MoveTo(Screen(over)).Cancel());
    // Left on the window until the next paint: the marker between A and B,
    // and none after B, where the pointer was before.
    const auto shown = Tuvex::Testing::Desktop::Get().ShownPixels(*mHandler);
    // Written for a person to look at when the test fails; no check reads it.
    shown.WritePNG(::testing::TempDir() + "storyrail-drag-marker.png");
    const float s = float(Tuvex::GetScaleFactor());
    Point origin(0, 0);
    mHandler->ClientToScreen(origin);
    // Gives the window pixel at the centre of the marker for a pointer at x. The centre goes from
    // content to view to screen, then has the window's corner taken off and is scaled: a screen x
    // of 130 in a window at 100 with a scale of 1.5 is pixel 45.
    const auto markerPixel = [&](std::int32_t x) {
        qelmediatypes::TickTime t;
        const Rect marker = GetCommonInfo()->GetInsertionMarkerRect({x, 4}, t, false, false, false);
        Point centre(GetCommonInfo()->ContentToViewX(marker.x + marker.width / 2),
                     view.GetRowView(kRowVideo)->ClientRect(true).y + marker.y + marker.height / 2);
        view.ClientToScreen(centre);
        return Point(int(float(centre.x - origin.x) * s), int(float(centre.y - origin.y) * s));
    };
    const Point now = markerPixel(a.x + a.width - 4), before = markerPixel(bCell.x + bCell.width - 4);
    // Makes sure that both columns lie inside the image before pixels are read from them.
    ASSERT_GT(shown.Width(), std::max(now.x, before.x));
    EXPECT_NE(shown.At(now.x, now.y), blank.At(now.x, now.y));
    // The pixel where the marker after B stood must be exactly what it was before the drag, so the
    // first marker has to be painted out and not merely joined by the second.
    EXPECT_EQ(shown.At(before.x, before.y), blank.At(before.x, before.y));
}

// Pixels the drag feedback changed on the window, in a view rectangle.
class StoryrailDragFeedback : public StoryrailDragDrop {
protected:
    // Has to come after the last intended change to the window and just before the drag. Whatever
    // is painted after it counts as feedback in Changed.
    void TakeBlank() { mBlank = Tuvex::Testing::Desktop::Get().SnapshotWindow(*mHandler); }
    // Window pixels of a view rectangle (at the window's scale).
    Rect OnWindow(const Rect& viewRect) const {
        // The corner is converted to screen coordinates and taken relative to the window, while
        // width and height only need scaling. The results are cut to whole pixels, so an edge can
        // be off by one.
        Point corner(viewRect.x, viewRect.y);
        mHandler->GetStoryrailView()->ClientToScreen(corner);
        Point origin(0, 0);
        mHandler->ClientToScreen(origin);
        const float s = float(Tuvex::GetScaleFactor());
        return Rect(int(float(corner.x - origin.x) * s), int(float(corner.y - origin.y) * s),
                    int(float(viewRect.width) * s), int(float(viewRect.height) * s));
    }
    // A video cell's rectangle in the view, grown by the feedback's reach.
    Rect CellInView(std::size_t i, std::int32_t grow = 6) {
        // Checks that something changed use the default margin of 6, which takes in a highlight
        // drawn just outside the cell: a cell 100 wide becomes 112. Checks that nothing changed
        // pass 0, because a neighbour's highlight may reach into the margin.
        const Rect r = CellRect(i);
        const Rect row = View().GetRowView(kRowVideo)->ClientRect(true);
        return Rect(GetCommonInfo()->ContentToViewX(r.x) - grow, row.y + r.y - grow, r.width + 2 * grow,
                    r.height + 2 * grow);
    }
    // Counts the pixels in the rectangle that differ from the snapshot. The rectangle is clipped
    // to the image, so one lying wholly outside it counts 0. Both images are read at the same
    // coordinates, so the window must keep its size between the two.
    std::size_t Changed(const Tuvex::PixelBuffer& shown, const Rect& viewRect) const {
        const Rect w = OnWindow(viewRect);
        std::size_t n = 0;
        for (int y = std::max(0, w.y); y < std::min(shown.Height(), w.y + w.height); ++y)
            for (int x = std::max(0, w.x); x < std::min(shown.Width(), w.x + w.width); ++x)
                n += shown.At(x, y) != mBlank.At(x, y);
        return n;
    }
    // Empty until TakeBlank has run, so a test has to take it before calling Changed.
    Tuvex::PixelBuffer mBlank;
};

// Three clips with two of them selected tell the two rules apart: a pointer on a selected clip
// lights the whole selection, a pointer on an unselected one lights that clip alone.
TEST_F(StoryrailDragFeedback, AnEffectHighlightsTheWholeSelectionOrTheClipUnderThePointer) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    OpenView(b);
    const auto maker = DragPayloadMaker().Effects({Varn::FindFilterModule(u"Glow")});
    const auto& cells = *GetCommonInfo()->GetVideoItems();
    GetSelectionHandler()->SelectTrackItem(cells[0], Tuvex::kKeyModNone);
    GetSelectionHandler()->AddToSelection(cells[1], Tuvex::kKeyModNone);
    ASSERT_EQ(GetSelectionHandler()->GetSelectedItemsOfKind(kRowVideo)->size(), 2u);
    // Taken after the selection is made, so that the look of a selected clip is not counted as
    // drag feedback.
    TakeBlank();
    // B is the clip pointed at, so a highlight on A can only come from A being selected too.
    const Rect rb = CellRect(1), rc = CellRect(2);
    // Over the selected B: A and B light up, C does not.
    DragScript::RunOutsideDrag(maker.Make(),
                               DragScript().MoveTo(Screen(RowPoint(kRowVideo, rb.x + rb.width / 2, rb.y + 4))).Cancel());
    auto shown = Tuvex::Testing::Desktop::Get().ShownPixels(*mHandler);
    shown.WritePNG(::testing::TempDir() + "storyrail-drag-effect-selection.png");
    EXPECT_GT(Changed(shown, CellInView(0)), 200u);
    EXPECT_GT(Changed(shown, CellInView(1)), 200u);
    // No margin here: B's highlight may reach a few pixels past its own cell, and C's inside is
    // what has to stay clean.
    EXPECT_EQ(Changed(shown, CellInView(2, 0)), 0u);
    // Over the unselected C: only C.
    mHandler->Redraw();
    // The first drag's highlight stays on the window until it is painted again, hence the redraw
    // before a new snapshot. A and B are still selected, and must nevertheless stay dark this
    // time.
    TakeBlank();
    DragScript::RunOutsideDrag(maker.Make(),
                               DragScript().MoveTo(Screen(RowPoint(kRowVideo, rc.x + rc.width / 2, rc.y + 4))).Cancel());
    shown = Tuvex::Testing::Desktop::Get().ShownPixels(*mHandler);
    shown.WritePNG(::testing::TempDir() + "storyrail-drag-effect-one.png");
    EXPECT_EQ(Changed(shown, CellInView(0, 0)), 0u);
    EXPECT_EQ(Changed(shown, CellInView(1, 0)), 0u);
    EXPECT_GT(Changed(shown, CellInView(2)), 200u);
}

// Here the feedback for music is not a marker at one spot but a zone along the whole row, so
// pixels are sampled far from the pointer, which stands 60 pixels into the row.
TEST_F(StoryrailDragFeedback, MusicOverTheAudioRowShowsItsZoneAcrossTheStoryboard) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/song.mp3", Media(false, true));
    TakeBlank();
    const Rect audio = view.GetRowView(kRowAudio)->ClientRect(true);
    DragScript::RunOutsideDrag(DragPayloadMaker().Files({u"/in/song.mp3"}).Make(false),
                               DragScript().MoveTo(Screen(RowPoint(kRowAudio, 60, audio.height / 2))).Cancel());
    const auto shown = Tuvex::Testing::Desktop::Get().ShownPixels(*mHandler);
    shown.WritePNG(::testing::TempDir() + "storyrail-drag-music-zone.png");
    // The zone reaches both ends of the row; the rest of the storyboard,
    // the clips' pictures too, lies under the zone's veil.
    const Rect client = view.ClientRect();
    // A strip of 40 pixels at each end of the row. The right-hand strip is the telling one, being
    // far from the pointer.
    EXPECT_GT(Changed(shown, Rect(client.x, audio.y, 40, audio.height)), 50u);
    EXPECT_GT(Changed(shown, Rect(client.x + client.width - 40, audio.y, 40, audio.height)), 50u);
    for (std::size_t i : {0u, 1u}) {
        const Rect cell = CellInView(i, 0);
        // More than half of the cell has to differ, 3000 pixels for a cell of 100 by 60, which an
        // outline or a marker would not reach.
        EXPECT_GT(Changed(shown, cell), std::size_t(cell.width * cell.height) / 2) << i;
    }
}

// Moving from one row to the other has to take away the first row's feedback entirely and leave
// only the second's.
TEST_F(StoryrailDragFeedback, LeavingTheMusicZoneForTheVideoRowLiftsTheVeil) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    auto& view = OpenView(b);
    // Has both picture and sound, so both rows can take the file and a single drag can show both
    // kinds of feedback.
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, true));
    TakeBlank();
    const Rect audio = view.GetRowView(kRowAudio)->ClientRect(true);
    const Rect rc = CellRect(2);
    // Over the video row, down to the audio row and back up over C: only
    // the marker after C is left; A, B and the audio row look as before.
    DragScript::RunOutsideDrag(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false),
                               DragScript()
                                   .MoveTo(Screen(CellPoint(0, 10, 4)))
                                   .MoveTo(Screen(RowPoint(kRowAudio, 60, audio.height / 2)))
                                   .MoveTo(Screen(RowPoint(kRowAudio, 260, audio.height / 2)))
                                   .MoveTo(Screen(CellPoint(2, rc.width - 4, 4)))
                                   .Cancel());
    const auto shown = Tuvex::Testing::Desktop::Get().ShownPixels(*mHandler);
    shown.WritePNG(::testing::TempDir() + "storyrail-drag-music-then-video.png");
    // The veil had covered these cells, so equal pixels mean that the frozen picture was put back
    // exactly and not approximately.
    EXPECT_EQ(Changed(shown, CellInView(0, 0)), 0u);
    EXPECT_EQ(Changed(shown, CellInView(1, 0)), 0u);
    EXPECT_EQ(Changed(shown, Rect(audio.x, audio.y + 10, 200, audio.height - 10)), 0u);
    // The frozen picture the veil came off has the marker strip's ground
    // (read over B and past C, away from the current time's thumb at A).
    const Rect strip = GetCommonInfo()->GetMarkerStripRect();
    EXPECT_EQ(Changed(shown, Rect(CellInView(1, 0).x, strip.y, CellInView(1, 0).width, strip.height)), 0u);
    EXPECT_EQ(Changed(shown, Rect(CellInView(2).x + CellInView(2).width, strip.y, 400, strip.height)), 0u);
    // A band 40 pixels wide centred on the right edge of C, 20 to either side, where the marker
    // for a drop after C is drawn.
    EXPECT_GT(Changed(shown, Rect(CellInView(2, 0).x + CellInView(2, 0).width - 20, CellInView(2, 0).y, 40,
                                  CellInView(2, 0).height)),
              0u);
}

// The next drag's frozen picture is the storyboard as it is then, not the
// one an earlier drag froze: a clip the drop between them added is there
// when the veil comes off.
TEST_F(StoryrailDragFeedback, TheNextDragFreezesTheStoryboardAsItIsThen) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto& view = OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/song.mp3", Media(false, true));
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    const Rect audio = view.GetRowView(kRowAudio)->ClientRect(true);
    // Raises the veil over the audio row and lifts it again over A. The payload holds both a sound
    // and a picture file so that each row accepts it.
    const auto veiledThenOverA = [&] {
        DragScript::RunOutsideDrag(DragPayloadMaker().Files({u"/in/song.mp3", u"/in/new.mp4"}).Make(false),
                                   DragScript()
                                       .MoveTo(Screen(RowPoint(kRowAudio, 60, audio.height / 2)))
                                       .MoveTo(Screen(CellPoint(0, 4, 4)))
                                       .Cancel());
    };
    // Makes the first frozen picture, in which there are only two clips. A later drag that used it
    // again would show the storyboard without the third.
    veiledThenOverA();
    const Rect rb = CellRect(1);
    DropAt(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false), CellPoint(1, rb.width - 4, 4));
    // The checks at the end read cell 2, which exists only if the drop went in.
    ASSERT_EQ(GetCommonInfo()->GetVideoItems()->size(), 3u);
    // Painted before the snapshot, so that the picture to compare with already has the third clip
    // in it.
    mHandler->Redraw();
    TakeBlank();
    veiledThenOverA();
    const auto shown = Tuvex::Testing::Desktop::Get().ShownPixels(*mHandler);
    shown.WritePNG(::testing::TempDir() + "storyrail-drag-after-a-drop.png");
    // The pointer ends near the left edge of A, so its marker is nowhere near the third cell. A
    // difference here would mean that an older picture was put back.
    EXPECT_EQ(Changed(shown, CellInView(2, 0)), 0u);
    EXPECT_EQ(Changed(shown, Rect(audio.x, audio.y + 10, 200, audio.height - 10)), 0u);
}

// Two clips travel as title templates, but only T has title content, so the test shows which
// treatment follows from the payload and which from the media.
TEST_F(StoryrailDragDrop, TitleTemplatesGoInWithTheFirstSelectedAndEachAnnounced) {
    ProjectBuilder b("V1: A[0,2)");
    OpenView(b);
    BE::MediaDescription title = Media(true, false, 1, u"T");
    title.content = BE::ContentType::kTitle;
    b.SetMedia("T", title);
    b.SetMedia("U", Media(true, false, 1, u"U"));
    qelcore::testing::MessageCatcher titles(Dravo::kStation_TitleActivation);
    const Rect a = CellRect(0);
    DropAt(DragPayloadMaker().Clips(Tuvex::kDataTypeName_TitleTemplateSelection, {b.Master("T"), b.Master("U")}).Make(),
           RowPoint(kRowVideo, a.x + a.width - 4, a.y + 4));
    // Both have one second of media. The title T still goes in five seconds long, from 2 to 7,
    // while U keeps its own length and follows from 7 to 8.
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) T[2,7) U[7,8)\n");
    // One message for each clip that went in, U included, although U's content is not a title.
    EXPECT_EQ(titles.Count<Dravo::TitleTrackItemAddedMessage>(), 2u);
    const BE::Ref<BE::ITrackItemGroup> selected{b.Sequence()->GetCurrentSelection()};
    // Only T is selected, as the start at 2 shows; U would start at 7.
    ASSERT_EQ(selected->GetItemCount(), 1u);
    EXPECT_EQ(selected->GetStart(), Seconds(2));
}

// The match names of the filters each clip of the first video track carries.
std::vector<std::vector<std::u16string>> EffectsOfClips(const BE::Ref<BE::ISequence>& sequence) {
    std::vector<std::vector<std::u16string>> out;
    // Track 0 of the video group is the one the notation calls V1, so overlays and titles above it
    // are not looked at.
    const auto track = sequence->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
        // Gaps are in the list as well and are passed over, so position i in the answer is the
        // i-th clip even when there is a gap before it. A clip without filters gives an empty
        // list.
        if (item->GetType() != BE::kTrackItemType_Clip) continue;
        const BE::Ref<BE::IComponentOwner> owner{item};
        out.push_back(owner->GetComponentChain()->GetEffectMatchNames());
    }
    return out;
}

// The second drop works on the result of the first, without an undo between them, so its expected
// filters and undo count build on what is already there.
TEST_F(StoryrailDragDrop, AnEffectGoesToTheClipUnderThePointerOrToTheWholeSelection) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    OpenView(b);
    const auto maker = DragPayloadMaker().Effects({Varn::FindFilterModule(u"Glow")});
    const auto undo = UndoCount(b.Sequence());
    // Over the unselected B: B alone is selected and gets it.
    const Rect rb = CellRect(1);
    DropAt(maker.Make(), RowPoint(kRowVideo, rb.x + rb.width / 2, rb.y + 4));
    using Names = std::vector<std::u16string>;
    EXPECT_EQ(EffectsOfClips(b.Sequence()), (std::vector<Names>{{}, {u"Glow"}, {}}));
    EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
    // The drop itself selected B: nothing was selected by the test before it.
    ASSERT_EQ(GetSelectionHandler()->GetSelectedItemsOfKind(kRowVideo)->size(), 1u);
    // Over one of three selected clips: all three, one edit each.
    GetSelectionHandler()->SelectAll();
    const Rect rc = CellRect(2);
    DropAt(maker.Make(), RowPoint(kRowVideo, rc.x + rc.width / 2, rc.y + 4));
    // B carries two because the first drop's filter is still on it: applying an effect adds to the
    // chain and does not replace a filter of the same name.
    EXPECT_EQ(EffectsOfClips(b.Sequence()), (std::vector<Names>{{u"Glow"}, {u"Glow", u"Glow"}, {u"Glow"}}));
    // One step from the first drop and three from the second, one for each clip, makes four.
    EXPECT_EQ(UndoCount(b.Sequence()), undo + 4);
}

TEST_F(StoryrailDragDrop, PresetsAndLooksGoToTheClipUnderThePointerInOneStepEach) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    OpenView(b);
    // The same preset serves both cases; only the data type it is sent under changes.
    const auto preset = BE::FilterPresetFactory::CreatePreset(u"Soft glow", u"Glow", u"Glow", BE::kMediaType_Video, {});
    using Names = std::vector<std::u16string>;
    const struct {
        const char* what;
        std::string_view type;
    } cases[] = {{"an effect preset", Tuvex::kDataTypeName_FilterPresetVector},
                 {"a movie look", Tuvex::kDataTypeName_MovieLooksFilterPreset}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly one posted command is expected per drop, so those of the case before are
        // dropped.
        Tuvex::Testing::ClearPostedCommands();
        const auto undo = UndoCount(b.Sequence());
        const Rect rb = CellRect(1);
        DropAt(DragPayloadMaker().Presets(c.type, {preset}).Make(), CellPoint(1, rb.width / 2, 4));
        EXPECT_EQ(EffectsOfClips(b.Sequence()), (std::vector<Names>{{}, {u"Glow"}, {}}));
        EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
        std::size_t applied = 0;
        for (const auto& r : Tuvex::Testing::GetPostedCommands()) applied += r.id == kCmdEffectPresetApplied ? 1 : 0;
        EXPECT_EQ(applied, 1u);
        // Takes the filter off again. Otherwise the next case would find B with one already and
        // end with two.
        ASSERT_TRUE(Dravo::Undo());
    }
}

// After a plain drop, the same drop is made with a guided edit standing at various steps. The
// transition has to report a step as done only where the step is waiting for it.
TEST_F(StoryrailDragDrop, ATransitionLandsOnTheNearEditAndReportsOnlyAtItsSteps) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    OpenView(b);
    const auto maker = DragPayloadMaker().Transition(Varn::GetDefaultTransitionModule(BE::kMediaType_Video));
    const Rect a = CellRect(0);
    const auto selectionBefore = BE::Ref<BE::ITrackItemGroup>{b.Sequence()->GetCurrentSelection()}->GetItemCount();
    // Two pixels short of the right edge of A, so the nearest edit is the one it shares with B, at
    // 2.
    DropAt(maker.Make(), RowPoint(kRowVideo, a.x + a.width - 2, a.y + 4));
    EXPECT_NE(Describe(b.Sequence()).find("{A|B "), std::string::npos) << Describe(b.Sequence());
    // No pop-up preference and no guided edit: the selection stays.
    EXPECT_EQ(BE::Ref<BE::ITrackItemGroup>{b.Sequence()->GetCurrentSelection()}->GetItemCount(), selectionBefore);

    // Each case counts the step-done messages. The luma-key steps expect none although a
    // transition is dropped on them too, so the report depends on the step and not on the edit
    // alone.
    const struct {
        const char* what;
        std::uint32_t step;
        std::size_t done;
    } cases[] = {{"a step that waits for a transition", Steps::AddTransition::kOpenTransitionPanel, 1},
                 {"the same step of the getting-started edit", Steps::GettingStarted::kOpenTransitionPanel, 1},
                 {"the luma-key drop step, ended by its Next", Steps::LumaKeyTransition::kApplyTransition, 0},
                 {"the luma-key step ended by the panel's Apply", Steps::LumaKeyTransition::kDragDropTransition, 0},
                 {"a score step", Steps::AddScore::kOpenAudioPanel, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes out the transition of the drop before, which for the first case is the one above
        // the loop. Each drop therefore lands on a bare edit.
        ASSERT_TRUE(Dravo::Undo());
        GE::Testing::RunGuidedEditAt(*mManager, c.step, GE::kCmdGEGettingStarted);
        // Created after the guided edit has been started, so messages sent while it is being set
        // up are not counted.
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        DropAt(maker.Make(), RowPoint(kRowVideo, a.x + a.width - 2, a.y + 4));
        // Gives the message loop one turn before counting, so that a report posted by the drop
        // rather than sent during it can arrive.
        Tuvex::Testing::Loop::PumpOnce();
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), c.done);
    }
}

// The same drops on a storyboard scrolled sideways: they land under the
// pointer, not a scroll width or two beside it.
class StoryrailScrolledDrops : public StoryrailDragFeedback {
protected:
    // Scrolls by `scroll` unscaled pixels (the same cells in view at every
    // view scale); answers the first cell wholly in view. The change notices
    // of the edits before it arrive first, as they do before a user's next
    // gesture.
    std::size_t ScrollTo(std::int32_t unscaled) {
        // Scaled like the cells themselves, so that 400 brings the same clips into view at any
        // view scale.
        const std::int32_t scroll = ScaledSize(float(unscaled), float(Tuvex::GetViewScaleFactor()));
        // A change notice still waiting could scroll the storyboard after the position is set, so
        // the queue is emptied first.
        Tuvex::Testing::Loop::RunUntilIdle();
        mHandler->GetScrollBar()->SetPosition(scroll);
        mHandler->Redraw();
        EXPECT_EQ(GetCommonInfo()->scrollOffset(), -scroll);
        const auto& cells = *GetCommonInfo()->GetVideoItems();
        // A cell is in view when its left edge is at 0 or more. If cells are 150 wide and the
        // scroll is 400, cell 2 starts at -100 and cell 3 at 50, so the answer is 3. With no such
        // cell the answer is the number of cells, which is not a valid index: callers need a row
        // long enough to add a few to it.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (GetCommonInfo()->ContentToViewX(cells[i]->GetRect().x) >= 0) return i;
        return cells.size();
    }
    // The text Describe gives for cell i of a row of two-second clips: Cell(3) is C3[6,8). A name
    // replaces the C3 but not the times.
    static std::string Cell(std::size_t i, const char* name = nullptr) {
        const std::string n = name ? name : "C" + std::to_string(i);
        return n + "[" + std::to_string(2 * i) + "," + std::to_string(2 * i + 2) + ")";
    }
};

// The unscrolled storyboard comes first as a control. A failure at 400 alone points to the
// conversion between content and view coordinates.
constexpr std::int32_t kScrolls[] = {0, 400};

// Three kinds of drop are aimed at the same clip, each undone before the next, at each scroll
// position.
TEST_F(StoryrailScrolledDrops, FilesEffectsAndTransitionsLandOnTheClipUnderThePointer) {
    ProjectBuilder b(Clips(20));
    OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    const auto original = Describe(b.Sequence());
    using Names = std::vector<std::u16string>;
    for (const std::int32_t scroll : kScrolls) {
        SCOPED_TRACE(scroll);
        const std::size_t k = ScrollTo(scroll) + 3;  // the fourth clip in view
        const Rect c = CellRect(k);
        // A file over the right half of the clip goes in after it.
        DropAt(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false), CellPoint(k, c.width - 4, 4));
        // For clip 3 this looks for C3[6,8) followed by new[8, so both the neighbour and the start
        // time of the new clip are checked.
        EXPECT_NE(Describe(b.Sequence()).find(Cell(k) + " new[" + std::to_string(2 * k + 2)), std::string::npos)
            << Describe(b.Sequence());
        ASSERT_TRUE(Dravo::Undo());
        ASSERT_EQ(Describe(b.Sequence()), original);
        // A drop can move the player, and the storyboard scrolls after it, so the position is set
        // again before each drop. The point for the drop is worked out afterwards and fits the
        // restored scroll.
        ScrollTo(scroll);
        // An effect goes to that clip alone.
        DropAt(DragPayloadMaker().Effects({Varn::FindFilterModule(u"Glow")}).Make(), CellPoint(k, c.width / 2, 4));
        // Twenty empty lists with one filter at k, so a filter landing on any other clip fails the
        // comparison as well.
        std::vector<Names> effects(20);
        effects[k] = {u"Glow"};
        EXPECT_EQ(EffectsOfClips(b.Sequence()), effects);
        ASSERT_TRUE(Dravo::Undo());
        ScrollTo(scroll);
        // A transition at its right edge goes between it and the next clip.
        DropAt(DragPayloadMaker().Transition(Varn::GetDefaultTransitionModule(BE::kMediaType_Video)).Make(),
               CellPoint(k, c.width - 2, 4));
        EXPECT_NE(Describe(b.Sequence()).find("{C" + std::to_string(k) + "|C" + std::to_string(k + 1) + " "),
                  std::string::npos)
            << Describe(b.Sequence());
        ASSERT_TRUE(Dravo::Undo());
        ASSERT_EQ(Describe(b.Sequence()), original);
    }
}

// The player follows a dropped file at once, before the sequence's change
// notice reaches the storyboard: the scroll it makes must be measured on the
// row with the new clip in it. So must a player move right after an undo or a
// redo, as the monitor or the timeline make one.
TEST_F(StoryrailScrolledDrops, AFileDroppedOnAScrolledStoryboardStaysInView) {
    ProjectBuilder b(Clips(20));
    OpenView(b);
    Tesk::Testing::SetImportedMedia(u"/in/new.mp4", Media(true, false));
    const std::int32_t width = View().ClientRect().width;
    // True when the whole cell, both edges, lies within the view. On failure it gives the cell's
    // position and the scroll, without which a wrong scroll is hard to make out.
    const auto cellInView = [&](std::size_t i) {
        const Rect r = CellRect(i);
        const std::int32_t x = GetCommonInfo()->ContentToViewX(r.x);
        return ::testing::AssertionResult(x >= 0 && x + r.width <= width)
               << "cell " << i << " at view x " << x << " (scroll " << -GetCommonInfo()->scrollOffset() << ")";
    };
    const std::size_t k = ScrollTo(400) + 2;  // the third clip in view
    DropAt(DragPayloadMaker().Files({u"/in/new.mp4"}).Make(false), CellPoint(k, CellRect(k).width - 4, 4));
    // Lets the change notice arrive too, so that the checks cover the scroll made at once as well
    // as any made in answer to the notice.
    Tuvex::Testing::Loop::RunUntilIdle();
    ASSERT_NE(Describe(b.Sequence()).find(Cell(k) + " new["), std::string::npos) << Describe(b.Sequence());
    // The new clip is cell k + 1, right after the one it was dropped on. Both have to be visible
    // in full.
    EXPECT_TRUE(cellInView(k + 1));
    EXPECT_TRUE(cellInView(k));

    const auto player = GetCommonInfo()->GetPlayer();
    ASSERT_TRUE(player);
    // The order matters: the redo puts back what the undo before it took away.
    const struct {
        const char* what;
        bool (*edit)();
    } cases[] = {{"undo", Dravo::Undo}, {"redo", Dravo::Redo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the queue and goes back to 400 before the edit. Between the edit and the
        // player's move no messages are handled, so the player moves while the storyboard has not
        // yet heard of the change.
        ScrollTo(400);
        ASSERT_TRUE(c.edit());
        // The last clip's start, far right of the view: the storyboard
        // scrolls until that time shows.
        const auto end = b.Sequence()->GetEnd();
        // The end is read after the edit because it differs: 40 seconds after the undo and 42
        // after the redo, with the two-second file back in. The player goes to 38 and 40, the
        // start of the last clip in each case.
        player->SetPosition(end - Seconds(2));
        Tuvex::Testing::Loop::RunUntilIdle();
        // Worked out after the loop is idle, from the row as it now is, so a scroll measured on
        // the row before the edit shows up as a time outside the view.
        const std::int32_t x = GetCommonInfo()->ContentToViewX(GetCommonInfo()->TimeToPixel(end - Seconds(2), false));
        EXPECT_GE(x, 0) << "scroll " << -GetCommonInfo()->scrollOffset();
        EXPECT_LE(x, width) << "scroll " << -GetCommonInfo()->scrollOffset();
    }
}

// Both ends of the drag depend on the scroll, the press on the dragged clip and the drop on its
// target, and both are worked out from the cells in view.
TEST_F(StoryrailScrolledDrops, AClipDraggedAlongTheRowLandsWhereItIsDropped) {
    ProjectBuilder b(Clips(20));
    OpenView(b);
    const auto original = Describe(b.Sequence());
    for (const std::int32_t scroll : kScrolls) {
        SCOPED_TRACE(scroll);
        const std::size_t first = ScrollTo(scroll);
        const std::size_t k = first + 3;
        // The first clip in view, dropped at the right end of the fourth,
        // lands after it.
        DragCellTo(first, CellPoint(k, CellRect(k).width - 3, CellRect(k).height / 2));
        const auto text = Describe(b.Sequence());
        // With first at 0 and k at 3 this looks for C3[4,6) C0[6. Taking out C0 moves C3 forward
        // by two seconds, from 6 to 4, and C0 goes in at its new end.
        EXPECT_NE(text.find("C" + std::to_string(k) + "[" + std::to_string(2 * k - 2) + "," + std::to_string(2 * k) +
                            ") C" + std::to_string(first) + "[" + std::to_string(2 * k)),
                  std::string::npos)
            << text;
        ASSERT_TRUE(Dravo::Undo());
        ASSERT_EQ(Describe(b.Sequence()), original);
    }
}

// Selects two neighbours and leaves the clips on either side unselected, so feedback shifted
// sideways by the scroll would light a cell that has to stay dark.
TEST_F(StoryrailScrolledDrops, TheFeedbackIsDrawnOverTheClipsItIsAbout) {
    ProjectBuilder b(Clips(20));
    OpenView(b);
    const auto maker = DragPayloadMaker().Effects({Varn::FindFilterModule(u"Glow")});
    for (const std::int32_t scroll : kScrolls) {
        SCOPED_TRACE(scroll);
        const std::size_t first = ScrollTo(scroll);
        const auto& cells = *GetCommonInfo()->GetVideoItems();
        GetSelectionHandler()->SelectTrackItem(cells[first + 1], Tuvex::kKeyModNone);
        GetSelectionHandler()->AddToSelection(cells[first + 2], Tuvex::kKeyModNone);
        // Shows the new selection on the window before the snapshot, so that only the drag's
        // highlight is counted afterwards.
        mHandler->Redraw();
        TakeBlank();
        // Over the selected second clip in view: the second and third light
        // up, the first and fourth do not.
        DragScript::RunOutsideDrag(
            maker.Make(), DragScript().MoveTo(Screen(CellPoint(first + 1, CellRect(first + 1).width / 2, 4))).Cancel());
        const auto shown = Tuvex::Testing::Desktop::Get().ShownPixels(*mHandler);
        shown.WritePNG(::testing::TempDir() + "storyrail-drag-scrolled-" + std::to_string(scroll) + ".png");
        // The two outer cells are checked without a margin because the highlights beside them may
        // reach over their edges.
        EXPECT_EQ(Changed(shown, CellInView(first, 0)), 0u);
        EXPECT_GT(Changed(shown, CellInView(first + 1)), 200u);
        EXPECT_GT(Changed(shown, CellInView(first + 2)), 200u);
        EXPECT_EQ(Changed(shown, CellInView(first + 3, 0)), 0u);
        // Paints the highlight away, so that the next scroll position starts from a window without
        // it.
        mHandler->Redraw();
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
