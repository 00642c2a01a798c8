// Project Assets: the bin's clips with their pictures and names, following
// the bin; the selected clips drag out as the master-clip list the storyboard
// takes; desktop drops come into the bin; Panel Options makes folders, sorts
// and makes a black video, reporting the guided steps that wait for them.
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Project.h"
#include "Dravo/Stations.h"
#include "ProjectBay/AssetItem.h"
#include "ProjectBay/ProjectAssetsView.h"
#include "ProjectBay/ProjectCommandIDs.h"
#include "ProjectBay/ProjectControls.h"
#include "ProjectViewFixture.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/FileDrop.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"

namespace ProjectBay::testing {
namespace {

// Each test fills the open project's bin, opens the Project Assets view through the fixture,
// drives it with scripted events on the fake clock, and compares what it shows with the bin, a
// drop target or the messages on a station. Clips are added before the view opens; a later change
// to the bin shows after the refresh period passes or Refresh() is called. Menu picks and drags
// are queued in their scripts before the mouse event that starts them, because the event uses the
// queued entry.
class ProjectAssetsTest : public ProjectViewFixture {
protected:
    ProjectAssetsView& OpenAssets() { return Open<ProjectAssetsView>(WSP::kProjectViewClassID); }
    // Imports the file straight into the open project's bin.
    BE::Ref<BE::IMasterClip> AddToBin(const std::filesystem::path& path) {
        std::string reason;
        // A failed import leaves the reason here. EXPECT_TRUE reports it but does not leave the
        // helper, so the next check returns an empty reference before the clip is used.
        auto clip = Tesk::ImportFile(Wide(path), reason);
        EXPECT_TRUE(clip) << reason;
        if (!clip) return {};
        auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false);
        Dravo::ProjectActions::AddImportedFilesToProject(Dravo::GetProject(), {}, {}, {item}, false, false);
        return clip;
    }
    // The screen point in the middle of the list's entry.
    static Tuvex::Point EntryPoint(AssetListView& list, std::size_t index) {
        // The thumbnail rectangle is in the list's own coordinates, and ClientToScreen shifts the
        // point in place. A thumbnail at (10, 20) of 80 by 60 gives (50, 50) before the shift.
        const Tuvex::Rect thumb = list.GetThumbnailRect(index);
        Tuvex::Point point(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
        list.ClientToScreen(point);
        return point;
    }
    // Picks the Panel Options entry as the user would: the button, then the
    // entry of its menu.
    void PickPanelOption(ProjectAssetsView& view, Tuvex::CommandID entry) {
        // Queued before the click, since the click opens the menu and the menu takes its answer
        // from the script.
        Tuvex::Testing::PopupMenuScript::Push(entry);
        Tuvex::Point centre(view.GetPanelOptionsButton().ClientRect().width / 2, 5);
        view.GetPanelOptionsButton().ClientToScreen(centre);
        Advance(kClicksApart);  // a click of its own, not the second of a double-click
        Tuvex::Testing::EventDriver::Click(centre);
        // Lets the loop run what the click set going, so the caller can check the result at once.
        Advance(10);
    }
    void TearDown() override {
        // The active views and the menu script outlive a test, and a failed ASSERT leaves a test
        // early. Both are emptied here, before the fixture destroys the view's window, so nothing
        // is carried into the next test.
        Tuvex::ActiveView::ClearActiveViews();
        Tuvex::Testing::PopupMenuScript::Clear();
        ProjectViewFixture::TearDown();
    }
};

// A window that takes drags and keeps the clips a drop brought.
class ClipDropTarget : public Tuvex::WindowImpl {
public:
    ClipDropTarget() { WantsDragAndDropEvents(true); }
    // Filled by DropSelf. The drag test empties it before each case, so an earlier drop cannot
    // pass for the present one.
    std::vector<BE::Ref<BE::IMasterClip>> dropped;

protected:
    // Answers copy when the drag offers a master-clip list, and 0, no drop, for other data. The
    // keys and the point play no part.
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point&) override {
        return data.IsDataAvailable(Tuvex::kDataTypeName_MasterClipVector) ? Tuvex::kDropEffectCopy : 0;
    }
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& p) override {
        return DragEnterSelf(data, mods, p);
    }
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point&) override {
        // The drag data is the address of the sender's vector, not the clips themselves, so the
        // size asked for is that of a pointer. The address means something in the sender's process
        // alone, which is why IsSameProcess() is checked first.
        const std::vector<BE::Ref<BE::IMasterClip>>* list = nullptr;
        if (!data.IsSameProcess() || !data.GetDragData(Tuvex::kDataTypeName_MasterClipVector, &list, sizeof list) ||
            !list)
            return false;
        // Copies the list, so the target does not depend on the sender's vector after the drop.
        dropped = *list;
        return true;
    }
};

TEST_F(ProjectAssetsTest, ShowsTheBinsClipsWithPicturesAndNamesAndFollowsTheBin) {
    const auto movie = AddToBin(CopySample("beach.mp4"));
    const auto still = AddToBin(Dravo::Testing::SampleFiles::Get().still);
    ProjectAssetsView& view = OpenAssets();
    // The project's own movie first, then the two in the order they came.
    const std::size_t count = BinClipCount();
    // Stops the test before count - 2 is used as an index: the count is unsigned, and with one
    // clip the subtraction would wrap to a huge number.
    ASSERT_GE(count, 2u);
    ASSERT_EQ(view.GetShownClips().size(), count);
    EXPECT_EQ(view.GetShownClips()[count - 2], movie);
    EXPECT_EQ(view.GetShownClips()[count - 1], still);
    AssetListView* list = view.GetList();
    ASSERT_NE(list, nullptr);
    // Must exist before the snapshot: painting the view for the snapshot is what gives it the
    // strings read below.
    Tuvex::Testing::DrawRecorder recorder;
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(view);
    // The picture is written out at scale 1 alone; the checks below run at every scale.
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(pixels.WritePNG(::testing::TempDir() + "project-assets.png"));
    }
    std::vector<std::string> texts;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString))
        texts.push_back(qelcore::utility::UTF16to8(op.text));
    // The heading carries the number of clips in the bin, so three clips give "Project Assets
    // (3)".
    const std::string heading = "Project Assets (" + std::to_string(count) + ")";
    for (const std::string& text : {heading, std::string("beach.mp4"), std::string("still.png")})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // Each cell's middle shows the clip's picture, not the tile under it.
    for (std::size_t i = count - 2; i < count; ++i) {
        const auto entries = list->GetEntries();
        auto* item = dynamic_cast<AssetItem*>(Tesk::GetMediaTreeItem(entries[i]));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->GetPicture().IsValid()) << i;
        const Tuvex::Rect thumb = list->GetThumbnailRect(i);
        // The thumbnail is placed within the list and the pixels belong to the whole view, so the
        // list's origin is added. With the list at (0, 30) and a thumbnail at (10, 20) of 80 by
        // 60, the pixel read is (50, 80).
        const Tuvex::Rect listRect = list->ClientRect(true);
        const Tuvex::Color middle =
            pixels.At(listRect.x + thumb.x + thumb.width / 2, listRect.y + thumb.y + thumb.height / 2);
        EXPECT_NE(middle, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray)) << i;
        EXPECT_EQ(middle.alpha, 255) << i;
    }
    // A clip that comes into the bin elsewhere shows at the next look.
    AddToBin(CopySample("later.mp4"));
    // Goes 10 ms past the refresh period, so the view's own refresh falls due without a call to
    // Refresh().
    Advance(ProjectAssetsView::kRefreshMilliseconds + 10);
    EXPECT_EQ(view.GetShownClips().size(), count + 1);
    // Another project: its own list.
    BE::Testing::ProjectBuilder other("V1: A[0,1)");
    // BinClipCount() reads whichever project is open, so from here it counts the other project's
    // bin.
    Dravo::SetProject(other.Project());
    view.Refresh();
    const auto shown = view.GetShownClips();
    EXPECT_EQ(shown.size(), BinClipCount());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), movie), shown.end());
}

TEST_F(ProjectAssetsTest, TheSelectedClipsDragOutTogetherAsAListOfMasterClips) {
    const auto movie = AddToBin(CopySample("beach.mp4"));
    const auto second = AddToBin(CopySample("hills.mp4"));
    ProjectAssetsView& view = OpenAssets();
    ClipDropTarget target;
    // The view's window spans x 40 to 560 and this one 600 to 800, so they do not overlap. The
    // drop point used below, (700, 140), is the middle of this window.
    target.CreateTopLevel("Target", Tuvex::Rect(600, 40, 200, 200));
    target.Show();
    AssetListView* list = view.GetList();
    ASSERT_NE(list, nullptr);
    // The two clips were added last, so the movie is at last - 1 and the second clip at last.
    const std::size_t last = list->GetEntries().size() - 1;
    struct Case {
        const char* name;
        Tuvex::KeyModifiers addWith;  // none: the last clip alone
        std::vector<BE::Ref<BE::IMasterClip>> dropped;
    };
    // The expected clips stand in the order of the list.
    const Case cases[] = {
        {"one clip", Tuvex::kKeyModNone, {second}},
        {"Ctrl adds", Tuvex::kKeyModControl, {movie, second}},
        {"Shift adds", Tuvex::kKeyModShift, {movie, second}},
    };
    for (const Case& c : cases) {
        // Records add up across drags; without this the check for exactly one record would fail
        // from the second case on.
        Tuvex::Testing::DragScript::ClearRecords();
        target.dropped.clear();
        // The plain click starts a new selection, dropping what the case before left selected.
        // With a modifier it lands on the movie, and the next click adds the last clip; without
        // one it selects the last clip itself.
        Tuvex::Testing::EventDriver::Click(EntryPoint(*list, c.addWith ? last - 1 : last));
        if (c.addWith) Tuvex::Testing::EventDriver::Click(EntryPoint(*list, last), Tuvex::MouseButton::kLeft, c.addWith);
        // The press on a selected clip keeps the others selected.
        const Tuvex::Point press = EntryPoint(*list, last);
        Advance(kClicksApart);
        // Queued before the press: the move of 20 by 10 pixels with the button down starts the
        // drag, which then follows this script to the target.
        Tuvex::Testing::DragScript::Push(
            Tuvex::Testing::DragScript().MoveTo({700, 140}, Tuvex::kKeyModLeftButton).Drop());
        Tuvex::Testing::EventDriver::MouseDown(press);
        Tuvex::Testing::EventDriver::MouseMove({press.x + 20, press.y + 10}, Tuvex::kKeyModLeftButton);
        Tuvex::Testing::EventDriver::MouseUp({700, 140});
        const auto records = Tuvex::Testing::DragScript::GetRecords();
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_TRUE(records.front().sameProcess) << c.name;
        EXPECT_EQ(records.front().result, Tuvex::kDropEffectCopy) << c.name;
        EXPECT_EQ(target.dropped, c.dropped) << c.name;
        Advance(kClicksApart);  // no double-click with the next case's press
    }
    // The fixture destroys the view's window but knows nothing of this one.
    target.Destroy();
}

// Each Panel Options entry does its work and, at the guided step that waits
// for it, reports the step done; at other steps it reports nothing.
TEST_F(ProjectAssetsTest, PanelOptionsMakesAFolderSortsAndMakesABlackVideoReportingTheirSteps) {
    namespace Steps = GE::Steps;
    const auto older = CopySample("older.mp4");
    const auto newer = CopySample("newer.mp4");
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(older, now - std::chrono::hours(48));
    std::filesystem::last_write_time(newer, now - std::chrono::hours(24));
    // The newer file goes into the bin first, the reverse of the order by date, so the sort check
    // below cannot pass on the bin's order alone.
    const auto newerClip = AddToBin(newer);
    const auto olderClip = AddToBin(older);
    ProjectAssetsView& view = OpenAssets();
    Tuvex::WindowImpl info;  // the information window
    struct Case {
        const char* name;
        Tuvex::CommandID entry;
        Steps::StepID waiting;  // the step the entry finishes
        Steps::StepID other;    // a step of the panel it does not
    };
    // The cases share one view and run in this order, so folders and clips pile up and the date
    // sort is still on when the black video is made. The checks therefore compare with counts
    // taken just before each pick.
    const Case cases[] = {
        {"new folder", kCommand_NewFolder, Steps::AddSortedMedia::kCreateNewBin, Steps::AddSortedMedia::kSortMedia},
        {"sort", kCommand_SortByDateCreated, Steps::AddSortedMedia::kSortMedia, Steps::AddSortedMedia::kCreateNewBin},
        {"black video", kCommand_NewBlackVideo, Steps::VideoTitle::kPanelOptions, Steps::AddSortedMedia::kSortMedia},
        {"adjustment layer", kCommand_NewAdjustmentLayer, Steps::AdjustmentLayer::kAddAdjustmentLayer,
         Steps::VideoTitle::kPanelOptions},
    };
    for (const Case& c : cases) {
        // Each entry is picked twice, first at the step it does not finish. The work must be done
        // both times: a second folder named "Trip" is still added, and a second sort leaves the
        // view sorted by date.
        for (const Steps::StepID step : {c.other, c.waiting}) {
            // Only the information window takes presses, as between steps.
            Tuvex::ActiveView::ClearActiveViews();
            Tuvex::ActiveView::AddActiveView(&info);
            mView->SetCoachMarksState(step);
            // Both steps belong to Panel Options, so the button is highlighted even at the step
            // this entry does not finish.
            EXPECT_TRUE(view.GetPanelOptionsButton().IsPaintHighlight()) << c.name;
            // Made anew for each pass, so the count below holds the reports of this pick alone.
            qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
            const std::size_t folders = view.GetShownFolders().size();
            const std::size_t clips = view.GetShownClips().size();
            PickPanelOption(view, c.entry);
            if (c.entry == kCommand_NewFolder) {
                NameField& field = view.GetFolderNameField();
                ASSERT_TRUE(field.IsVisible()) << c.name;
                // The proposed name goes at the first character typed.
                EXPECT_EQ(field.GetText(), u"New Folder");
                Tuvex::Testing::EventDriver::TypeText(u"Tri");
                EXPECT_EQ(field.GetText(), u"Tri");
                // A name of spaces is no name: the field waits for one.
                field.SetText(u"  ");
                Tuvex::Testing::EventDriver::KeyDown(Tuvex::VK::kReturn);
                EXPECT_TRUE(field.IsVisible());
                // Clears the spaces first, so the typed name is exactly "Trip".
                field.SetText({});
                Tuvex::Testing::EventDriver::TypeText(u"Trip");
                Tuvex::Testing::EventDriver::KeyDown(Tuvex::VK::kReturn);
                EXPECT_FALSE(field.IsVisible());
                ASSERT_EQ(view.GetShownFolders().size(), folders + 1) << c.name;
                EXPECT_EQ(view.GetShownFolders().back()->GetName(), u"Trip");
            } else if (c.entry == kCommand_SortByDateCreated) {
                EXPECT_TRUE(view.IsSortedByDate());
                const auto shown = view.GetShownClips();
                const auto at = [&](const BE::Ref<BE::IMasterClip>& clip) {
                    return std::find(shown.begin(), shown.end(), clip) - shown.begin();
                };
                EXPECT_LT(at(olderClip), at(newerClip)) << "the older file first";
            } else {
                ASSERT_EQ(view.GetShownClips().size(), clips + 1) << c.name;
                // A new clip comes last in the list, even with the date sort on.
                const auto added = view.GetShownClips().back();
                const bool layer = c.entry == kCommand_NewAdjustmentLayer;
                EXPECT_EQ(added->GetName(), layer ? u"Adjustment Layer" : u"Black Video");
                EXPECT_EQ(added->IsAdjustmentLayer(), layer) << c.name;
                EXPECT_TRUE(Dravo::Utilities::IsSyntheticMedia(added->GetMedia(0)));
            }
            Advance(10);
            // The black video finishes kPanelOptions and gives 1 there; the adjustment layer
            // picked at that same step gives 0.
            EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), step == c.waiting ? 1u : 0u) << c.name << " " << step;
            mView->EndCoachMarksState();
        }
    }
}

TEST_F(ProjectAssetsTest, AFolderDoubleClickedOpens) {
    ProjectAssetsView& view = OpenAssets();
    const auto folder = BE::ProjectItemFactory::CreateFolder(Dravo::GetProject()->GetRootBin(), u"Trip");
    // The folder was made after the view opened, so the view has to look again.
    view.Refresh();
    ASSERT_EQ(view.GetShownFolders().size(), 1u);
    AssetListView* list = view.GetList();
    ASSERT_NE(list, nullptr);
    qelcore::testing::MessageCatcher opened(Dravo::kStation_BinActivation);
    // Folders come first in the list.
    Tuvex::Testing::EventDriver::DoubleClick(EntryPoint(*list, 0));
    // An ASSERT, since Last() below needs a message to return.
    ASSERT_EQ(opened.Count<Dravo::BinOpenedMessage>(), 1u);
    EXPECT_EQ(view.GetOpenFolder(), folder);
    // The message's bin and the folder are held through different reference types, so they are
    // compared as objects.
    EXPECT_TRUE(opened.Last<Dravo::BinOpenedMessage>()->GetBin().IsSameObject(BE::Ref<>(folder)));
}

TEST_F(ProjectAssetsTest, DesktopDropsComeIntoTheBinAndBadOnesAreSaid) {
    ProjectAssetsView& view = OpenAssets();
    const auto clip = CopySample("dropped.mp4");
    const auto text = Write("list.txt", "words");
    Tuvex::Point centre(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(centre);
    const std::size_t before = BinClipCount();
    // The drop is taken as a whole although one of its two files is not media; the bad file is
    // reported later, through the import status.
    ASSERT_TRUE(Tuvex::DropFiles(centre, {clip.string(), text.string()}));
    // The import goes on over turns of the loop, so the counts are read once the status is no
    // longer busy, with at most ten seconds of fake time to get there.
    ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
    EXPECT_EQ(BinClipCount(), before + 1);
    // No Refresh() is called here: the view shows the imported clip by itself.
    EXPECT_EQ(view.GetShownClips().size(), before + 1);
    EXPECT_TRUE(view.GetImportStatus().IsShowingProblem());
    EXPECT_NE(view.GetImportStatus().GetMessage().find(u"list.txt"), Tuvex::PlatformString::npos);
}

}  // namespace
}  // namespace ProjectBay::testing
