/*
 * Shows a tool's presets as thumbnails above an Apply strip and hands the chosen one back to the
 * tool's back end by index. Creating the window builds a private media tree with one bin, lays a
 * list view over it and fills the bin from the back end. Double clicks arrive as messages on the
 * view's own station and the button as a command; both end in ApplyPresetAtIndex. The index stored
 * in each item is what ties a tree entry to the back end's list. The back end has to be set before
 * the window is created, since filling the list calls it.
 */
#include "KitPanel/PresetsView.h"

#include <algorithm>

#include "BE/IVideoClip.h"
#include "Dravo/Dravo.h"
#include "Kasp/PathUtils.h"
#include "KitPanel/PresetItem.h"
#include "Localize.h"
#include "PresetLengths.h"
#include "TextButton.h"
#include "Tesk/MediaListView.h"
#include "Tesk/MediaTree.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/Geometry.h"
#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/Debug.h"

namespace KitPanel {

using qelcore::classref::InterfaceRef;
using qelcore::classref::NullInterfaceException;
using qelcore::utility::PlatformString;

namespace {

constexpr const char* kApplyKey = "$$$/KitsPanel/PresetsView/ApplyString=Apply";
const qelcore::utility::ImmutableString kToolBEStation("tool.toolBE");

// A file name from a preset record, joined to the preset's folder. Names
// come from preset files outside our control: only a plain relative name
// stays inside the folder, so anything else (empty, absolute, with a ".."
// part) names no file.
PlatformString JoinPresetFile(const PlatformString& directory, const PlatformString& name) {
    if (name.empty() || name.front() == u'/' || name.front() == u'\\') return {};
    std::size_t start = 0;
    // Walks the name part by part on either slash. "a/../b" is refused at its second part, while
    // "a..b" passes, because a part has to equal ".." as a whole. The bound keeps start within the
    // string, which compare requires.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of(u"/\\", start);
        // Without this the last part would leave end at npos, and end + 1 would wrap to 0 and
        // start the walk over.
        if (end == PlatformString::npos) end = name.size();
        if (name.compare(start, end - start, u"..") == 0) return {};
        start = end + 1;
    }
    // No separator is added, so the directory has to end in one.
    return directory + name;
}

// Gives null for an empty entry, a bin or an object of another kind. The pointer is borrowed: the
// references taken here end on return, so use it only while something else, such as the tree
// entry, holds the item.
PresetItem* AsPresetItem(const BE::Ref<BE::ITreeItem>& entry) {
    if (!entry || entry->GetKind() != BE::kTreeItemKind_Item) return nullptr;
    const auto object = entry->GetObject();
    return qelcore::classref::QueryInterfaceRef<PresetItem>(object.get()).get();
}

}  // namespace

// What the view owns or shares. Each instance registers a station of its own, so one view's double
// clicks do not reach another; the station is disposed of here, after the view's destructor has
// already left it.
class PresetsView::PrivateImpl {
public:
    std::shared_ptr<Tesk::MediaTree> mediaTree;
    std::unique_ptr<Tesk::MediaListView> listView;
    BE::Ref<BE::IBinTreeItem> rootBin;
    qelcore::utility::ImmutableString station = qelcore::messaging::RegisterUniqueStation();
    // SetSizeSelf changes this to spread spare width between the columns; indentY keeps its first
    // value.
    std::int32_t indentX = internal::Lengths().indent;
    std::int32_t indentY = internal::Lengths().indent;
    Tuvex::ThemeButton applyButton;
    InterfaceRef<Dravo::IToolBE> toolBE;

    ~PrivateImpl() { qelcore::messaging::DisposeStation(station); }
};

PresetsView::PresetsView(Tuvex::ViewBase* parent, InterfaceRef<Dravo::IToolBE> toolBE)
    : Tuvex::WindowImpl(parent), mImpl(std::make_unique<PrivateImpl>()) {
    mImpl->applyButton.SetCommandID(kApplyCommand);
    mImpl->toolBE = std::move(toolBE);
}

PresetsView::~PresetsView() {
    // Comes before any member goes, so that no message can reach a half-destroyed view.
    LeaveAllStations();
    mImpl->mediaTree.reset();
}

void PresetsView::SetToolBE(InterfaceRef<Dravo::IToolBE> toolBE) { mImpl->toolBE = std::move(toolBE); }

Tesk::MediaListView* PresetsView::GetListView() const { return mImpl->listView.get(); }
Tuvex::ThemeButton& PresetsView::GetApplyButton() const { return mImpl->applyButton; }
BE::Ref<BE::IBinTreeItem> PresetsView::GetRootBin() const { return mImpl->rootBin; }
qelcore::utility::ImmutableString PresetsView::GetStationID() const { return mImpl->station; }
Tuvex::Point PresetsView::GetThumbnailIndent() const { return {mImpl->indentX, mImpl->indentY}; }

bool PresetsView::ListCreated() const { return mImpl->listView && mImpl->listView->IsCreated(); }

// Centres the button across the client width and within the strip at the bottom. At scale 1 a
// client of 400 x 500 gives x = 200 - 40 = 160 and y = 460 + 10 = 470.
Tuvex::Rect PresetsView::ApplyButtonRect() const {
    const auto& l = internal::Lengths();
    const Tuvex::Rect client = GetClientRect();
    return {client.width / 2 - l.applyWidth / 2, client.y + (client.height - l.buttonStrip) + (l.buttonStrip - l.applyHeight) / 2,
            l.applyWidth, l.applyHeight};
}

// Builds from the inside out: tree and bin, then the list over them, then the button. FillList
// needs both the tree and the list, so it runs near the end.
void PresetsView::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    Tuvex::OSWindow::FinishCreateSelf(position, size);
    auto& d = *mImpl;
    const auto& l = internal::Lengths();
    const auto project = Dravo::GetProject();
    d.mediaTree = std::make_shared<Tesk::MediaTree>(project, u"tmp.txt");
    d.rootBin = d.mediaTree->CreateFactoryBinTreeItem({});
    // The temporary reference ends with this statement; rootBin is what keeps the bin alive for
    // the raw pointer.
    Tesk::IMediaBin* mediaBin = BE::Ref<Tesk::IMediaBin>(d.rootBin).get();
    if (mediaBin) mediaBin->SetIsFactoryBin(true);
    d.mediaTree->AddBinToRootBinWithoutUndo(d.rootBin);

    // Thumbnails take the project's frame shape.
    const Tuvex::Rect bounds{0, 0, l.thumbWidth, l.thumbHeight};
    // This full size stays in use when there is no project or it has no video settings.
    Tuvex::Extent thumb{l.thumbWidth, l.thumbHeight};
    const auto settings = project ? project->GetSettings() : BE::Ref<BE::IProjectSettings>();
    if (const auto video = settings ? settings->GetVideoSettings() : BE::Ref<BE::IVideoSettings>()) {
        // Non-square pixels are evened out first, so the thumbnail has the shape seen on screen.
        // At scale 1 a square frame then fits as about 73 x 73 in the 130 x 73 bounds.
        const auto square =
            qelmediatypes::AdjustPixelAspectRectToSquarePixelRect(video->GetFrameRect(), video->GetPixelAspectRatio());
        const auto fitted = Tuvex::FitRectInRect(square, bounds);
        // A very long or very tall frame could otherwise shrink one side to 0.
        thumb = {std::max(1, fitted.width), std::max(2, fitted.height)};
    }

    d.listView = std::make_unique<Tesk::MediaListView>(this, d.station, d.mediaTree, true, thumb, false, false, false,
                                                       true, false, true, false, false);
    d.listView->SetBackgroundColor("colors.kasp.white");
    Tuvex::Rect listRect = GetClientRect();
    // A window shorter than the button strip gives the list no height rather than a negative one.
    listRect.height = std::max(0, listRect.height - l.buttonStrip);
    d.listView->Create("PresetsListView", static_cast<Tuvex::OSWindow*>(this), listRect, true, true);
    d.listView->SetWindowStyles(0x50000000, 0);
    d.listView->SetPreviewOnClick(true);
    d.listView->SetSingleSelection(true);
    d.listView->SetThumbnailIndentOffset(d.indentX, d.indentY, 0);
    d.listView->EnableToolTip(true);
    d.listView->SetNameAsToolTip(true);
    d.listView->UseVideoToolTip(false);
    d.listView->SetSendDragDropMessage(false);
    d.listView->SetDrawShadow(false);
    d.listView->SetTrackMouseOver(true);
    d.listView->Show();

    d.applyButton.SetSuperCommander(this);
    internal::CreateTextButton(this, d.applyButton, ApplyButtonRect(), kApplyCommand, internal::Localize(kApplyKey));
    d.applyButton.Show();

    qelcore::messaging::AddListener(d.station, this);
    FillList();
    qelcore::messaging::AddListener(kToolBEStation, this);
}

// Adds one item per back-end preset, in the back end's order. It does not clear the bin, so it
// expects an empty one: a second call would list the presets twice.
void PresetsView::FillList() {
    auto& d = *mImpl;
    const auto& backEnd = d.toolBE;
    const auto presets = backEnd->GetPresetList();
    const std::int32_t current = backEnd->GetCurrentPresetIndex();
    BE::Ref<BE::ITreeItem> currentEntry;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const auto item = PresetItem::Create(d.listView.get());
        const InterfaceRef<Dravo::IToolBEPreset> record(presets[i]);
        // A missing record stops the fill with an exception; entries added before it stay in the
        // tree.
        if (!record) throw NullInterfaceException();
        const PlatformString directory = Kasp::PathUtils::GetFullDirectoryPart(record->GetReferencePath());
        item->SetPath(JoinPresetFile(directory, record->GetPresetFileName()));
        const PlatformString effects = JoinPresetFile(directory, record->GetEffectsPresetFileName());
        // The effects path is set only for a file that is there, while the preset path above is
        // set in either case and may be empty.
        if (Kasp::PathUtils::IsValidPath(effects) && Kasp::PathUtils::ExistsOnDisk(effects, false))
            item->SetEffectsPresetPath(effects);
        item->SetPresetIndex(static_cast<std::int32_t>(i));
        item->SetContentState(0);
        auto entry = d.mediaTree->AddItemToBinWithoutUndo(record->GetName(), BE::Ref<Tesk::MediaTreeItem>(item),
                                                          d.rootBin, false, true);
        // A current index of -1, or one past the end, matches no entry and leaves the list without
        // a selection.
        if (static_cast<std::int32_t>(i) == current) currentEntry = entry;
    }
    if (currentEntry) d.listView->Select(currentEntry, true);
}

// Searches bins and their sub-bins in display order and returns the first item with this preset
// index, or an empty reference when there is none. A null bin is a contract violation and throws.
BE::Ref<BE::ITreeItem> PresetsView::FindTreeItemForPresetIndex(BE::Ref<BE::IBinTreeItem> bin, std::int32_t index) {
    if (!bin) {
        if (!qelcore::debug::BreakAfterContractDialog("inBin != NULL", __FILE__,
                                                      "KitPanel::PresetsView::FindTreeItemForPresetIndex"))
            (void)qelcore::debug::IsDebuggerAttached();
        qelcore::config::ThrowError(qelcore::debug::kInputContractViolationKey);
        throw NullInterfaceException();
    }
    // Depth-first with an explicit stack: a tree handed in may nest deeply.
    std::vector<std::pair<std::vector<BE::Ref<BE::IBinTreeItem>>, std::size_t>> stack;
    // Each stack element is one bin's children and the position of the next one to visit; a bin is
    // left when that position reaches the end.
    stack.push_back({bin->GetChildren(), 0});
    while (!stack.empty()) {
        auto& [children, next] = stack.back();
        if (next == children.size()) {
            stack.pop_back();
            continue;
        }
        // The position moves on, and the child is copied, before anything is pushed: push_back may
        // relocate the stack's elements, after which children and next must not be used.
        const auto child = children[next++];
        if (!child) continue;
        if (child->GetKind() == BE::kTreeItemKind_Bin) {
            auto grandchildren = child->GetChildren();
            stack.push_back({std::move(grandchildren), 0});
        } else if (child->GetKind() == BE::kTreeItemKind_Item) {
            const BE::Ref<BE::ITreeItem> entry(child);
            if (const auto* item = AsPresetItem(entry); item && item->GetPresetIndex() == index) return entry;
        }
    }
    return {};
}

// Brings the list in line with the back end's current preset. Clearing comes first, so a current
// index that no entry has leaves nothing selected. A hidden or uncreated list is left alone.
void PresetsView::RefreshSelection() {
    if (!ListCreated() || !IsShown()) return;
    auto& list = *mImpl->listView;
    list.ClearSelection();
    const auto entry = FindTreeItemForPresetIndex(mImpl->rootBin, mImpl->toolBE->GetCurrentPresetIndex());
    if (entry) list.Select(entry, true);
    list.RedrawWindow();
}

// Applies the preset only when exactly one entry is selected and it is a preset item; otherwise it
// returns false and the command counts as not handled.
bool PresetsView::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() != kApplyCommand || !mImpl->listView) return false;
    const auto selection = mImpl->listView->GetSelection();
    if (selection.size() != 1) return false;
    for (const auto& entry : selection) {
        if (const auto* item = AsPresetItem(entry)) {
            mImpl->toolBE->ApplyPresetAtIndex(item->GetPresetIndex(), false);
            return true;
        }
    }
    return false;
}

// Acts on the entry that was clicked, without asking for the selection.
void PresetsView::OnItemDoubleClicked(BE::Ref<BE::ITreeItem> entry) {
    if (const auto* item = AsPresetItem(entry)) mImpl->toolBE->ApplyPresetAtIndex(item->GetPresetIndex(), false);
}

// Messages of other types are ignored, including those that arrive on the tool back end's station.
void PresetsView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* clicked = message.As<Tesk::MediaTreeItemDoubleClickedMessage>())
        OnItemDoubleClicked(clicked->GetTreeItem());
}

// Before the list exists this is a fixed height, and with no presets it is 0. At scale 1, width
// 400 and 7 presets: 400 / 162 gives 2 columns, (7 + 1) / 2 gives 4 rows, and 40 + 60 + 4 * 123
// makes 592. The 60 and 20 are not scaled.
std::int32_t PresetsView::GetPreferredHeight() {
    const auto& l = internal::Lengths();
    if (!ListCreated()) return l.heightBeforeList;
    const auto n = static_cast<std::int32_t>(mImpl->rootBin ? mImpl->rootBin->GetChildren().size() : 0);
    if (n == 0) return 0;
    const std::int32_t columns = GetClientRect().width / (l.thumbWidth + 2 * (l.indent + 1));
    // Whole rows: a last row with a single entry still needs its room.
    const std::int32_t rows = columns > 0 ? std::max(1, (n + columns - 1) / columns) : 1;
    return l.buttonStrip + 60 + rows * (l.thumbHeight + 20 + 2 * l.indent);
}

// Shares the spare width evenly as side indents. At scale 1 a cell is 160: a width of 400 holds 2
// columns, and (400 - 260) / 4 gives an indent of 35. A width of 320 divides evenly and takes the
// plain 15, and one narrower than a cell keeps the previous indent.
void PresetsView::SetSizeSelf(int width, int height) {
    const auto& l = internal::Lengths();
    auto& d = *mImpl;
    Tuvex::Rect listRect = GetClientRect();
    listRect.height = std::max(0, listRect.height - l.buttonStrip);
    if (ListCreated()) {
        const std::int32_t cell = l.thumbWidth + 2 * l.indent;
        const std::int32_t clientWidth = GetClientRect().width;
        if (clientWidth % cell <= 0) {
            d.indentX = l.indent;
        } else if (const std::int32_t columns = clientWidth / cell; columns > 0) {
            d.indentX = (clientWidth - l.thumbWidth * columns) / (2 * columns);
        }
        d.listView->SetThumbnailIndentOffset(d.indentX, d.indentY, 0);
        d.listView->SetBounds(listRect);
    }
    if (d.applyButton.IsCreated()) d.applyButton.SetPositionAndSize(ApplyButtonRect());
}

void PresetsView::PaintSelf(Tuvex::DC& dc) {
    // The window's own painting goes first; this view's fill and rule lie over it.
    Tuvex::OSWindow::PaintSelf(dc);
    const auto& l = internal::Lengths();
    const Tuvex::Rect client = GetClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.kasp.white")), 255);
    // The rule runs along the top of the button strip, 5% of the width short of either side: from
    // 20 to 380 in a width of 400.
    const int margin = static_cast<int>(client.width * 0.05);
    const int y = client.y + client.height - l.buttonStrip;
    dc.DrawLine({client.x + margin, y}, {client.x + client.width - margin, y},
                Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.effectscontrols.border")), 2.0f);
}

bool PresetsView::MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) {
    if (ListCreated() && IsShown()) mImpl->listView->OnVScroll(0, 0);
    return Tuvex::OSWindow::MouseWheelSelf(point, mods, delta);
}

// Takes the wheel's path with half the delta, truncated toward zero (3 becomes 1), and reports the
// scroll as handled whatever that path returns.
bool PresetsView::VerticalScrollSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) {
    MouseWheelSelf(point, mods, static_cast<int>(delta * 0.5));
    return true;
}

void PresetsView::DestroySelf() {
    auto& d = *mImpl;
    // The listener leaves first and the list goes before the tree it shows. Resetting listView
    // makes ListCreated false, so the other methods then skip the list.
    if (ListCreated()) {
        qelcore::messaging::RemoveListener(d.station, this);
        d.listView->Destroy();
        d.listView.reset();
        d.rootBin.Reset();
        d.mediaTree.reset();
    }
    // Outside the block above, so this station is left even when no list was created.
    qelcore::messaging::RemoveListener(kToolBEStation, this);
    if (d.applyButton.IsCreated()) d.applyButton.Destroy();
    Tuvex::OSWindow::DestroySelf();
}

}  // namespace KitPanel
