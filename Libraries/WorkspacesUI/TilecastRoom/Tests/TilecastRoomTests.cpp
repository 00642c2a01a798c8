// The collage and best-frame workspaces (and the online-content one, made the
// same way): mode messages, the collage bar's layout, length text, commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Dravo/ToolUndoStacks.h"
#include "GlimsaRoom/GlimsaRoom.h"
#include "SharedPanes/ScaledLengths.h"
#include "SnapfindRoom/SnapfindRoom.h"
#include "Tesk/Tilecast.h"
#include "TilecastRoom/CollageLength.h"
#include "TilecastRoom/TilecastRoom.h"
#include "TilecastRoom/TilecastRoomActionBar.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Win/Modules.h"
#include "Workspace/Area.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "Workspace/WorkspaceMetrics.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"

namespace TilecastRoom {
namespace {

using Tuvex::MakeCommandID;
using qelmediatypes::TickTime;

using qelmediatypes::kTicksPerSecond;

// Takes fractions, so that a case can lie just below or exactly on a half second. The product is
// cut to whole ticks.
TickTime Seconds(double seconds) { return TickTime(static_cast<std::int64_t>(seconds * kTicksPerSecond)); }

TEST(CollageLengthTest, LengthsAreRoundedToTheSecondAndWrittenInParts) {
    struct Case {
        TickTime length;
        const char16_t* text;
    };
    const Case cases[] = {
        {Seconds(0.4), u"00:00"},           {Seconds(59.5), u"01 : 00"},     {Seconds(75), u"01 : 15"},
        {Seconds(3600), u"01 : 00 : 00"},   {Seconds(360000), u"100 : 00 : 00"},
        {Seconds(-30), u"00:00"},           {TickTime(std::numeric_limits<std::int64_t>::max()), u"10086 : 10 : 00"},
        {qelmediatypes::kTime_Invalid, u"00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCollageLength(c.length), c.text) << c.length.GetTicks();
}

// Records the workspace station's messages.
class StationLog : public qelcore::messaging::Listener {
public:
    // As gives null for a message of another type, so other traffic on the station leaves no
    // entry. Both modes share one list, which lets a test check their order against each other.
    void ListenToMessage(const qelcore::messaging::Message& message) override {
        if (const auto* m = message.As<WSP::SetWorkspaceTilecastMode>()) entries.push_back(m->GetValue() ? "collage on" : "collage off");
        if (const auto* m = message.As<WSP::SetWorkspaceSnapfindMode>()) entries.push_back(m->GetValue() ? "best on" : "best off");
    }
    std::vector<std::string> entries;
};

// Stands at the top of the command chain. It obeys everything, so each command that no one below
// has claimed ends up in the list.
class RecordingCommander : public Tuvex::Commander {
public:
    bool ObeyCommand(const Tuvex::Command& command) override {
        obeyed.push_back(command.GetID());
        return true;
    }
    std::vector<Tuvex::CommandID> obeyed;
};

class CollageTest : public ::testing::Test {
protected:
    // The station has to exist before the log can listen to it. The collage and undo state is
    // shared by the whole process, so it is reset for each test.
    void SetUp() override {
        qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
        qelcore::messaging::AddListener(WSP::kStation_Workspace, &log);
        Tuvex::Commander::SetRootCommander(&manager);
        Tesk::Testing::ResetTilecast();
        Dravo::Testing::ResetToolUndoStacks();
    }
    void TearDown() override {
        // Runs the loop while the log, the root commander and the station are still in place:
        // destroying a workspace at the end of a test posts a mode message that is still waiting
        // here.
        Tuvex::Testing::Loop::RunUntilIdle();
        Tuvex::Commander::SetRootCommander(nullptr);
        qelcore::messaging::DisposeStation(WSP::kStation_Workspace);
    }
    static void Create(WSP::Workspace& workspace, int width = 1000, int height = 400) {
        workspace.Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, width, height});
        workspace.Show(true);
    }

    StationLog log;
    RecordingCommander manager;
};

// Nothing may arrive until the loop runs, and then the messages come in posting order. The
// workspaces are destroyed in the reverse order of their creation, so the expected list also shows
// that each reports its own end.
TEST_F(CollageTest, ModeMessagesArePostedAfterCreationAndBeforeDestruction) {
    auto collage = GetTilecastRoomPtr(&manager);
    auto best = SnapfindRoom::GetSnapfindRoomPtr(&manager);
    Create(*collage);
    Create(*best);
    EXPECT_TRUE(log.entries.empty());  // posted, not sent
    Tuvex::Testing::Loop::RunUntilIdle();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"collage on", "best on"}));
    best->Destroy();
    collage->Destroy();
    Tuvex::Testing::Loop::RunUntilIdle();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"collage on", "best on", "best off", "collage off"}));
}

// Neither workspace has an action bar, so nothing is taken off the area and it measures the full
// 800 by 500.
TEST_F(CollageTest, BestFrameAndOnlineContentAreasFillTheWindow) {
    auto best = SnapfindRoom::GetSnapfindRoomPtr(&manager);
    auto online = GLIMSAROOM::GetGlimsaRoomPtr(&manager);
    for (auto* workspace : {best.get(), online.get()}) {
        Create(*workspace, 800, 500);
        EXPECT_EQ(workspace->GetActionBar(), nullptr);
        EXPECT_EQ(workspace->GetArea().ClientRect(true), qelcore::geom::RectT<int>(0, 0, 800, 500));
        workspace->Destroy();
    }
    EXPECT_EQ(online->GetID(), WSP::kGlimsaRoomID);
}

TEST_F(CollageTest, TheBarKeepsExitAndSaveRightAndPreviewCentred) {
    auto collage = GetTilecastRoomPtr(&manager);
    auto* bar = dynamic_cast<TilecastRoomActionBar*>(collage->GetActionBar().get());
    ASSERT_NE(bar, nullptr);
    // Gives the bar a valid length, so that the painted bar in the snapshot includes the text.
    Tesk::Testing::SetTilecastPreview(true, Seconds(75));
    Create(*collage);
    // The second width shows that the places are worked out again on a resize and not left over
    // from creation. The left group must stay at 0 while Preview and the right group move.
    for (int width : {1000, 1400}) {
        collage->SetPositionAndSize({0, 0, width, 400});
        const Tuvex::Rect exit = bar->GetExitButton().GetBounds(), save = bar->GetSaveButton().GetBounds();
        const Tuvex::Rect preview = bar->GetPreviewButton().GetBounds();
        EXPECT_EQ(exit.x + exit.width, width - 2 * WCV::ScaledLength(5));
        EXPECT_EQ(save.x + save.width, exit.x - WCV::ScaledLength(20));
        EXPECT_EQ(preview.x, (width - preview.width) / 2);
        EXPECT_EQ(bar->GetUndoButton().GetBounds().x, 0);
        EXPECT_EQ(bar->GetRedoButton().GetBounds().x, bar->GetUndoButton().GetBounds().width + 1);
    }
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(*collage);
    // The picture is written only when the environment variable names a directory; the checks do
    // not depend on it.
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/collage_bar.png");
    collage->Destroy();
}

// The pointer over a button lights its rollover pieces: never the disabled
// (Exit, Save) or selected (Undo, Redo, Preview) ones.
TEST_F(CollageTest, AHoveredButtonShowsItsRolloverPieces) {
    auto collage = GetTilecastRoomPtr(&manager);
    auto* bar = dynamic_cast<TilecastRoomActionBar*>(collage->GetActionBar().get());
    ASSERT_NE(bar, nullptr);
    Tesk::Testing::SetTilecastPreview(true, Seconds(75));
    Create(*collage);
    struct Case {
        const char* name;
        Tuvex::ThemeButton* button;
        const char* pieces;  // the centre piece's name, without its state
        const char* other;   // the third state, shown before the fix
    };
    const Case cases[] = {
        {"Exit", &bar->GetExitButton(), "E_ButtonC", "_D.png"},
        {"Save", &bar->GetSaveButton(), "E_ButtonC", "_D.png"},
        {"Undo", &bar->GetUndoButton(), "E_ActionButtonC", "_S.png"},
        {"Redo", &bar->GetRedoButton(), "E_ActionButtonC", "_S.png"},
        {"Preview", &bar->GetPreviewButton(), "E_ActionButtonC", "_S.png"},
    };
    const auto* own = GetResourceCollection();
    // Sum of the differences of the three colour channels: (10, 20, 30) and (20, 20, 25) are 15
    // apart.
    const auto distance = [](const Tuvex::Color& a, const Tuvex::Color& b) {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undo and Redo follow the undo stack, which this test leaves without any step, so they
        // are enabled by hand to be able to show a rollover.
        c.button->Enable(true);
        // A point of the centre piece that no icon or title covers: just
        // left of the right end, half way down.
        Tuvex::Rect bounds = c.button->GetBounds();
        // The bounds are relative to the parent, but the pointer is moved in screen coordinates.
        c.button->GetParent()->ClientToScreen(bounds);
        // If ScaledLength(9) is 9, a button at 100 that is 70 wide is probed at 162, eight pixels
        // short of its right edge.
        const Tuvex::Point probe(bounds.x + bounds.width - WCV::ScaledLength(9) + 1, bounds.y + bounds.height / 2);
        const Tuvex::Bitmap rollover = Tuvex::Bitmap::GetBitmap(own, std::string(c.pieces) + "_R.png");
        const Tuvex::Bitmap third = Tuvex::Bitmap::GetBitmap(own, std::string(c.pieces) + c.other);
        const Tuvex::Extent size = rollover.GetSize();
        const Tuvex::Color wanted = rollover.GetPixels()->At(size.width / 2, size.height / 2);
        const Tuvex::Color wrong = third.GetPixels()->At(size.width / 2, size.height / 2);
        // Guards the comparison below: if the two pictures had nearly the same colour, being
        // closer to one of them would prove nothing.
        ASSERT_GT(distance(wanted, wrong), 30) << "the two states look alike: the case shows nothing";
        Tuvex::Testing::EventDriver::MouseMove(probe);
        ASSERT_TRUE(c.button->IsHovered());
        Tuvex::Point local = probe;
        // The snapshot is indexed from the workspace's own corner, so the screen point is
        // converted back.
        collage->ScreenToClient(local);
        const Tuvex::Color seen = Tuvex::Testing::Desktop::Get().SnapshotWindow(*collage).At(local.x, local.y);
        // Asks which state is nearer instead of demanding an exact colour, so small differences in
        // drawing do not fail the case.
        EXPECT_LT(distance(seen, wanted), distance(seen, wrong));
        // Takes the pointer well below the button, so that the next case begins with nothing
        // hovered.
        Tuvex::Testing::EventDriver::MouseMove({bounds.x + bounds.width / 2, bounds.y + 300});
    }
    collage->Destroy();
}

TEST_F(CollageTest, CommandsAndUndoMessages) {
    auto collage = GetTilecastRoomPtr(&manager);
    auto* bar = dynamic_cast<TilecastRoomActionBar*>(collage->GetActionBar().get());
    auto stack = Dravo::TilecastUndoStack::Instance();
    ASSERT_TRUE(stack);
    // Pushed before the bar is created: the checks after Create then show that the bar reads the
    // stack at creation, without a message.
    stack->Push(u"Swap");
    Create(*collage);
    EXPECT_TRUE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());
    stack->Undo();
    // Each message type has to refresh the buttons by itself, in both directions. The messages are
    // handed straight to the bar, so delivery by the station plays no part. The last Undo of each
    // round puts the stack back to its undone state, where the next round starts.
    for (const auto& message : std::vector<std::shared_ptr<qelcore::messaging::Message>>{
             std::make_shared<Dravo::TilecastUndoStackChangedMessage>(),
             std::make_shared<Dravo::RefreshUndoButtonsMessage>()}) {
        stack->Redo();
        stack->Undo();
        bar->ListenToMessage(*message);
        EXPECT_FALSE(bar->GetUndoButton().IsEnabled());
        EXPECT_TRUE(bar->GetRedoButton().IsEnabled());
        stack->Redo();
        bar->ListenToMessage(*message);
        EXPECT_TRUE(bar->GetUndoButton().IsEnabled());
        stack->Undo();
    }

    // The bar leaves Preview's command unclaimed so that it can travel on to a superior.
    EXPECT_FALSE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdPreviewCreation)));
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdCollageSave)));
    EXPECT_EQ(Tesk::Testing::GetTilecastSaveCount(), 1);
    // Without a project manager, Save is still obeyed and reported exactly once, and the save
    // count stays at 1.
    Tesk::Testing::SetTilecastProjectManagerAbsent(true);
    {
        qelcore::testing::ContractRecorder reports;
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdCollageSave)));
        EXPECT_EQ(reports.Count(), 1u);
    }
    EXPECT_EQ(Tesk::Testing::GetTilecastSaveCount(), 1);

    // Drops whatever was recorded so far, so that the exact comparison below sees only the
    // following commands.
    manager.obeyed.clear();
    // Posted at the bar, the collage commands are replaced on the way: the root commander sees
    // kCmdUndo and kCmdRedo, not the commands posted here.
    bar->PostCommand(Tuvex::Command(WSP::kCmdCollageUndo));
    bar->PostCommand(Tuvex::Command(WSP::kCmdCollageRedo));
    EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdCollageExit)));
    // Exit has been obeyed by now, but its leave command is still waiting for the loop, so just
    // two entries are expected. It turns up as the last one once the loop has run.
    EXPECT_EQ(manager.obeyed, (std::vector<Tuvex::CommandID>{Tuvex::kCmdUndo, Tuvex::kCmdRedo}));
    Tuvex::Testing::Loop::RunUntilIdle();
    EXPECT_EQ(manager.obeyed.back(), WSP::kCmdLeaveTilecast);
    collage->Destroy();
}

}  // namespace
}  // namespace TilecastRoom

namespace TilecastRoom {
namespace {

// What the workspace manager does on the first switch: load the library by
// name and call its one export.
TEST(PluginExportTest, EachLibraryMakesItsWorkspaceThroughItsExport) {
    using Export = void (*)(Tuvex::Commander*, std::shared_ptr<WSP::Workspace>*);
    // One row per library: its file name, its export, the id its workspace must carry and whether
    // it brings an action bar.
    struct Case {
        const char16_t* library;
        const char* exportName;
        const qelcore::utility::PlatformString& id;
        bool hasBar;
    };
    const Case cases[] = {
        {u"CraftRoom.dll", "CraftRoom_GetCraftRoomPtr", WSP::kCraftRoomID, true},
        {u"TilecastRoom.dll", "TilecastRoom_GetTilecastRoomPtr", WSP::kTilecastRoomID, true},
        {u"SnapfindRoom.dll", "SnapfindRoom_GetSnapfindRoomPtr", WSP::kSnapfindRoomID, false},
        {u"GlimsaRoom.dll", "GLIMSAROOM_GetGlimsaRoomPtr", WSP::kGlimsaRoomID, false},
    };
    Tuvex::Commander manager;
    for (const Case& c : cases) {
        HMODULE library = ::LoadLibraryExW(reinterpret_cast<LPCWSTR>(c.library), nullptr, 0);
        ASSERT_NE(library, nullptr) << Win::GetLastLoadError();
        auto create = reinterpret_cast<Export>(::GetProcAddress(library, c.exportName));
        ASSERT_NE(create, nullptr) << c.exportName;
        std::shared_ptr<WSP::Workspace> workspace;
        // The workspace comes back through the pointer argument, so an export that fills nothing
        // in leaves it empty and fails the next check.
        create(&manager, &workspace);
        ASSERT_TRUE(workspace) << c.exportName;
        EXPECT_EQ(workspace->GetID(), c.id);
        EXPECT_EQ(static_cast<bool>(workspace->GetActionBar()), c.hasBar) << c.exportName;
        // The export only constructs the workspace; creating its window is left to the caller.
        EXPECT_FALSE(workspace->IsCreated());
        ::FreeLibrary(library);
    }
}

}  // namespace
}  // namespace TilecastRoom
