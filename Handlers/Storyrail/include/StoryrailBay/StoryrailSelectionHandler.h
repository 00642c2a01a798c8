#pragma once
// The one process-wide object through which the storyboard changes and asks
// the active sequence's track-item selection in storyboard terms. Its only
// own state is the selected empty stretch, which the sequence's selection
// cannot hold.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "BE/ISequence.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "Tuvex/Types.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/threads/RecursiveMutex.h"

namespace StoryrailBay {

using ItemPtr = std::shared_ptr<StoryrailGenericTrackItem>;

// What the selection holds, by the values the storyboard's callers compare.
enum class SelectionKind : std::int32_t {
    kAudioOnly = 1,
    kPictureOnly = 2,  // video or title items
    kPictureAndAudio = 3,
    kEmptyStretch = 4,
    kNothing = 5,
};
using ItemVector = std::shared_ptr<std::vector<ItemPtr>>;

class StoryrailSelectionHandler : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<StoryrailSelectionHandler> Instance();

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::utility::Guid& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    virtual BE::Ref<StoryrailSelectionHandler> GetRef();

    // A plain pick of an item not yet selected selects it alone and brings
    // the player to its start, unless the player is to stay (a scrub's
    // release leaves the time where the scrub took it).
    enum class PlayerOnPick { kToItemStart, kStays };
    void SelectTrackItem(ItemPtr item, Tuvex::KeyModifiers modKeys,
                         PlayerOnPick player = PlayerOnPick::kToItemStart);
    void SelectAll();
    void ClearSelection();
    void AddToSelection(ItemPtr item, Tuvex::KeyModifiers modKeys);
    void RemoveFromSelectionInBackend(ItemPtr item, Tuvex::KeyModifiers modKeys);
    void SelectSingleTrackItems(const BE::Ref<BE::IClipTrack>& track, qelmediatypes::TickTime start,
                                qelmediatypes::TickTime end, bool itemsOnly);
    void SelectVideoItemStartingAt(qelmediatypes::TickTime time);
    bool IsTrackItemSelected(const ItemPtr& item) const;
    bool HasSelectedItemsOfKind(RowKind kind) const;
    // How many items of the row are selected, counting no further than atMost.
    std::size_t CountSelectedItemsOfKind(RowKind kind, std::size_t atMost) const;
    // A transition of the video row is selected.
    bool IsTransitionSelected() const;
    bool HasSelectionOutsideKind(RowKind kind) const;
    bool SelectionSpansSeveralKinds() const;
    ItemVector GetSelectedItemsOfKind(RowKind kind) const;
    bool GetSelectedVideoItems() const;
    SelectionKind GetSelectionKind() const;
    qelmediatypes::TickTime GetSelectionStartTime() const;
    const ItemPtr& GetCurrentEmptyItem() const { return mEmptyItem; }
    // The selected gap item into out (another owner of it); out keeps what it
    // held when no gap is selected.
    void GetSelectedGapItem(ItemPtr& out) const {
        if (mEmptyItem) out = mEmptyItem;
    }

    StoryrailSelectionHandler() = default;
    ~StoryrailSelectionHandler() override;

private:
    bool IsSelectedIn(const BE::ITrackItemGroup* selection, const ItemPtr& item) const;
    // Calls visit with each selected item of the row until it answers false.
    template <class Visit>
    void ForSelectedOfKind(RowKind kind, Visit visit) const;

    ItemPtr mEmptyItem;
};

qelcore::threads::RecursiveMutex& GetSelectionHandlerMutex();
BE::Ref<StoryrailSelectionHandler> GetSelectionHandler();
void AcquireSelectionHandler();
void ReleaseSelectionHandler();

}  // namespace StoryrailBay
