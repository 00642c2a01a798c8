/*
 * Shows the open project's folders and clips in a thumbnail list, with commands to add folders and
 * synthetic clips, sort by date and import files. Refresh is the centre: a timer, a finished
 * import and the panel's own commands call it, and it compares the project with mShownIDs and adds
 * what is not yet listed. MakeList empties the list and that record together, so the next Refresh
 * fills it anew. AssetListView handles selection and dragging clips out, while dropped files go to
 * the import strip at the bottom. Double clicks in the list come back as messages on the panel's
 * own station.
 */
#include "ProjectBay/ProjectAssetsView.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/MediaFactory.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/Stations.h"
#include "ProjectBay/AssetItem.h"
#include "ProjectBay/ProjectCommandIDs.h"
#include "ProjectBay/ProjectControls.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Font.h"
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Menu.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/Scale.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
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
const int kPanelOptionsWidth = AssetsScaled(120);
const int kFolderNameWidth = AssetsScaled(180);
// A new black video or adjustment layer lasts this long.
constexpr double kSyntheticClipSeconds = 5;

// Panel Options: its entries, New Item's in a sub-menu.
std::shared_ptr<Tuvex::Menu> MakePanelOptionsMenu() {
    using Kind = Tuvex::MenuItem::Kind;
    // The entries carry command IDs alone; ObeyCommand does the work and FindCommandStatus enables
    // and checks them. The New Item entry has no command of its own and just opens this sub-menu.
    auto newItem = std::make_shared<Tuvex::Menu>();
    newItem->Items().push_back({Kind::kCommand, "$$$/ProjectBay/PanelOptions/BlackVideo=Black Video",
                                kCommand_NewBlackVideo, {}, nullptr});
    newItem->Items().push_back({Kind::kCommand, "$$$/ProjectBay/PanelOptions/AdjustmentLayer=Adjustment Layer",
                                kCommand_NewAdjustmentLayer, {}, nullptr});
    auto menu = std::make_shared<Tuvex::Menu>();
    menu->Items().push_back(
        {Kind::kCommand, "$$$/ProjectBay/PanelOptions/NewFolder=New Folder", kCommand_NewFolder, {}, nullptr});
    menu->Items().push_back({Kind::kCommand, "$$$/ProjectBay/PanelOptions/SortByDate=Sort by Date Created",
                             kCommand_SortByDateCreated, {}, nullptr});
    menu->Items().push_back({Kind::kSubmenu, "$$$/ProjectBay/PanelOptions/NewItem=New Item", 0, {}, newItem});
    return menu;
}

// Null when the tree entry holds another kind of item, so callers test the result before use.
AssetItem* AssetOf(const BE::Ref<BE::ITreeItem>& entry) {
    return dynamic_cast<AssetItem*>(Tesk::GetMediaTreeItem(entry));
}

// When the clip's file was made (its last change, where the file system
// keeps no birth time); clips without a file go last.
std::filesystem::file_time_type DateCreated(const BE::Ref<BE::IMasterClip>& clip) {
    // The time read is that of the last write. With the error code passed, a file that cannot be
    // read does not throw; it gets the latest possible time, as a clip without a path does, and so
    // sorts last.
    std::error_code ec;
    const auto path = std::filesystem::path(qelcore::utility::UTF16to8(Dravo::ProjectItemHelpers::GetFilePath(clip)));
    const auto time = path.empty() ? std::filesystem::file_time_type::max() : std::filesystem::last_write_time(path, ec);
    return ec ? std::filesystem::file_time_type::max() : time;
}

// The folders right in the bin, in the order they were made.
std::vector<BE::Ref<BE::IProjectItem>> CollectFolders(const BE::Ref<BE::IBin>& bin) {
    std::vector<BE::Ref<BE::IProjectItem>> folders;
    const BE::Ref<BE::IBinItems> items{bin};
    if (!items) return folders;
    std::vector<BE::Ref<BE::IProjectItem>> list;
    items->GetItems(list);
    // A folder is an item without a master clip that can hold items itself. Folders inside folders
    // are not collected, though CollectClips does go down into them.
    for (const auto& item : list)
        if (item && !item->GetMasterClip() && BE::Ref<BE::IBinItems>{item}) folders.push_back(item);
    return folders;
}

// The clips of the bin and of its folders, in the order they came.
void CollectClips(const BE::Ref<BE::IBin>& bin, std::vector<BE::Ref<BE::IMasterClip>>& out, int depth) {
    const BE::Ref<BE::IBinItems> items{bin};
    // The root bin has depth 0, so folders down to 16 levels below it are read. The limit ends the
    // recursion should the bins nest without end. An item that is neither clip nor bin arrives
    // here as an empty reference and adds nothing.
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

AssetListView::AssetListView(Tuvex::ViewBase* parent, qelcore::utility::ImmutableString station,
                             std::shared_ptr<Tesk::MediaTree> tree, const Tuvex::Extent& thumbnail)
    : Tesk::MediaListView(parent, std::move(station), std::move(tree), false, thumbnail, false, false, false, false,
                          false, false, false, false) {
    SetName("AssetList");
    SetBackgroundColor("colors.kasp.white");
    SetThumbnailIndentOffset(kThumbIndent, kThumbIndent, 0);
}

// Empty when the point is not on an asset.
BE::Ref<BE::IMasterClip> AssetListView::ClipAt(const Tuvex::Point& point) const {
    const AssetItem* item = AssetOf(HitTest(point));
    return item ? item->GetClip() : BE::Ref<BE::IMasterClip>();
}

BE::Ref<BE::IProjectItem> AssetListView::FolderAt(const Tuvex::Point& point) const {
    const AssetItem* item = AssetOf(HitTest(point));
    return item ? item->GetFolder() : BE::Ref<BE::IProjectItem>();
}

// Selected folders are passed over, so dragging a mixed selection carries just its clips.
std::vector<BE::Ref<BE::IMasterClip>> AssetListView::GetSelectedClips() const {
    std::vector<BE::Ref<BE::IMasterClip>> clips;
    for (const auto& entry : GetSelection())
        if (const AssetItem* item = AssetOf(entry); item && item->GetClip()) clips.push_back(item->GetClip());
    return clips;
}

bool AssetListView::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    // Ctrl toggles the entry in the selection, Shift adds it; a press on a
    // selected entry keeps the selection, so that all of it can be dragged.
    const auto entry = HitTest(point);
    // Read before anything is selected, because the branches below depend on whether the entry was
    // selected at the time of the press.
    const auto selection = GetSelection();
    const bool selected = entry && std::any_of(selection.begin(), selection.end(),
                                               [&](const auto& e) { return e.IsSameObject(entry); });
    bool hit = false;
    if (entry && (mods & Tuvex::kKeyModControl)) {
        Select(entry, !selected);
        hit = true;
    } else if (entry && ((mods & Tuvex::kKeyModShift) || selected)) {
        Select(entry, true);
        hit = true;
    } else {
        hit = Tesk::MediaListView::LeftButtonDownSelf(point, mods);
    }
    // A press on an entry arms the drag that MouseMoveSelf may start; one that hits nothing
    // disarms it.
    mPressed = hit;
    mPressPoint = point;
    Invalidate();
    return hit;
}

bool AssetListView::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    if (!mPressed || !(mods & Tuvex::kKeyModLeftButton))
        return Tesk::MediaListView::MouseMoveSelf(point, mods);
    // Small movements are swallowed until the pointer is far enough from the press point, so a
    // slightly shaky click does not become a drag.
    if (!Tuvex::IsBeyondDragThreshold(mPressPoint, point)) return true;
    // Disarmed before the drag begins, so that one press starts no more than one drag.
    mPressed = false;
    mDragged = GetSelectedClips();
    if (mDragged.empty()) return true;
    // The data handed over is the address of mDragged, not the clips: AddItem is given the bytes
    // of this pointer. The vector must therefore stay in place and unchanged until DoDragAndDrop
    // returns, which is why it is a member and is cleared only afterwards.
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

// The list gets a station of its own, so that the double clicks heard here come from this panel's
// list and not from another one. It has to exist before MakeList passes it on.
ProjectAssetsView::ProjectAssetsView()
    : mListStation(qelcore::messaging::RegisterUniqueStation()), mGuidedMarks(ProjectAssetsGuidedMarks()) {
    SetName("ProjectAssets");
    WantsDragAndDropEvents(true);
    mListListener.Listen(mListStation);
}

ProjectAssetsView::~ProjectAssetsView() {
    // The window and its list go first, while the station they use still exists. Listening stops
    // next, and the station is disposed of last.
    if (IsCreated()) Destroy();
    mListListener.StopListening(mListStation);
    qelcore::messaging::DisposeStation(mListStation);
}

void ProjectAssetsView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    // The children start with empty bounds, and Layout places them at the end. The folder-name
    // field is not shown here; AskFolderName brings it up.
    const Tuvex::Rect empty;
    mHeading.Create(this, empty, false);
    mHeading.SetTextColorID(Tuvex::kColor_TextDefault);
    mHeading.SetFontID(Tuvex::FontManager::GetFontID(3, 1));
    mHeading.Show();
    mPanelOptions.Create(this, empty, u"Panel Options", kCommand_PanelOptions);
    mPanelOptions.SetName(kControl_PanelOptions);
    mPanelOptions.Show();
    mClose.Create(this, empty, u"x", kCommand_CloseAssets);
    mClose.SetName(kControl_CloseAssets);
    mClose.Show();
    mFolderName.Create(this, empty, 0, 0, 0, false, 0);
    mFolderName.SetName("NewFolderName");
    mFolderName.SetOnEnter([this](const Tuvex::PlatformString& name) { MakeFolder(name); });
    mFolderName.SetOnEscape([this] { mFolderName.Show(false); });
    mStatus.Create(this, empty);
    mStatus.SetName("ImportStatus");
    // New clips appear as soon as the import ends, without waiting for the next timer tick.
    mStatus.SetOnFinished([this](const MediaImporter&) { Refresh(); });
    mStatus.Show();
    // Refresh makes the list, so it comes before Layout, which can then place it with the other
    // children.
    Refresh();
    Layout();
    // The timer picks up clips and folders that reach the project by other ways than this panel.
    SetTimer(kRefreshTimer, kRefreshMilliseconds);
}

void ProjectAssetsView::SetSizeSelf(int, int) { Layout(); }

// The space between the heading and the import strip. At scale 1 and a client height of 400 the
// list starts at 32 and the strip takes 30, which leaves a height of 338.
Tuvex::Rect ProjectAssetsView::ListRect() const {
    const Tuvex::Rect client = ClientRect();
    const int top = kAssetsHeading + kAssetsGap;
    const int bottom = client.height - ImportStatus::GetPreferredHeight();
    return {0, top, client.width, std::max(0, bottom - top)};
}

void ProjectAssetsView::Layout() {
    if (!mHeading.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    // Placed from the right edge leftwards, each control from the one before. At scale 1 and a
    // width of 520, the close button is at 488, Panel Options at 362 and the name field at 176,
    // which leaves the heading 164. In a narrow panel no control starts left of the gap, though
    // they may then overlap.
    const int closeX = std::max(kAssetsGap, client.width - kAssetsGap - kAssetsHeading);
    mClose.SetBounds(Tuvex::Rect(closeX, kAssetsGap / 2, kAssetsHeading, kAssetsHeading));
    const int optionsX = std::max(kAssetsGap, closeX - kAssetsGap - kPanelOptionsWidth);
    mPanelOptions.SetBounds(Tuvex::Rect(optionsX, kAssetsGap / 2, kPanelOptionsWidth, kAssetsHeading));
    const int nameX = std::max(kAssetsGap, optionsX - kAssetsGap - kFolderNameWidth);
    mFolderName.SetBounds(Tuvex::Rect(nameX, kAssetsGap / 2, kFolderNameWidth, kAssetsHeading));
    mHeading.SetBounds(Tuvex::Rect(kAssetsGap, kAssetsGap / 2, std::max(0, nameX - 2 * kAssetsGap), kAssetsHeading));
    if (mList && mList->IsCreated()) mList->SetBounds(ListRect());
    const int statusHeight = ImportStatus::GetPreferredHeight();
    mStatus.SetBounds(Tuvex::Rect(0, std::max(0, client.height - statusHeight), client.width, statusHeight));
}

void ProjectAssetsView::MakeList() {
    if (mList && mList->IsCreated()) mList->Destroy();
    mList.reset();
    // These records describe what the list holds and have to be cleared with it. An identity left
    // in mShownIDs would keep its clip or folder out of the new list.
    mShown.clear();
    mFolders.clear();
    mShownIDs.clear();
    mTree = std::make_shared<Tesk::MediaTree>(mProject, u"Project Assets");
    mBin = mTree->CreateFactoryBinTreeItem(u"Media");
    mTree->AddBinToRootBinWithoutUndo(mBin);
    mList = std::make_unique<AssetListView>(this, mListStation, mTree, Tuvex::Extent{kThumbWidth, kThumbHeight});
    // Without a window of its own the panel cannot hold the list's window yet, so just the object
    // is made.
    if (IsCreated()) {
        mList->Create("AssetList", this, ListRect());
        mList->Show();
    }
}

void ProjectAssetsView::Refresh() {
    const auto project = Dravo::GetProject();
    // Also true on the first call, when there is no list yet, even if no project is open.
    if (project != mProject || !mList) {
        // Another project: a list of its own.
        mProject = project;
        mOpenFolder = {};
        MakeList();
    }
    std::vector<BE::Ref<BE::IMasterClip>> clips;
    std::vector<BE::Ref<BE::IProjectItem>> folders;
    if (mProject) {
        folders = CollectFolders(mProject->GetRootBin());
        CollectClips(mProject->GetRootBin(), clips, 0);
    }
    // Items are known by their identity pointer, so the same clip is recognised although each
    // Refresh collects new references to it.
    const auto isNew = [this](const void* identity) { return !mShownIDs.contains(identity); };
    // New entries are appended at the end. A new folder would thus land below clips already shown,
    // and a new clip could break the order by date. Without clips in the list a folder can simply
    // be appended.
    const bool newFolder = std::any_of(folders.begin(), folders.end(), [&](const auto& f) { return isNew(f->GetUnknown()); });
    const bool newClip = std::any_of(clips.begin(), clips.end(), [&](const auto& c) { return isNew(c->GetUnknown()); });
    // Folders go first and a sorted list stays sorted: either takes the list anew.
    if ((newFolder && !mShown.empty()) || (newClip && mSortByDate && !mShown.empty())) MakeList();
    // Sorted only when the list is made anew: each file's date read once.
    if (mSortByDate && mShown.empty()) {
        std::vector<std::pair<std::filesystem::file_time_type, BE::Ref<BE::IMasterClip>>> dated;
        dated.reserve(clips.size());
        // The move happens when the pair is built, after DateCreated has read the clip, so the
        // date is taken from a reference that is still whole.
        for (auto& clip : clips) dated.emplace_back(DateCreated(clip), std::move(clip));
        // Stable, so that clips with equal dates, among them those without a file, keep the order
        // they have in the bin.
        std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < dated.size(); ++i) clips[i] = std::move(dated[i].second);
    }
    bool added = false;
    for (const auto& folder : folders) {
        // False from insert means that the folder is already listed. After MakeList the set is
        // empty and everything is added again.
        if (!mShownIDs.insert(folder->GetUnknown()).second) continue;
        mTree->AddItemToBinWithoutUndo(folder->GetName(), BE::Ref<Tesk::MediaTreeItem>(MakeFolderItem(folder).get()),
                                       mBin, false, false);
        mFolders.push_back(folder);
        added = true;
    }
    for (const auto& clip : clips) {
        if (!mShownIDs.insert(clip->GetUnknown()).second) continue;
        mTree->AddItemToBinWithoutUndo(clip->GetName(), BE::Ref<Tesk::MediaTreeItem>(MakeAssetItem(clip).get()), mBin,
                                       false, false);
        mShown.push_back(clip);
        added = true;
    }
    // The heading counts clips; folders are not included.
    const auto count = mShown.size();
    mHeading.SetString(u"Project Assets (" + qelcore::utility::UTF8to16(std::to_string(count)) + u")");
    if (added && mList) mList->Invalidate();
    Invalidate();
}

// The panel's buttons and the Panel Options menu both arrive here. Commands not handled by the
// panel go on to the base class.
bool ProjectAssetsView::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
        case kCommand_PanelOptions: ShowPanelOptions(); return true;
        case kCommand_NewFolder: AskFolderName(); return true;
        case kCommand_SortByDateCreated: SortByDateCreated(); return true;
        case kCommand_NewBlackVideo: MakeBlackVideo(); return true;
        case kCommand_NewAdjustmentLayer: MakeAdjustmentLayer(); return true;
        case kCommand_CloseAssets: ClosePanel(); return true;
        default: return Tuvex::WindowImpl::ObeyCommand(command);
    }
}

bool ProjectAssetsView::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                          Tuvex::PlatformString& menuText) {
    switch (commandID) {
        case kCommand_PanelOptions:
        case kCommand_NewFolder:
        case kCommand_NewBlackVideo:
        case kCommand_NewAdjustmentLayer:
            // These entries need an open project to work on. The functions behind them that change
            // the project test for it again.
            enabled = mProject != nullptr;
            checked = false;
            return true;
        case kCommand_SortByDateCreated:
            enabled = mProject != nullptr;
            checked = mSortByDate;
            return true;
        default: return Tuvex::WindowImpl::FindCommandStatus(commandID, enabled, checked, mark, menuText);
    }
}

void ProjectAssetsView::ClosePanel() {
    // The panel does not close itself: it asks the workspace to hide the view.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kProjectViewID));
}

bool ProjectAssetsView::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) {
    // The folder-name field takes its own Escape first.
    if (virtualKey != Tuvex::VK::kEscape) return Tuvex::WindowImpl::KeyDownSelf(virtualKey, mods, repeat);
    ClosePanel();
    return true;
}

void ProjectAssetsView::ShowPanelOptions() {
    // Built on the first use and kept for later ones. The entries' states are not stored in it but
    // come from FindCommandStatus.
    static const std::shared_ptr<Tuvex::Menu> menu = MakePanelOptionsMenu();
    const Tuvex::Rect button = mPanelOptions.GetBounds();
    // The menu opens under the button; the pick comes back as a command.
    Tuvex::MenuUtils::TrackContextMenu(menu, this, Tuvex::Point(button.x, button.y + button.height), false);
}

// Nothing is created yet: Enter in the field calls MakeFolder, and Escape hides the field again.
void ProjectAssetsView::AskFolderName() {
    // A name proposed, selected: what the user types replaces it.
    mFolderName.SetText(u"New Folder");
    mFolderName.SelectAll();
    mFolderName.Show();
    mFolderName.SetFocus();
}

void ProjectAssetsView::MakeFolder(const Tuvex::PlatformString& typed) {
    // Cuts spaces off both ends: in "  Trip 1 " the first other character is at 2 and the last at
    // 7, so 6 characters are kept. A text of spaces alone has no first character and must be
    // caught before substr, which would throw on npos.
    const auto first = typed.find_first_not_of(u' ');
    const Tuvex::PlatformString name =
        first == Tuvex::PlatformString::npos ? Tuvex::PlatformString() : typed.substr(first, typed.find_last_not_of(u' ') - first + 1);
    if (name.empty() || !mProject) return;  // the field stays for a name
    mFolderName.Show(false);
    if (!BE::ProjectItemFactory::CreateFolder(mProject->GetRootBin(), name)) return;
    // Lists the folder at once. If none could be created, the function has already returned and
    // the guided step does not count as done.
    Refresh();
    PanelEntryDone(kCommand_NewFolder);
}

void ProjectAssetsView::SortByDateCreated() {
    if (!mProject) return;
    // Refresh sorts when the list is empty, so setting the flag alone would not reorder clips
    // already shown; MakeList empties it first. Picking the entry again reads the dates anew.
    mSortByDate = true;
    MakeList();
    Refresh();
    PanelEntryDone(kCommand_SortByDateCreated);
}

void ProjectAssetsView::MakeBlackVideo() { AddSyntheticClip(u"Black Video", {}, kCommand_NewBlackVideo); }

void ProjectAssetsView::MakeAdjustmentLayer() {
    AddSyntheticClip(u"Adjustment Layer", {.adjustmentLayer = true}, kCommand_NewAdjustmentLayer);
}

// Shared by black video and adjustment layer, which differ in name, flags and the command
// reported. The clip has no file behind it: its media is synthetic, without sound, and lasts
// kSyntheticClipSeconds.
void ProjectAssetsView::AddSyntheticClip(const Tuvex::PlatformString& name, const BE::MasterClipFlags& flags,
                                         Tuvex::CommandID command) {
    if (!mProject) return;
    BE::MediaDescription description;
    description.content = BE::ContentType::kSynthetic;
    description.name = name;
    description.hasAudio = false;
    description.duration = qelmediatypes::TickTime::FromSeconds(kSyntheticClipSeconds);
    const auto clip = BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
    if (clip) clip->SetFlags(flags);
    // A clip that could not be made gives an empty item, so one test covers both failures. Nothing
    // is then added to the project, and the guided step stays open.
    const auto item = clip ? BE::ProjectItemFactory::CreateClipProjectItem(clip, false) : BE::Ref<BE::IProjectItem>();
    if (!item) return;
    // The same call with which MediaImporter adds an imported file, so these clips enter the
    // project in the same way.
    Dravo::ProjectActions::AddImportedFilesToProject(mProject, {}, qelcore::utility::Guid(), {item}, false, false);
    Refresh();
    PanelEntryDone(command);
}

void ProjectAssetsView::OpenFolder(const BE::Ref<BE::IProjectItem>& folder) {
    // Kept until another folder is opened or Refresh finds another project, which clears it.
    mOpenFolder = folder;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation, Dravo::BinOpenedMessage(BE::Ref<>(folder)));
}

// Called after an entry has done its work. Panel Options is marked as used only if this entry is
// the one that finishes the current guided step, so other entries do not move the guide on.
void ProjectAssetsView::PanelEntryDone(Tuvex::CommandID command) {
    if (PanelEntryFinishesStep(command, mGuidedMarks.GetStep())) mGuidedMarks.Use(kControl_PanelOptions);
}

void ProjectAssetsView::ListenToList(const qelcore::messaging::Message& message) {
    // Null for messages of other kinds, which are ignored. A double click on a clip does nothing
    // here, as its item has no folder to open.
    const auto* opened = message.As<Tesk::MediaTreeItemDoubleClickedMessage>();
    const AssetItem* item = opened ? AssetOf(opened->GetTreeItem()) : nullptr;
    if (item && item->GetFolder()) OpenFolder(item->GetFolder());
}

void ProjectAssetsView::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
}

void ProjectAssetsView::DestroySelf() {
    // The timer goes first, so that no tick calls Refresh on children already destroyed.
    // Destroying mStatus also cancels an import still running.
    RemoveTimer(kRefreshTimer);
    for (Tuvex::ViewBase* child :
         std::initializer_list<Tuvex::ViewBase*>{&mHeading, &mPanelOptions, &mClose, &mFolderName, &mStatus})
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
    // Files are refused while an import runs, as ImportStatus::Import would turn them down; the
    // pointer shows this before the drop. DragOverSelf asks again, since an import may end while
    // the files are held over the panel.
    return data.IsDataAvailable(Tuvex::kDataTypeName_Files) && !mStatus.IsBusy()
               ? Tuvex::kDropEffectCopy
               : Tuvex::kDropEffectNone;
}

std::int32_t ProjectAssetsView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                             const Tuvex::Point& point) {
    return DragEnterSelf(data, mods, point);
}

bool ProjectAssetsView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point&) {
    // Returns false when the strip starts nothing, for example because the data holds no files.
    return ImportPaths(data.GetFiles());
}

}  // namespace ProjectBay
