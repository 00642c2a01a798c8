// Project Assets: the bin's clips with their pictures and names, following
// the bin; clips drag out as the master-clip list the storyboard takes;
// desktop drops come into the bin.
#include "Dravo/Project.h"
#include "ProjectBay/AssetItem.h"
#include "ProjectBay/ProjectAssetsView.h"
#include "ProjectViewFixture.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/FileDrop.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/WorkspaceIDs.h"

namespace ProjectBay::testing {
namespace {

class ProjectAssetsTest : public ProjectViewFixture {
protected:
    ProjectAssetsView& OpenAssets() { return Open<ProjectAssetsView>(WSP::kProjectViewClassID); }
    // Imports the file straight into the open project's bin.
    BE::Ref<BE::IMasterClip> AddToBin(const std::filesystem::path& path) {
        std::string reason;
        auto clip = Tesk::ImportFile(Wide(path), reason);
        EXPECT_TRUE(clip) << reason;
        if (!clip) return {};
        auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false);
        Dravo::ProjectActions::AddImportedFilesToProject(Dravo::GetProject(), {}, {}, {item}, false, false);
        return clip;
    }
};

// A window that takes drags and keeps the clips a drop brought.
class ClipDropTarget : public Tuvex::WindowImpl {
public:
    ClipDropTarget() { WantsDragAndDropEvents(true); }
    std::vector<BE::Ref<BE::IMasterClip>> dropped;

protected:
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point&) override {
        return data.IsDataAvailable(Tuvex::kDataTypeName_MasterClipVector) ? Tuvex::kDropEffectCopy : 0;
    }
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& p) override {
        return DragEnterSelf(data, mods, p);
    }
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point&) override {
        const std::vector<BE::Ref<BE::IMasterClip>>* list = nullptr;
        if (!data.IsSameProcess() || !data.GetDragData(Tuvex::kDataTypeName_MasterClipVector, &list, sizeof list) ||
            !list)
            return false;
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
    ASSERT_GE(count, 2u);
    ASSERT_EQ(view.GetShownClips().size(), count);
    EXPECT_EQ(view.GetShownClips()[count - 2], movie);
    EXPECT_EQ(view.GetShownClips()[count - 1], still);
    AssetListView* list = view.GetList();
    ASSERT_NE(list, nullptr);
    Tuvex::Testing::DrawRecorder recorder;
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(view);
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(pixels.WritePNG(::testing::TempDir() + "project-assets.png"));
    }
    std::vector<std::string> texts;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString))
        texts.push_back(qelcore::utility::UTF16to8(op.text));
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
        const Tuvex::Rect listRect = list->ClientRect(true);
        const Tuvex::Color middle =
            pixels.At(listRect.x + thumb.x + thumb.width / 2, listRect.y + thumb.y + thumb.height / 2);
        EXPECT_NE(middle, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray)) << i;
        EXPECT_EQ(middle.alpha, 255) << i;
    }
    // A clip that comes into the bin elsewhere shows at the next look.
    AddToBin(CopySample("later.mp4"));
    Advance(ProjectAssetsView::kRefreshMilliseconds + 10);
    EXPECT_EQ(view.GetShownClips().size(), count + 1);
    // Another project: its own list.
    BE::Testing::ProjectBuilder other("V1: A[0,1)");
    Dravo::SetProject(other.Project());
    view.Refresh();
    const auto shown = view.GetShownClips();
    EXPECT_EQ(shown.size(), BinClipCount());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), movie), shown.end());
}

TEST_F(ProjectAssetsTest, AClipDragsOutAsAListOfMasterClips) {
    const auto movie = AddToBin(CopySample("beach.mp4"));
    ProjectAssetsView& view = OpenAssets();
    ClipDropTarget target;
    target.CreateTopLevel("Target", Tuvex::Rect(600, 40, 200, 200));
    target.Show();
    AssetListView* list = view.GetList();
    ASSERT_NE(list, nullptr);
    const Tuvex::Rect thumb = list->GetThumbnailRect(list->GetEntries().size() - 1);
    Tuvex::Point press(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
    list->ClientToScreen(press);
    Tuvex::Testing::DragScript::Push(
        Tuvex::Testing::DragScript().MoveTo({700, 140}, Tuvex::kKeyModLeftButton).Drop());
    Tuvex::Testing::EventDriver::MouseDown(press);
    Tuvex::Testing::EventDriver::MouseMove({press.x + 20, press.y + 10}, Tuvex::kKeyModLeftButton);
    Tuvex::Testing::EventDriver::MouseUp({700, 140});
    const auto records = Tuvex::Testing::DragScript::GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records.front().sameProcess);
    EXPECT_EQ(records.front().result, Tuvex::kDropEffectCopy);
    ASSERT_EQ(target.dropped.size(), 1u);
    EXPECT_EQ(target.dropped.front(), movie);
    target.Destroy();
}

TEST_F(ProjectAssetsTest, DesktopDropsComeIntoTheBinAndBadOnesAreSaid) {
    ProjectAssetsView& view = OpenAssets();
    const auto clip = CopySample("dropped.mp4");
    const auto text = Write("list.txt", "words");
    Tuvex::Point centre(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(centre);
    const std::size_t before = BinClipCount();
    ASSERT_TRUE(Tuvex::DropFiles(centre, {clip.string(), text.string()}));
    ASSERT_TRUE(AdvanceUntil([&] { return !view.GetImportStatus().IsBusy(); }));
    EXPECT_EQ(BinClipCount(), before + 1);
    EXPECT_EQ(view.GetShownClips().size(), before + 1);
    EXPECT_TRUE(view.GetImportStatus().IsShowingProblem());
    EXPECT_NE(view.GetImportStatus().GetMessage().find(u"list.txt"), Tuvex::PlatformString::npos);
}

}  // namespace
}  // namespace ProjectBay::testing
