// The embedded catalogue inside the whole editor: its media drag onto the
// storyboard and the timeline through their own drops, each drop one undo
// step; a catalogue without media, or a file gone from its place, is said
// in the panel; the sorted-media drag step lights the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CatalogueBay/CatalogueControls.h"
#include "CatalogueBay/CatalogueView.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "EditorBench/EditorBench.h"
#include "ProjectBay/ProjectControls.h"
#include "Quist/QuistManager.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {

using CatalogueBay::CatalogueList;
using CatalogueBay::CatalogueView;
using EditorBench::Bench;
using qelcore::utility::PlatformString;

// The middle of the row's height, 20 pixels in from the left, in screen coordinates: with rows 26
// high, row 1 is at y = 26 + 13 = 39 before ClientToScreen changes the point in place.
Tuvex::Point RowPoint(CatalogueList& list, std::size_t row) {
    Tuvex::Point p(20, int(row) * CatalogueList::GetRowHeight() + CatalogueList::GetRowHeight() / 2);
    list.ClientToScreen(p);
    return p;
}

// Null when the view is not found, so callers assert on the result before using it. The explicit
// Refresh lists whatever the test has catalogued by now, also when the panel was on the screen
// already.
CatalogueView* OpenCatalogue(Bench& bench) {
    EXPECT_TRUE(bench.Command(WSP::kCmdEmbeddedSortavel));
    bench.Settle();
    auto* view = dynamic_cast<CatalogueView*>(bench.FindView(WSP::kEmbeddedSortavelViewID));
    if (view) view->Refresh();
    return view;
}

// Drags the row to the screen point the way a user does; the drag loop
// follows the script pushed for it.
void DragRow(Bench& bench, CatalogueList& list, std::size_t row, const Tuvex::Point& to) {
    // Pushed before the press, because the list enters the drag loop from inside its mouse move
    // handler, while bench.Drag is still running.
    Tuvex::Testing::DragScript::Push(Tuvex::Testing::DragScript().MoveTo(to, Tuvex::kKeyModLeftButton).Drop());
    const Tuvex::Point from = RowPoint(list, row);
    // The move of 12 across and 6 down is there to pass the drag threshold; the way to the target
    // is the script's part.
    bench.Drag(from, {from.x + 12, from.y + 6}, 2);
    // When the import fails, StartDrag returns before any drag loop and the script stays unused.
    // Clearing it keeps it from steering a later drag.
    Tuvex::Testing::DragScript::Clear();
}

// A point 30 pixels inside the right end of the first video track's row, halfway down it, in
// screen coordinates. Without a timeline view or such a row it is a default point.
Tuvex::Point VideoOneEnd(Bench& bench) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    if (!timeline) return {};
    for (const auto& row : timeline->GetLayout().Rows())
        if (row.video && row.index == 0)
            return bench.ScreenPoint(WSP::kTimelineViewID,
                                     Tuvex::Point(row.rect.x + row.rect.width - 30, row.rect.y + row.rect.height / 2));
    return {};
}

// The bench starts from an empty catalogue: the sample clip goes in once
// it has booted.
void CatalogueSample() {
    Quist::Testing::CatalogueMedia(7, qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip));
}

class CatalogueTest : public ::testing::Test {
protected:
    // The catalogue is set up through static calls and outlives the bench, so each test resets it
    // for the next one.
    void TearDown() override { Quist::Testing::ResetQuistManager(); }
};

// The same drag is made in two workspaces, each with a bench of its own, so that neither the first
// drop nor its undo step counts in the second case.
TEST_F(CatalogueTest, ItsMediaDragOntoTheStoryboardAndTheTimelineAsOneUndoStepEach) {
    struct Case {
        const char* name;
        const PlatformString* workspace;
    };
    const Case cases[] = {{"storyboard", &WSP::kBriskRoomID}, {"timeline", &WSP::kMasterRoomID}};
    for (const Case& c : cases) {
        Bench bench;
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        CatalogueSample();
        if (*c.workspace != bench.GetWorkspaceID()) { ASSERT_TRUE(bench.SwitchWorkspace(*c.workspace)) << c.name; }
        // Taken after the workspace switch and before the catalogue opens, so that the comparison
        // at the end covers the opening and the drop, but not the switch.
        const std::string before = bench.Describe();
        const auto undoBefore = bench.GetUndoHistory().undoCount;
        CatalogueView* view = OpenCatalogue(bench);
        ASSERT_NE(view, nullptr) << c.name;
        CatalogueList& list = view->GetList();
        ASSERT_EQ(list.GetEntries().size(), 1u) << c.name;
        EXPECT_EQ(list.GetEntries().front().name, u"pattern.mp4");
        EXPECT_TRUE(view->GetMessage().empty());
        EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "catalogue-" + c.name + ".png"));

        // In the timeline workspace the drop goes to the end of the first video row, in the other
        // to the middle of the storyboard.
        const Tuvex::Point target = *c.workspace == WSP::kMasterRoomID
                                        ? VideoOneEnd(bench)
                                        : [&] {
                                              const Tuvex::Rect r = bench.ScreenRect(WSP::kStoryrailViewID);
                                              return Tuvex::Point(r.x + r.width / 2, r.y + r.height / 2);
                                          }();
        DragRow(bench, list, 0, target);
        EXPECT_TRUE(list.GetDragError().empty()) << c.name << ": " << list.GetDragError();
        const std::string after = bench.Describe();
        // The name has to be missing before as well as present after; otherwise a project that
        // held the sample from the start would pass without a drop.
        EXPECT_EQ(before.find("pattern.mp4"), std::string::npos) << c.name;
        EXPECT_NE(after.find("pattern.mp4"), std::string::npos) << c.name << ": " << after;
        // Exactly one more: a drop that recorded its import and its placing as separate steps
        // would give two.
        EXPECT_EQ(bench.GetUndoHistory().undoCount, undoBefore + 1) << c.name;
    }
}

// Goes through three states on one bench: no media, no catalogue manager, and an entry whose file
// does not exist. The first two differ only in the message's text; the third lists its row as
// usual and fails only when it is dragged.
TEST_F(CatalogueTest, AnEmptyCatalogueAndAFileGoneFromItsPlaceAreSaidAndDropNothing) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    CatalogueView* view = OpenCatalogue(bench);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetList().GetEntries().empty());
    EXPECT_NE(qelcore::utility::UTF16to8(view->GetMessage()).find("no media"), std::string::npos);
    EXPECT_FALSE(view->GetList().IsVisible());

    // Refresh asks for the manager anew on each call, so the message changes without opening the
    // panel again. The manager is put back before the next part, which needs it to hold an entry.
    Quist::Testing::SetQuistManagerAbsent(true);
    view->Refresh();
    EXPECT_NE(qelcore::utility::UTF16to8(view->GetMessage()).find("not available"), std::string::npos);
    Quist::Testing::SetQuistManagerAbsent(false);

    // Refresh leaves out empty paths but does not look at the disk, so this entry is listed and
    // the failure comes from the import in StartDrag.
    const std::string gone = (Dravo::Testing::SampleFiles::Get().folder / "gone.mp4").string();
    Quist::Testing::CatalogueMedia(3, qelcore::utility::UTF8to16(gone));
    view->Refresh();
    ASSERT_EQ(view->GetList().GetEntries().size(), 1u);
    const std::string before = bench.Describe();
    const Tuvex::Rect board = bench.ScreenRect(WSP::kStoryrailViewID);
    DragRow(bench, view->GetList(), 0, {board.x + board.width / 2, board.y + board.height / 2});
    // StartDrag puts the entry's name before the import's reason, so the name is found whatever
    // the reason says. The unchanged description shows that the storyboard took nothing.
    EXPECT_NE(view->GetList().GetDragError().find("gone.mp4"), std::string::npos) << view->GetList().GetDragError();
    EXPECT_EQ(bench.Describe(), before);
}

// Add Media's Media Catalogue opens the catalogue in Add Media's place; at
// the sorted-media source step it takes the press, and the manager tells the
// guided edit that the catalogue is where the media comes from (its drag
// step follows), so the child can be finished that way.
TEST_F(CatalogueTest, AddMediasMediaCatalogueOpensTheCatalogueAndTellsTheSourceStep) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    CatalogueSample();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGETimelapse));
    EXPECT_TRUE(bench.Command(WSP::kCmdAddMedia));
    bench.Settle();
    Tuvex::ViewBase* addMedia = bench.FindView(WSP::kAddMediaViewID);
    ASSERT_NE(addMedia, nullptr);
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kAddMediaViewID);
    ASSERT_NE(found, map.end());
    // The step is set directly on the Add Media panel, which spares the test from walking the
    // guided edit up to it.
    found->second->SetCoachMarksState(GE::Steps::AddSortedMedia::kOpenAddMediaSrc);
    bench.Advance(2000);  // not-an-id: the information window slides aside, in milliseconds
    // Made just before the click, so that messages sent while the guided edit started and the step
    // was set are not among those counted.
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    Tuvex::ViewBase* catalogue = GE::FindNamedControl(*addMedia, ProjectBay::kControl_MediaCatalogue);
    ASSERT_NE(catalogue, nullptr);
    Tuvex::Rect r = catalogue->ClientRect();
    catalogue->ClientToScreen(r);
    bench.Click({r.x + r.width / 2, r.y + r.height / 2});
    bench.Settle();
    auto* view = dynamic_cast<CatalogueView*>(bench.FindView(WSP::kEmbeddedSortavelViewID));
    ASSERT_NE(view, nullptr) << "the catalogue did not open";
    EXPECT_EQ(bench.FindView(WSP::kAddMediaViewID), nullptr) << "Add Media stayed over it";
    std::vector<std::uint32_t> sources;
    for (const auto& message : reports.Messages())
        if (const auto* update = message->As<GE::GEUpdateInfoPanelMessage>()) sources.push_back(update->GetState());
    // Compares the whole vector, so a second report fails the test just as a missing one or
    // another command's id does.
    EXPECT_EQ(sources, std::vector<std::uint32_t>{std::uint32_t(WSP::kCmdEmbeddedSortavel)});
    view->Refresh();
    EXPECT_FALSE(view->GetList().GetEntries().empty());
    found->second->EndCoachMarksState();
}

// Drives the panel through its IWSPView interface: at both steps in the marks' table the list has
// to light up when the step is set and go dark when the edit moves on.
TEST_F(CatalogueTest, TheSortedMediaStepsLightTheListUntilTheyAreLeft) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    CatalogueSample();
    CatalogueView* view = OpenCatalogue(bench);
    ASSERT_NE(view, nullptr);
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kEmbeddedSortavelViewID);
    ASSERT_NE(found, map.end());
    WSP::IWSPView& panel = *found->second;
    Tuvex::ViewBase& list = view->GetList();
    // The marks go by the control's name, so a renamed list is caught here, before the highlight
    // checks fail for a less obvious reason.
    ASSERT_EQ(list.GetName(), CatalogueBay::kControl_Media);
    for (const auto step : {GE::Steps::AddSortedMedia::kOpenAddMediaSrc, GE::Steps::AddSortedMedia::kDragSortavelAsset}) {
        panel.SetCoachMarksState(step);
        EXPECT_TRUE(list.IsPaintHighlight()) << step;
        panel.ProcessCoachMarksState(step, GE::kGEWorkflowMoveNext);
        EXPECT_FALSE(list.IsPaintHighlight()) << step;
    }
    // A step of another edit lights nothing here.
    panel.SetCoachMarksState(GE::Steps::AddSortedMedia::kSortMedia);
    // The list was dark already after the loop, so this shows that a step outside the marks' table
    // does not light it.
    EXPECT_FALSE(list.IsPaintHighlight());
    panel.EndCoachMarksState();
}

}  // namespace
