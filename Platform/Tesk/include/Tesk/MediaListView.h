#pragma once
// A list of media items laid out as a grid of cells (thumbnail plus
// indents, the item's name below), wrapping at the view's width and
// scrolling vertically. Each item gets RenderThumbnail once when its cell is
// first visible and PaintThumbnail on every paint. A double click
// broadcasts MediaTreeItemDoubleClickedMessage on the station named at
// construction.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tesk/MediaTree.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace Tesk {

class MediaTreeItemDoubleClickedMessage
    : public qelcore::messaging::MessageImpl<MediaTreeItemDoubleClickedMessage> {
public:
    explicit MediaTreeItemDoubleClickedMessage(BE::Ref<BE::ITreeItem> entry) : mEntry(std::move(entry)) {}
    const BE::Ref<BE::ITreeItem>& GetTreeItem() const { return mEntry; }

private:
    BE::Ref<BE::ITreeItem> mEntry;
};

class MediaListView : public Tuvex::WindowImpl {
public:
    // The eight flags after the thumbnail extent are kept as given.
    MediaListView(Tuvex::ViewBase* parent, qelcore::utility::ImmutableString station, std::shared_ptr<MediaTree> tree,
                  bool flag, const Tuvex::Extent& thumbnailExtent, bool f1, bool f2, bool f3, bool f4, bool f5,
                  bool f6, bool f7, bool f8);
    ~MediaListView() override;

    // Settings (recorded; the list draws names and single selection itself).
    void SetBackgroundColor(const std::string& colorID) { mBackground = colorID; }
    void SetPreviewOnClick(bool on) { Record(0, on); }
    void SetSingleSelection(bool on) { Record(1, on); }
    void SetThumbnailIndentOffset(std::int32_t x, std::int32_t y, std::int32_t extra);
    void EnableToolTip(bool on) { Record(3, on); }
    void SetNameAsToolTip(bool on) { Record(4, on); }
    void UseVideoToolTip(bool on) { Record(5, on); }
    void SetSendDragDropMessage(bool on) { Record(6, on); }
    void SetDrawShadow(bool on) { Record(7, on); }
    // Items under the pointer are marked (GetIsMouseOver) and repainted.
    void SetTrackMouseOver(bool on) { Record(8, on); }

    // The settings in the order above, as last set (-1: never set); the
    // indent's entry is 1 once set.
    const std::array<int, 9>& GetSettings() const { return mSettings; }
    const std::array<bool, 9>& GetConstructionFlags() const { return mFlags; }
    const std::string& GetBackgroundColor() const { return mBackground; }
    Tuvex::Extent GetThumbnailExtent() const { return mThumb; }
    Tuvex::Point GetThumbnailIndent() const { return {mIndentX, mIndentY}; }

    // Selection, in the order selected.
    std::vector<BE::Ref<BE::ITreeItem>> GetSelection() const { return mSelection; }
    void Select(const BE::Ref<BE::ITreeItem>& entry, bool select);
    void ClearSelection();

    // Scroll bar request: 0 keeps the position (clamped to the content
    // after a change), 1 line up, 2 line down, 3 page up, 4 page down, 5 to
    // pos, 6 top, 7 bottom.
    void OnVScroll(std::int32_t code, std::int32_t pos);
    std::int32_t GetScrollPosition() const { return mScroll; }

    // Layout: the entries of the tree's bins in order and their cells.
    std::vector<BE::Ref<BE::ITreeItem>> GetEntries() const;
    std::int32_t GetColumnCount() const;
    Tuvex::Extent GetCellExtent() const;
    // The thumbnail rectangle of the entry at index, client coordinates.
    Tuvex::Rect GetThumbnailRect(std::size_t index) const;
    // The entry under a client point; empty when none.
    BE::Ref<BE::ITreeItem> HitTest(const Tuvex::Point& point) const;

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void MouseLeaveSelf() override;
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;

private:
    void Record(std::size_t index, bool on) { mSettings[index] = on ? 1 : 0; }
    std::int32_t ContentHeight() const;
    void ScrollTo(std::int32_t position);
    void SetHover(const BE::Ref<BE::ITreeItem>& entry);

    qelcore::utility::ImmutableString mStation;
    std::shared_ptr<MediaTree> mTree;
    Tuvex::Extent mThumb;
    std::array<bool, 9> mFlags{};
    std::array<int, 9> mSettings;
    std::string mBackground = "colors.kasp.white";
    std::int32_t mIndentX = 0;
    std::int32_t mIndentY = 0;
    std::int32_t mScroll = 0;
    std::vector<BE::Ref<BE::ITreeItem>> mSelection;
    // Items asked to render already (by identity; entries keep them alive).
    std::set<const void*> mRendered;
    BE::Ref<BE::ITreeItem> mHover;
};

}  // namespace Tesk
