#pragma once
// The one process-wide object the storyboard's views share for a mouse
// gesture that starts in one row and ends in another: the record of the
// gesture in progress (an item drag, an outside drag that entered the
// storyboard, a right click, a split at the current time), and, when a right
// click is released, which item context menu the view shows. It lives while
// a reference does; the handler window keeps one from its creation to its
// destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BE/IAction.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "StoryrailBay/StoryrailEditOccurringInfo.h"
#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tesk/ImportRefusals.h"
#include "Tuvex/DataTransfer.h"
#include "qelcore/classref/Unknown.h"

namespace StoryrailBay {

class StoryrailGenericTrackItem;

// Drag actions of the gesture record.
enum StoryrailDragAction : std::int32_t {
    kDragActionNone = 0,
    kDragActionItem = 1,
    kDragActionItemModified = 2,
    kDragActionOutside = 3,
    kDragActionOutsideEffect = 4,
    kDragActionDiscMarker = 5,
    kDragActionContextMenu = 7,
    kDragActionSplit = 10,
};

// The gesture in progress, in the coordinates of the row it started in.
struct StoryrailItemDragRecord {
    std::int32_t pressX = -1;
    std::int32_t pressY = -1;
    std::int32_t rowKind = 3;  // kRowKindNone
    std::int32_t dragAction = kDragActionNone;
    std::int32_t button = 0;  // 0 left, 1 right
    std::int32_t grabOffset = 0;
    friend bool operator==(const StoryrailItemDragRecord&, const StoryrailItemDragRecord&) = default;
};

// Where a drop or a click lands: the row, the point in the row, whether it was
// handled elsewhere, and the screen point.
struct StoryrailDropTarget {
    std::int32_t rowKind = 3;
    std::int32_t x = -1;
    std::int32_t y = -1;
    bool handledElsewhere = false;
    std::int32_t screenX = -1;
    std::int32_t screenY = -1;
};

// Where a drag is over the storyboard: the row under the pointer, the
// pointer's model x and its y from the row's top.
struct StoryrailDragOverPoint {
    std::int32_t rowKind = 3;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The answer of a finished right click: the menu to show (empty: none), the
// Trimwise section under the click and the item that holds it; of a
// drag-over: whether the drop is allowed (1) and the insertion marker.
struct StoryrailMouseEventResult {
    std::u16string menuName;
    Rect rect;
    std::int32_t resultCode = 0;
    qelcore::classref::InterfaceRef<> section;
    std::shared_ptr<StoryrailGenericTrackItem> item;
};

class StoryrailMouseEventHandler : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // A reference to the object, built on first use.
    static BE::Ref<StoryrailMouseEventHandler> Instance();

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::utility::Guid& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    virtual BE::Ref<StoryrailMouseEventHandler> GetRef();

    // Ignored while a gesture is active.
    void BeginDrag(const StoryrailItemDragRecord& record);
    void CancelDrag();
    bool IsDragActive() const { return mDragActive; }
    bool IsCancelled() const { return mCancelled; }
    const StoryrailItemDragRecord& GetDragRecord() const { return mRecord; }
    // The record of the last gesture begun, kept after it ends.
    const StoryrailItemDragRecord& GetLastGestureRecord() const { return mLastRecord; }
    void GetLastDroppedItem(qelcore::classref::InterfaceRef<>& out) const { out = mLastDroppedItem; }
    void SetLastDroppedItem(qelcore::classref::InterfaceRef<> item) { mLastDroppedItem = std::move(item); }
    // The click of the last right click that chose a menu.
    const StoryrailDropTarget& GetMenuClickRecord() const { return mMenuClick; }

    // Finishes a right click (the menu to show) or a split at the current
    // time; the gesture ends in every case.
    StoryrailMouseEventResult ShowItemContextMenu(const StoryrailDropTarget& click);
    std::u16string GetMenuResourceName(const StoryrailDropTarget& click, bool trimwiseSection) const;

    // Drag and drop. A drag-over answers whether the data may be dropped on
    // the row and where the marker goes; a drop makes the edit as one undo
    // step and ends the gesture whatever happened.
    StoryrailMouseEventResult OnDragOver(const StoryrailDragOverPoint& point, const Tuvex::DataObject& data,
                                         Tuvex::KeyModifiers keys);
    bool ValidateDragOver(const StoryrailDragOverPoint& point, const Tuvex::DataObject& data, Tuvex::KeyModifiers keys,
                          Rect& marker, qelmediatypes::TickTime& time) const;
    StoryrailMouseEventResult OnDrop(const StoryrailDropTarget& target, const Tuvex::DataObject& data);
    Point AdjustDropPoint(const Point& point) const { return {point.x + mRecord.grabOffset, point.y}; }
    // Selects what a drop inserted (only the first item for title templates)
    // and moves the player to its start.
    void SelectDroppedItems(const Tuvex::DataObject& data, const BE::Ref<BE::ITrackItemSelection>& dropped) const;
    void ClearSelectionAfterAssetDrop(const BE::Ref<BE::ITrackItemSelection>& dropped) const;
    // Whether a clip's sound differs in channels from the row's audio track.
    bool NeedsAudioChannelMapping(const BE::Ref<BE::IClipTrack>& rowTrack,
                                  const std::vector<BE::Ref<BE::IMasterClip>>& clips) const;

    ~StoryrailMouseEventHandler();

private:
    StoryrailMouseEventHandler();
    void AnnounceMoveEdit(std::int32_t editKind, bool video, std::int64_t value) const;
    void AnnounceMoveEditOver(const BE::MediaType& startRowType, std::int64_t value) const;
    void HandleDrop(const StoryrailDropTarget& target, const Tuvex::DataObject& data);
    void DropOnAudioRow(const StoryrailDropTarget& target, const Tuvex::DataObject& data);
    void DropOnVideoRow(const StoryrailDropTarget& target, const Tuvex::DataObject& data);
    // Music and scores of the audio panel, local and online, on the audio
    // row; false when the data holds neither.
    bool DropMusicOrScore(const StoryrailDropTarget& target, const Tuvex::DataObject& data);
    void DropMusic(const StoryrailDropTarget& target, const Tuvex::DataObject& data,
                   const std::vector<BE::Ref<BE::IMasterClip>>& clips);
    void DropScore(const StoryrailDropTarget& target, const Tuvex::DataObject& data,
                   const std::vector<BE::Ref<BE::IMasterClip>>& clips);
    // Inserts the selection on the audio row at the edit nearest the drop,
    // with the compound when one is given; false when nothing went in.
    bool InsertOnAudioRow(const StoryrailDropTarget& target, const BE::Ref<BE::ITrackItemSelection>& selection,
                          const BE::Ref<BE::ICompoundAction>& compound);
    void MoveAudioItems(const StoryrailDropTarget& target, const Tuvex::DataObject& data);
    void MoveVideoItems(const StoryrailDropTarget& target);
    // Transitions, effects, presets and looks applied to the video row's
    // clips; false when the data holds none of them.
    bool ApplyDroppedEffect(const StoryrailDropTarget& target, const Tuvex::DataObject& data);
    void DropTransition(const StoryrailDropTarget& target, const Tuvex::DataObject& data);

    StoryrailItemDragRecord mRecord;
    StoryrailItemDragRecord mLastRecord;
    bool mDragActive = false;
    StoryrailDropTarget mMenuClick;
    bool mCancelled = false;
    qelcore::classref::InterfaceRef<> mLastDroppedItem;
    // The files of the drop under way that did not import.
    std::vector<Tesk::ImportRefusal> mRefusedFiles;
};

// The reference the handler window keeps from its creation to its
// destruction.
void CreateMouseEventHandler();
void ReleaseMouseEventHandler();
bool HasMouseEventHandler();
// The reference the views use; builds the object when none is kept.
BE::Ref<StoryrailMouseEventHandler> GetMouseEventHandler();
// Releases what a move-edit record holds (the record stays with the caller).
void DestroyEditOccurringInfo(StoryrailEditOccurringInfo& info);

}  // namespace StoryrailBay
