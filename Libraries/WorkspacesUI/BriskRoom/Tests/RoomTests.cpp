// The quick and expert plug-ins: their creators, bars and the export the
// workspace manager loads by name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BriskRoom/BriskRoom.h"
#include "MasterRoom/MasterRoom.h"
#include "SharedPanes/FilterView.h"
#include "Tuvex/Testing/Desktop.h"
#include "Win/Modules.h"
#include "Workspace/Area.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMetrics.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace {

using Export = void (*)(Tuvex::Commander*, std::shared_ptr<WSP::Workspace>*);

// One plug-in as the workspace manager sees it: the library to load, the function to find in it
// and the id its workspace must report.
struct RoomCase {
    const char16_t* library;
    const char* exportName;
    const char16_t* workspaceID;
};

TEST(RoomTest, EachCreatorMakesAWorkspaceOverItsOwnBar) {
    Tuvex::Commander manager;
    const RoomCase cases[] = {{u"BriskRoom.dll", "BRISKROOM_GetBriskRoomPtr", u"Quick"},
                              {u"MasterRoom.dll", "MASTERROOM_GetMasterRoomPtr", u"Expert"}};
    for (const RoomCase& c : cases) {
        HMODULE library = ::LoadLibraryExW(reinterpret_cast<LPCWSTR>(c.library), nullptr, 0);
        ASSERT_NE(library, nullptr) << Win::GetLastLoadError();
        // The export has C linkage, so its plain name is enough for the lookup.
        auto create = reinterpret_cast<Export>(::GetProcAddress(library, c.exportName));
        ASSERT_NE(create, nullptr) << c.exportName;

        std::shared_ptr<WSP::Workspace> first, second;
        create(&manager, &first);
        // The second call shows that the creator shares nothing: the two workspaces must have
        // different bars.
        create(&manager, &second);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->GetID(), c.workspaceID);
        // Creation gives just the object; its window comes with the Create call further down.
        EXPECT_FALSE(first->IsCreated());
        auto* bar = dynamic_cast<WCV::CommonActionBar*>(first->GetActionBar().get());
        ASSERT_NE(bar, nullptr);
        // The bar gets its id in its own constructor, apart from the workspace's, so the two are
        // checked separately.
        EXPECT_EQ(bar->GetWorkspaceID(), c.workspaceID);
        EXPECT_NE(first->GetActionBar(), second->GetActionBar());
        // The bar takes the commands the common bar takes.
        EXPECT_TRUE(bar->ObeyCommand(Tuvex::Command(WSP::kCmdBeatEdit)));

        // A timeline-mode message reaches every open bar; a new one starts off.
        qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
        first->Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 800, 600});
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::WSPSwitchTimelineModeMessage(true));
        EXPECT_TRUE(bar->IsExpertAudioMode());
        std::shared_ptr<WSP::Workspace> third;
        // Made after the broadcast, so this bar has not heard the message.
        create(&manager, &third);
        EXPECT_FALSE(dynamic_cast<WCV::CommonActionBar*>(third->GetActionBar().get())->IsExpertAudioMode());
        first->Destroy();
        qelcore::messaging::DisposeStation(WSP::kStation_Workspace);
        ::FreeLibrary(library);
    }
}

// No setup is needed, because each library fills its module holder while it loads.
TEST(RoomTest, TheModuleIsHeldAndTheLocalizedOneIsNot) {
    EXPECT_TRUE(BRISKROOM::GetModule());
    EXPECT_TRUE(MASTERROOM::GetModule());
    EXPECT_FALSE(BRISKROOM::GetLocalizedModule());
    EXPECT_FALSE(MASTERROOM::GetLocalizedModule());
    // Both getters dereference their holders, so this compares the module objects themselves. The
    // localized getters can't be called here, as their holders are empty.
    EXPECT_NE(&BRISKROOM::GetResourceCollection(), &MASTERROOM::GetResourceCollection());
}

TEST(RoomTest, TheQuickWorkspaceShowsItsBarBelowTheHeaderAndTheArea) {
    Tuvex::Commander manager;
    auto quick = BRISKROOM::GetBriskRoomPtr(&manager);
    quick->Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1100, 300});
    quick->Show(true);
    // The header sits at the top of the area, as the layouts place it.
    WCV::FilterView header(nullptr);
    header.Create(&quick->GetArea(), Tuvex::Rect(0, 0, 1100, static_cast<int>(header.GetViewHeight()) * 2));
    header.Show(true);
    const int barHeight = WSP::GetWorkspaceMetrics().actionBarHeight;
    // The bar spans the full width and ends at the window's bottom edge. With a bar height of 40,
    // say, it would start at 260 and end at 300.
    EXPECT_EQ(quick->GetActionBar()->ClientRect(true), qelcore::geom::RectT<int>(0, 300 - barHeight, 1100, barHeight));
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(*quick);
    // Setting the variable to a directory keeps the picture for viewing; the checks are the same
    // either way.
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/quick_workspace.png");
    // The bar's own face, between its left buttons and the panel buttons at
    // its right end.
    EXPECT_EQ(shot.At(450, 300 - barHeight / 2), Tuvex::Color(220, 221, 221));
    // The header is a child of the workspace's area, so it goes first.
    header.Destroy();
    quick->Destroy();
}

}  // namespace
