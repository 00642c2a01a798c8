// The process-wide mouse event handler: its life, the gesture record and
// what a finished right click or split does.
#include "BE/ISelection.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/EditMessages.h"
#include "Dravo/RichTitles.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Player.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

namespace Steps = GE::Steps;

// The mouse handler, the selection handler, the guided edit manager and the players outlive a
// single test unless they are released. This fixture sets up what the tests need and clears it all
// away afterwards, so that no gesture, posted command or edited title reaches the next test.
class StoryrailMouseHandler : public StoryrailTest {
protected:
    void SetUp() override {
        // The fake guided edits are registered before the manager is fetched, so they are known
        // from the start of its life.
        GE::Testing::RegisterFakeGuidedEdits();
        mManager = GE::CoachMarksManager::Instance();
        Tuvex::Testing::ClearPostedCommands();
    }
    void TearDown() override {
        // The two handlers go first, while the manager and the players still exist, and the base
        // class cleans up last.
        ReleaseMouseEventHandler();
        ReleaseSelectionHandler();
        GE::Testing::DeleteManager(mManager);
        Dravo::RichTitles::Testing::ResetRichTitles();
        Tesk::SequencePlayer::ReleaseAll();
        StoryrailTest::TearDown();
    }
    // An ordinary click. The false says that it has not been handled elsewhere.
    static StoryrailDropTarget Click(RowKind row, std::int32_t x, std::int32_t y) { return {row, x, y, false, 0, 0}; }

    Tuvex::Testing::StubApplication mApplication{u"StoryrailMouseHandler"};
    GE::CoachMarksManager::Ref mManager;
};

TEST_F(StoryrailMouseHandler, GesturesKeepTheFirstRecordAndEndIdle) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,3)");
    Activate(b);
    Model();
    const auto handler = GetMouseEventHandler();
    handler->BeginDrag({5, 6, kRowVideo, kDragActionItem, 0, 0});
    // A gesture is already active, so this second record is ignored: the position stays 5, 6 and
    // the row stays the video row.
    handler->BeginDrag({7, 8, kRowAudio, kDragActionOutside, 0, 0});
    EXPECT_TRUE(handler->IsDragActive());
    EXPECT_EQ(handler->GetDragRecord(), (StoryrailItemDragRecord{5, 6, kRowVideo, kDragActionItem, 0, 0}));
    handler->CancelDrag();
    EXPECT_FALSE(handler->IsDragActive());
    // The cancelled mark outlasts the gesture and is cleared by a later BeginDrag, as the right
    // click below shows.
    EXPECT_TRUE(handler->IsCancelled());
    // Item drags of the title row end at once; music is dragged along its row.
    handler->BeginDrag({1, 1, kRowTitle, kDragActionItem, 0, 0});
    EXPECT_FALSE(handler->IsDragActive());
    handler->BeginDrag({1, 1, kRowAudio, kDragActionItem, 0, 0});
    EXPECT_TRUE(handler->IsDragActive());
    handler->CancelDrag();
    // A right click: the gesture ends with the menu and the record goes idle.
    handler->BeginDrag({1, 1, kRowVideo, kDragActionContextMenu, 1, 0});
    EXPECT_FALSE(handler->IsCancelled());
    handler->ShowItemContextMenu(Click(kRowVideo, 1, 1));
    EXPECT_FALSE(handler->IsDragActive());
    // An idle handler holds a default record, so nothing of the finished click can be taken for a
    // new gesture.
    EXPECT_EQ(handler->GetDragRecord(), StoryrailItemDragRecord{});
}

TEST_F(StoryrailMouseHandler, TheLastReleaseEndsTheObjectAndTheNextIsNew) {
    {
        // The test takes the handler from Instance directly and holds this one reference. It goes
        // at the end of the block with the drag still active, and the next object must know
        // nothing of that drag.
        const auto first = StoryrailMouseEventHandler::Instance();
        first->BeginDrag({1, 2, kRowKindNone, kDragActionDiscMarker, 0, 0});
        EXPECT_TRUE(first->IsDragActive());
    }
    const auto second = StoryrailMouseEventHandler::Instance();
    EXPECT_FALSE(second->IsDragActive());
    qelcore::classref::InterfaceRef<> dropped;
    second->GetLastDroppedItem(dropped);
    EXPECT_FALSE(dropped);
    void* out = nullptr;
    EXPECT_EQ(second->QueryInterface(StoryrailMouseEventHandler::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, second.get());
    // The selection handler is a separate object, so its id is refused here, and the pointer left
    // by the successful call is set to null.
    EXPECT_NE(second->QueryInterface(StoryrailSelectionHandler::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, nullptr);
}

TEST_F(StoryrailMouseHandler, RightClicksNameTheMenuOfTheSelection) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5} C[6,8)\nA5: m[0,3)");
    Activate(b);
    Model();
    const auto sequence = b.Sequence();
    const struct {
        const char* name;
        std::vector<const char*> selected;
        // Selects the A|B transition along with the named clips. A transition in the selection
        // means that no menu is named.
        bool transition;
        RowKind row;
        int appState;
        // Empty where no menu is to be shown.
        std::u16string menu;
    } cases[] = {
        {"video only", {"A"}, false, kRowVideo, 0, u"kResStoryrailVideoOnlyRightClickContextMenu"},
        {"audio only", {"m"}, false, kRowAudio, 0, u"kResStoryrailAudioOnlyRightClickContextMenu"},
        {"both", {"A", "m"}, false, kRowVideo, 0, u"kResStoryrailAudioVideoOnlyRightClickContextMenu"},
        {"nothing", {}, false, kRowVideo, 0, u"kResStoryrailEmptySpaceRightClickContextMenu"},
        {"a transition", {"A"}, true, kRowVideo, 0, u""},
        {"an empty stretch", {}, false, kRowVideo, 0, u"kResStoryrailEmptyItemRightClickContextMenu"},
        {"the title row", {"A"}, false, kRowTitle, 0, u""},
        {"application state 3", {"A"}, false, kRowVideo, 3, u""},
    };
    const auto handler = GetMouseEventHandler();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection carries over from case to case, so it is cleared first. The item lists are
        // then fetched anew.
        GetSelectionHandler()->ClearSelection();
        const auto videoItems = GetCommonInfo()->GetItemsOfKind(kRowVideo);
        // This case is picked out by its name, so the text here must match the table. Its selected
        // list is as empty as that of "nothing"; what differs is the selected gap between B's end
        // at 4 s and C's start at 6 s.
        if (std::string(c.name) == "an empty stretch")
            for (const auto& item : *videoItems)
                if (item->PeekTrackItem() && item->PeekTrackItem()->GetType() == BE::kTrackItemType_Empty)
                    GetSelectionHandler()->SelectTrackItem(item, 0);
        for (const char* name : c.selected) sequence->GetCurrentSelection()->Add(b.Item(name));
        const auto transitions = GetCommonInfo()->GetTransitionItems(0);
        if (c.transition)
            for (const auto& glyph : *transitions)
                if (glyph->PeekTrackItem()) sequence->GetCurrentSelection()->Add(glyph->GetTrackItem());
        mApplication.SetInteractionState(c.appState);
        // Needed in each round, since showing the menu ends the gesture.
        handler->BeginDrag({3, 4, c.row, kDragActionContextMenu, 1, 0});
        const auto result = handler->ShowItemContextMenu(Click(c.row, 3, 4));
        EXPECT_EQ(result.menuName, c.menu);
        // The click is kept in a record of its own, which still gives x = 3 after the drag record
        // has gone idle, so a menu command can use it.
        if (!c.menu.empty()) { EXPECT_EQ(handler->GetMenuClickRecord().x, 3); }
    }
    // Back to state 0, so that the empty menu name below comes from the handled click and not from
    // the application's state.
    mApplication.SetInteractionState(0);
    // A click handled elsewhere chooses nothing but still ends the gesture.
    handler->BeginDrag({3, 4, kRowVideo, kDragActionContextMenu, 1, 0});
    EXPECT_TRUE(handler->ShowItemContextMenu({kRowVideo, 3, 4, true, 0, 0}).menuName.empty());
    EXPECT_FALSE(handler->IsDragActive());
}

TEST_F(StoryrailMouseHandler, ASplitAtTheCurrentTimeIsOneStepUnlessAGuidedEditOrATitleHasIt) {
    ProjectBuilder b("V1: A[0,4)");
    Activate(b);
    const auto model = Model();
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), player);
    model->ViewState().SetPlayer(player);
    // The cut is made at the player's position. The split gesture below clicks at 0, 0, which has
    // no part in where the clip is divided.
    player->SetPosition(Seconds(1));
    const auto handler = GetMouseEventHandler();
    // A split goes the same way as a right click: BeginDrag records the action and
    // ShowItemContextMenu carries it out.
    auto split = [&] {
        handler->BeginDrag({0, 0, kRowVideo, kDragActionSplit, 0, 0});
        handler->ShowItemContextMenu(Click(kRowVideo, 0, 0));
    };
    const std::size_t before = UndoCount(b.Sequence());
    // While this guided edit runs, the split is posted as a command for it and the sequence isn't
    // edited here.
    GE::Testing::RunGuidedEditAt(*mManager, Steps::AddPip::kHighlightMonitor, GE::kCmdGEAddPip);
    split();
    ASSERT_EQ(Tuvex::Testing::GetPostedCommands().size(), 1u);
    EXPECT_EQ(Tuvex::Testing::GetPostedCommands()[0].id, Tuvex::kCmdSplit);
    // Ends the guided edit by replacing the manager. The new one is stored in mManager because
    // TearDown deletes whatever that holds.
    GE::Testing::DeleteManager(mManager);
    mManager = GE::CoachMarksManager::Instance();
    // With A set as the title being edited, the split must leave the sequence alone. The undo
    // count below covers this attempt and the guided one together.
    Dravo::RichTitles::Testing::SetEditedTrackItem(b.Item("A"));
    split();
    EXPECT_EQ(UndoCount(b.Sequence()), before);
    Dravo::RichTitles::Testing::SetEditedTrackItem({});
    split();
    EXPECT_EQ(UndoCount(b.Sequence()), before + 1);
    // The clip ran from 0 to 4 s, so a cut at 1 s leaves a first part described as A[0,1).
    EXPECT_EQ(Describe(b.Sequence()).find("A[0,1)") != std::string::npos, true) << Describe(b.Sequence());
}

}  // namespace
}  // namespace StoryrailBay::Testing
