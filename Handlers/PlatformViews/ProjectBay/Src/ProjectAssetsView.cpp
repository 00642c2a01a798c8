#include "ProjectBay/ProjectAssetsView.h"

#include <algorithm>
#include <cstdlib>

#include "BE/IBinItems.h"
#include "Dravo/Dravo.h"
#include "ProjectBay/AssetItem.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/UTF.h"

namespace ProjectBay {

namespace {
int AssetsScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kAssetsHeading = AssetsScaled(26);
const int kAssetsGap = AssetsScaled(6);
const int kThumbWidth = AssetsScaled(112);
const int kThumbHeight = AssetsScaled(63);
const int kThumbIndent = AssetsScaled(6);
// A drag starts once the pointer has moved this far with the button held.
const int kDragDistance = AssetsScaled(4);

const qelcore::utility::ImmutableString& AssetsStation() {
    static const qelcore::utility::ImmutableString station("binbay.assets");
    return station;
}

AssetItem* AssetOf(const BE::Ref<BE::ITreeItem>& entry) {
    return dynamic_cast<AssetItem*>(Tesk::GetMediaTreeItem(entry));
}

// The clips of the bin and of its folders, in the order they came.
void CollectClips(const BE::Ref<BE::IBin>& bin, std::vector<BE::Ref<BE::IMasterClip>>& out, int depth) {
    const BE::Ref<BE::IBinItems> items{bin};
    if (!items || depth > 16) return;
    std::vector<BE::Ref<BE::IProjectItem>> list;
    items->GetItems(list);
    for (const auto& item : list) {
        if (!item) continue;
        if (auto clip = item->GetMasterClip())
            out.push_back(clip);
        else
            CollectClips(BE::Ref<BE::IBin>{item}, out, depth + 1);
    }
}
}  // namespace

AssetListView::AssetListView(Tuvex::ViewBase* parent, std::shared_ptr<Tesk::MediaTree> tree,
                             const Tuvex::Extent& thumbnail)
    : Tesk::MediaListView(parent, AssetsStation(), std::move(tree), false, thumbnail, false, false, false, false, false,
                          false, false, false) {
    SetName("AssetList");
    SetBackgroundColor("colors.kasp.white");
    SetThumbnailIndentOffset(kThumbIndent, kThumbIndent, 0);
}

BE::Ref<BE::IMasterClip> AssetListView::ClipAt(const Tuvex::Point& point) const {
    const AssetItem* item = AssetOf(HitTest(point));
    return item ? item->GetClip() : BE::Ref<BE::IMasterClip>();
}

std::vector<BE::Ref<BE::IMasterClip>> AssetListView::GetSelectedClips() const {
    std::vector<BE::Ref<BE::IMasterClip>> clips;
    for (const auto& entry : GetSelection())
        if (const AssetItem* item = AssetOf(entry); item && item->GetClip()) clips.push_back(item->GetClip());
    return clips;
}

bool AssetListView::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    const bool hit = Tesk::MediaListView::LeftButtonDownSelf(point, mods);
    mPressed = hit;
    mPressPoint = point;
    Invalidate();
    return hit;
}

bool AssetListView::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    if (!mPressed || !(mods & Tuvex::kKeyModLeftButton))
        return Tesk::MediaListView::MouseMoveSelf(point, mods);
    if (std::abs(point.x - mPressPoint.x) + std::abs(point.y - mPressPoint.y) < kDragDistance) return true;
    mPressed = false;
    mDragged = GetSelectedClips();
    if (mDragged.empty()) return true;
    const std::vector<BE::Ref<BE::IMasterClip>>* address = &mDragged;
    auto source = GetDataSource();
    source.AddItem(Tuvex::kDataTypeName_MasterClipVector, &address, sizeof(address));
    source.DoDragAndDrop(Tuvex::kDropEffectCopy);
    mDragged.clear();
    return true;
}

bool AssetListView::LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    mPressed = false;
    return false;
}

qelcore::geom::ExtentT<int> ProjectAssetsView::GetPreferredFloatingSize() {
    return {AssetsScaled(520), AssetsScaled(400)};
}

ProjectAssetsView::ProjectAssetsView() {
    SetName("ProjectAssets");
    WantsDragAndDropEvents(true);
}

ProjectAssetsView::~ProjectAssetsView() {
    if (IsCreated()) Destroy();
}

void ProjectAssetsView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Rect empty;
    mHeading.Create(this, empty, false);
    mHeading.SetTextColorID(Tuvex::kColor_TextDefault);
    mHeading.SetFontID(Tuvex::FontManager::GetFontID(3, 1));
    mHeading.Show();
    mStatus.Create(this, empty);
    mStatus.SetName("ImportStatus");
    mStatus.SetOnFinished([this](const MediaImporter&) { Refresh(); });
    mStatus.Show();
    Refresh();
    Layout();
    SetTimer(kRefreshTimer, kRefreshMilliseconds);
}

void ProjectAssetsView::SetSizeSelf(int, int) { Layout(); }

Tuvex::Rect ProjectAssetsView::ListRect() const {
    const Tuvex::Rect client = ClientRect();
    const int top = kAssetsHeading + kAssetsGap;
    const int bottom = client.height - ImportStatus::GetPreferredHeight();
    return {0, top, client.width, std::max(0, bottom - top)};
}

void ProjectAssetsView::Layout() {
    if (!mHeading.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    mHeading.SetBounds(Tuvex::Rect(kAssetsGap, kAssetsGap / 2, std::max(0, client.width - 2 * kAssetsGap), kAssetsHeading));
    if (mList && mList->IsCreated()) mList->SetBounds(ListRect());
    const int statusHeight = ImportStatus::GetPreferredHeight();
    mStatus.SetBounds(Tuvex::Rect(0, std::max(0, client.height - statusHeight), client.width, statusHeight));
}

void ProjectAssetsView::Refresh() {
    const auto project = Dravo::GetProject();
    if (project != mProject || !mList) {
        // Another project: a list of its own.
        if (mList && mList->IsCreated()) mList->Destroy();
        mList.reset();
        mShown.clear();
        mShownIDs.clear();
        mProject = project;
        mTree = std::make_shared<Tesk::MediaTree>(mProject, u"Project Assets");
        mBin = mTree->CreateFactoryBinTreeItem(u"Media");
        mTree->AddBinToRootBinWithoutUndo(mBin);
        mList = std::make_unique<AssetListView>(this, mTree, Tuvex::Extent{kThumbWidth, kThumbHeight});
        if (IsCreated()) {
            mList->Create("AssetList", this, ListRect());
            mList->Show();
        }
    }
    std::vector<BE::Ref<BE::IMasterClip>> clips;
    if (mProject) CollectClips(mProject->GetRootBin(), clips, 0);
    bool added = false;
    for (const auto& clip : clips) {
        if (!mShownIDs.insert(clip->GetUnknown()).second) continue;
        mTree->AddItemToBinWithoutUndo(clip->GetName(), BE::Ref<Tesk::MediaTreeItem>(MakeAssetItem(clip).get()), mBin,
                                       false, false);
        mShown.push_back(clip);
        added = true;
    }
    const auto count = mShown.size();
    mHeading.SetString(u"Project Assets (" + qelcore::utility::UTF8to16(std::to_string(count)) + u")");
    if (added && mList) mList->Invalidate();
    Invalidate();
}

void ProjectAssetsView::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
}

void ProjectAssetsView::DestroySelf() {
    RemoveTimer(kRefreshTimer);
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mHeading, &mStatus})
        if (child->IsCreated()) child->Destroy();
    if (mList && mList->IsCreated()) mList->Destroy();
}

bool ProjectAssetsView::TimerNotifySelf(int timerID) {
    if (timerID != kRefreshTimer) return false;
    Refresh();
    return true;
}

bool ProjectAssetsView::ImportPaths(const std::vector<qelcore::utility::PlatformString>& paths) {
    return mStatus.Import(paths);
}

std::int32_t ProjectAssetsView::DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers,
                                              const Tuvex::Point&) {
    return data.IsDataAvailable(Tuvex::kDataTypeName_Files) && !mStatus.IsBusy()
               ? Tuvex::kDropEffectCopy
               : Tuvex::kDropEffectNone;
}

std::int32_t ProjectAssetsView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                             const Tuvex::Point& point) {
    return DragEnterSelf(data, mods, point);
}

bool ProjectAssetsView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point&) {
    return ImportPaths(data.GetFiles());
}

}  // namespace ProjectBay
