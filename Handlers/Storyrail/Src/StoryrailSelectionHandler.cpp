/*
 * Answers what is selected in the video, title and audio rows, and changes it for clicks, Select
 * All and edits. The selection lives in two places: clips and transitions in the active sequence's
 * own selection, and a picked empty cell in mEmptyItem, which the sequence knows nothing of. Row
 * questions go through ForSelectedOfKind, which tests each cell with IsSelectedIn against one
 * fetched selection. SelectTrackItem turns a click and its modifier keys into clears, additions
 * and removals, and announces the result with NotifySelectionChanged once the change is complete.
 * The handler is one shared, counted object, reached through GetSelectionHandler.
 */
#include "StoryrailBay/StoryrailSelectionHandler.h"

#include <new>

#include "ActiveModel.h"
#include "BE/ISelection.h"
#include "BackendSupport.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "Tesk/Player.h"
#include "qelcore/classref/CountedSingleton.h"
#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/Debug.h"
#include "qelui/utility/ModKeys.h"

namespace StoryrailBay {

using internal::Model;

using internal::SelectionGroup;
using namespace StoryrailBackend;

namespace {

using Slot = qelcore::classref::CountedSingleton<StoryrailSelectionHandler>;

// One counted reference kept between calls, so the shared handler is not given up each time a
// caller drops its own. AcquireSelectionHandler fills it early, and ReleaseSelectionHandler
// empties it.
BE::Ref<StoryrailSelectionHandler>& Cached() {
    static BE::Ref<StoryrailSelectionHandler> cached;
    return cached;
}

BE::Ref<BE::ISequence> ActiveSequence() {
    const auto model = GetCommonInfo();
    // Without the common info the singleton is asked instead, and it too may have no sequence, so
    // callers check the result.
    return model ? model->GetActiveSequence() : StoryrailCommonInfo::Instance()->GetActiveSequence();
}

// Throws for a null cell or one without a track item, so it suits only places where such a cell is
// an error. Code that tolerates them tests PeekTrackItem itself.
BE::TrackItemType TypeOf(const ItemPtr& item) {
    if (!item || !item->PeekTrackItem()) throw qelcore::classref::NullInterfaceException();
    return item->PeekTrackItem()->GetType();
}

// Asks the item for its clip interface and never returns null: an item that is no clip is reported
// and ends in an exception. Transitions must therefore be handled before this is called.
BE::Ref<BE::IClipTrackItem> ClipItemOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clip{item};
    if (!clip) {
        qelcore::debug::ReportInputContractViolation("clipTrackItem != NULL", __FILE__, __func__);
        qelcore::config::ThrowError(
            "$$$/qelcore/utility/Error/Contract/InputContractViolation=An input contract violation has occurred!");
        // Reached only if ThrowError returns, so that a null clip still cannot get to the caller.
        throw qelcore::classref::NullInterfaceException();
    }
    return clip;
}

}  // namespace

const qelcore::utility::Guid& StoryrailSelectionHandler::GetIID() {
    static const qelcore::utility::Guid id{"{3099FE20-5B67-4589-A4E7-D38832280554}"};
    return id;
}

qelcore::threads::RecursiveMutex& GetSelectionHandlerMutex() { return Slot::Mutex(); }

BE::Ref<StoryrailSelectionHandler> StoryrailSelectionHandler::Instance() {
    // The slot supplies the storage and the handler is built in place there, which is why AddRef
    // and Release also go to the slot's count and not to a member.
    return Slot::Acquire<BE::Ref<StoryrailSelectionHandler>>([](void* at) { new (at) StoryrailSelectionHandler(); });
}

std::uint32_t StoryrailSelectionHandler::AddRef() { return Slot::AddRef(); }

std::uint32_t StoryrailSelectionHandler::Release() { return Slot::Release(); }

qelcore::classref::ResultCode StoryrailSelectionHandler::QueryInterface(const qelcore::utility::Guid& iid, void** out) {
    if (iid == GetIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

BE::Ref<StoryrailSelectionHandler> StoryrailSelectionHandler::GetRef() {
    return BE::Ref<StoryrailSelectionHandler>(static_cast<StoryrailSelectionHandler*>(GetUnknown()));
}

StoryrailSelectionHandler::~StoryrailSelectionHandler() = default;

// Takes the handler on first use, and again if it is asked for after ReleaseSelectionHandler. The
// caller gets a reference of its own.
BE::Ref<StoryrailSelectionHandler> GetSelectionHandler() {
    if (!Cached()) Cached() = StoryrailSelectionHandler::Instance();
    return Cached();
}
void AcquireSelectionHandler() {
    if (!Cached()) Cached() = StoryrailSelectionHandler::Instance();
}
void ReleaseSelectionHandler() { Cached().Reset(); }

bool StoryrailSelectionHandler::IsTrackItemSelected(const ItemPtr& item) const {
    const auto sequence = ActiveSequence();
    if (!sequence || !item) return false;
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    return IsSelectedIn(selection.get(), item);
}

// Decides for one cell against a selection the caller has already fetched. An empty cell is
// compared by identity with mEmptyItem, before the selection is looked at, so that answer needs no
// selection. For a cell with a real track item a null selection throws.
bool StoryrailSelectionHandler::IsSelectedIn(const BE::ITrackItemGroup* selection, const ItemPtr& item) const {
    if (!item) return false;
    const auto& trackItem = item->PeekTrackItem();
    if (trackItem && trackItem->GetType() == BE::kTrackItemType_Empty) return item == mEmptyItem;
    if (!trackItem) return false;
    if (!selection) throw qelcore::classref::NullInterfaceException();
    // Asked for every item of a row: a membership test, not a count of the selection.
    return selection->Contains(trackItem);
}

// Row scans fetch the sequence's selection once, not once an item.
template <class Visit>
void StoryrailSelectionHandler::ForSelectedOfKind(RowKind kind, Visit visit) const {
    // Visits the selected cells in row order until visit returns false. The picked empty cell
    // counts as selected too if it is in the row's list, so the questions built on this can be
    // true while the sequence's selection is empty.
    const auto sequence = ActiveSequence();
    if (!sequence) return;
    const auto model = Model();
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    // The row's own list, walked in place: copying a long row for each
    // status question cost more than the questions.
    const auto walk = [&](const auto& row) {
        // A row without a list has nothing to visit. The return inside the loop leaves only this
        // lambda, which is enough because just one row is walked.
        if (!row) return;
        for (const auto& cell : *row) {
            const ItemPtr item = cell;
            if (IsSelectedIn(selection.get(), item) && !visit(item)) return;
        }
    };
    if (kind == kRowVideo)
        walk(model->GetVideoItems());
    else if (kind == kRowTitle)
        walk(model->GetTitleItems());
    else if (kind == kRowAudio)
        walk(model->GetAudioItems());
}

ItemVector StoryrailSelectionHandler::GetSelectedItemsOfKind(RowKind kind) const {
    auto out = std::make_shared<std::vector<ItemPtr>>();
    ForSelectedOfKind(kind, [&](const ItemPtr& item) {
        out->push_back(item);
        return true;
    });
    return out;
}

bool StoryrailSelectionHandler::HasSelectedItemsOfKind(RowKind kind) const {
    bool found = false;
    // The assignment makes the visitor return false, so the walk ends at the first selected cell.
    ForSelectedOfKind(kind, [&](const ItemPtr&) { return !(found = true); });
    return found;
}

// Counts no further than atMost, for callers that only need to know whether there are enough. With
// atMost 2 and five selected cells, the first visit gives 1 < 2 and goes on, the second gives 2 <
// 2 and stops, and the answer is 2. Zero walks nothing.
std::size_t StoryrailSelectionHandler::CountSelectedItemsOfKind(RowKind kind, std::size_t atMost) const {
    std::size_t count = 0;
    if (atMost > 0) ForSelectedOfKind(kind, [&](const ItemPtr&) { return ++count < atMost; });
    return count;
}

// Transitions come from a list of their own beside the video row's items, so this walks that list
// directly instead of using ForSelectedOfKind.
bool StoryrailSelectionHandler::IsTransitionSelected() const {
    const auto sequence = ActiveSequence();
    const auto transitions = sequence ? Model()->GetTransitionItems(kRowVideo) : nullptr;
    if (!transitions) return false;
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    for (const auto& cell : *transitions) {
        const ItemPtr item = cell;
        if (item && item->PeekTrackItem() && IsSelectedIn(selection.get(), item)) return true;
    }
    return false;
}

// SelectTrackItem asks this before a Shift or Control click, which keeps such clicks from
// extending a selection across rows.
bool StoryrailSelectionHandler::HasSelectionOutsideKind(RowKind kind) const {
    for (const RowKind other : {kRowVideo, kRowTitle, kRowAudio})
        if (other != kind && HasSelectedItemsOfKind(other)) return true;
    return false;
}

bool StoryrailSelectionHandler::SelectionSpansSeveralKinds() const {
    int rows = 0;
    // Stops at the second row with a selected cell, as a third would not change the answer.
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio})
        if (HasSelectedItemsOfKind(kind) && ++rows == 2) return true;
    return false;
}

// Despite the name it returns no items: it tells whether a transition is among the selected cells
// of the video row.
bool StoryrailSelectionHandler::GetSelectedVideoItems() const {
    const auto selected = GetSelectedItemsOfKind(kRowVideo);
    for (const auto& item : *selected)
        if (item->PeekTrackItem() && item->PeekTrackItem()->GetType() == BE::kTrackItemType_Transition) return true;
    return false;
}

SelectionKind StoryrailSelectionHandler::GetSelectionKind() const {
    // The empty cell is tested first, because the row questions below would count it as an
    // ordinary selected cell of its row. Video and title rows together make up the picture side.
    if (mEmptyItem) return SelectionKind::kEmptyStretch;
    const bool picture = HasSelectedItemsOfKind(kRowVideo) || HasSelectedItemsOfKind(kRowTitle);
    const bool audio = HasSelectedItemsOfKind(kRowAudio);
    if (picture) return audio ? SelectionKind::kPictureAndAudio : SelectionKind::kPictureOnly;
    return audio ? SelectionKind::kAudioOnly : SelectionKind::kNothing;
}

qelmediatypes::TickTime StoryrailSelectionHandler::GetSelectionStartTime() const {
    // A picked empty cell is not in the sequence's selection, so its start must be read from the
    // cell itself. Without one, the group's start is used, or kTime_Invalid when there is no
    // sequence or group.
    if (mEmptyItem && mEmptyItem->PeekTrackItem()) return mEmptyItem->PeekTrackItem()->GetStart();
    const auto sequence = ActiveSequence();
    if (!sequence) return qelmediatypes::kTime_Invalid;
    const BE::Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    return group ? group->GetStart() : qelmediatypes::kTime_Invalid;
}

// Empties both places. The empty cell is forgotten even without an active sequence. No change is
// announced here: callers do that when their whole change is made.
void StoryrailSelectionHandler::ClearSelection() {
    mEmptyItem.reset();
    if (const auto sequence = ActiveSequence()) sequence->GetCurrentSelection()->Clear();
}

void StoryrailSelectionHandler::AddToSelection(ItemPtr item, Tuvex::KeyModifiers modKeys) {
    const auto sequence = ActiveSequence();
    if (!sequence || !item) return;
    // The backend's selection call takes the keys alone, one byte.
    const auto keys = static_cast<std::uint8_t>(modKeys & Tuvex::kKeyModKeysMask);
    AddToSelectionInBackend(sequence, item->PeekTrackItem(), &keys);
}

// Removes a cell along with what belongs to it: its group if it has one, otherwise its linked
// items, otherwise the item alone. Nothing happens if it is not selected.
void StoryrailSelectionHandler::RemoveFromSelectionInBackend(ItemPtr item, Tuvex::KeyModifiers modKeys) {
    const auto sequence = ActiveSequence();
    if (!sequence || !item) return;
    const auto selection = sequence->GetCurrentSelection();
    const auto group = SelectionGroup(sequence);
    const auto& trackItem = item->PeekTrackItem();
    if (!trackItem || !group->Contains(trackItem)) return;
    // Alt without Control takes out just this item and leaves its partners selected. Control with
    // Alt does not match, since both bits remain after the mask, and goes on to the group.
    // Transitions leave here as well, before ClipItemOf could throw for them.
    if ((modKeys & (Tuvex::kKeyModControl | Tuvex::kKeyModAlt)) == Tuvex::kKeyModAlt ||
        trackItem->GetType() == BE::kTrackItemType_Transition) {
        selection->Remove(trackItem);
        return;
    }
    const auto clip = ClipItemOf(trackItem);
    // The group is tried before the link. If the sequence returns no group for an item marked as
    // grouped, the code falls through to the link and then to the single item.
    if (clip->IsGrouped())
        if (const auto grouped = sequence->GetGroup(trackItem)) {
            selection->RemoveGroup(grouped);
            return;
        }
    if (clip->IsLinked())
        if (const auto linked = sequence->GetLinkGroup(trackItem, true)) {
            selection->RemoveGroup(linked);
            return;
        }
    selection->Remove(trackItem);
}

// Adds the clips of one track within a time range straight to the sequence's selection, without
// announcing it. A locked track is passed over. With itemsOnly, groups and links are ignored and
// only the clips found on this track go in.
void StoryrailSelectionHandler::SelectSingleTrackItems(const BE::Ref<BE::IClipTrack>& track,
                                                       qelmediatypes::TickTime start, qelmediatypes::TickTime end,
                                                       bool itemsOnly) {
    const BE::Ref<BE::ITrack> info{track};
    if (!info) throw qelcore::classref::NullInterfaceException();
    if (info->IsLocked()) return;
    const auto sequence = ActiveSequence();
    if (!sequence) throw qelcore::classref::NullInterfaceException();
    const auto selection = sequence->GetCurrentSelection();
    for (const auto& item : track->GetTrackItemsInRange(BE::kTrackItemType_Clip, start, end)) {
        if (!item || item->GetType() == BE::kTrackItemType_Empty) continue;
        if (itemsOnly) {
            selection->Add(item);
            continue;
        }
        const auto clip = ClipItemOf(item);
        if (clip->IsGrouped())
            if (const auto grouped = sequence->GetGroup(item)) {
                // SelectGroupSkippingLockedTracks gets the first chance to add the members. Only
                // when it returns false is the group added as a whole.
                if (!SelectGroupSkippingLockedTracks(grouped, sequence, selection)) selection->AddGroup(grouped);
                continue;
            }
        if (clip->IsLinked())
            if (const auto linked = sequence->GetLinkGroup(item, true)) {
                if (!SelectGroupSkippingLockedTracks(linked, sequence, selection)) selection->AddGroup(linked);
                continue;
            }
        selection->Add(item);
    }
}

void StoryrailSelectionHandler::SelectAll() {
    // Like every other change, nothing without an active sequence.
    const auto sequence = ActiveSequence();
    if (!sequence) return;
    // Clearing first also drops a picked empty cell, which would otherwise make GetSelectionKind
    // report an empty stretch despite the selected clips.
    ClearSelection();
    for (const auto& type : {BE::kMediaType_Video, BE::kMediaType_Audio})
        if (const auto group = sequence->GetTrackGroup(type))
            for (const auto& track : group->GetTracks())
                SelectSingleTrackItems(track, qelmediatypes::kTime_Zero, qelmediatypes::kTime_Max, false);
    // One notice for the whole selection, after the last track.
    NotifySelectionChanged(sequence);
}

// Picks the first clip in row order that starts at or after the time, not only one starting
// exactly there: with clips at 0, 5 and 10, time 4 picks the one at 5. If none qualifies, the
// selection stays as it was.
void StoryrailSelectionHandler::SelectVideoItemStartingAt(qelmediatypes::TickTime time) {
    const auto sequence = ActiveSequence();
    if (!sequence) return;
    // Asked right after an edit (a delete), before the sequence's change
    // notice rebuilt the cells: the old cells still hold the removed clips.
    const auto model = Model();
    model->UpdateCellsIfOutOfDate();
    if (const auto items = model->GetItemsOfKind(kRowVideo))
        for (const auto& item : *items) {
            const auto& trackItem = item ? item->PeekTrackItem() : BE::Ref<BE::ITrackItem>();
            if (!trackItem || trackItem->GetType() != BE::kTrackItemType_Clip || trackItem->GetStart() < time) continue;
            ClearSelection();
            AddToSelection(item, qelui::utility::GetCurrentModKeys());
            return;
        }
}

void StoryrailSelectionHandler::SelectTrackItem(ItemPtr item, Tuvex::KeyModifiers keys, PlayerOnPick onPick) {
    const auto sequence = ActiveSequence();
    if (!sequence) return;
    if (!item) {
        ClearSelection();
        NotifySelectionChanged(sequence);
        return;
    }
    const BE::TrackItemType type = TypeOf(item);
    // A transition is always selected alone: the modifier keys do not extend or toggle the
    // selection here.
    if (type == BE::kTrackItemType_Transition) {
        mEmptyItem.reset();
        ClearSelection();
        AddToSelection(item, keys);
        NotifySelectionChanged(sequence);
        return;
    }
    if (type == BE::kTrackItemType_Empty) {
        // ClearSelection resets mEmptyItem, so the new cell must be stored after it.
        ClearSelection();
        mEmptyItem = item;
        NotifySelectionChanged(sequence);
        return;
    }
    const RowKind kind = item->GetKind();
    // Shift fills the span between the outermost selected cells of the row. With A selected in the
    // row A B C D, a Shift click on D first adds D, then finds A in front and D at the back, and
    // adds B and C.
    if (keys & Tuvex::kKeyModShift) {
        if (HasSelectionOutsideKind(kind)) return;
        mEmptyItem.reset();
        if (!IsTrackItemSelected(item)) AddToSelection(item, keys);
        const auto selected = GetSelectedItemsOfKind(kind);
        if (selected->size() >= 2) {
            const ItemPtr first = selected->front();
            const ItemPtr last = selected->back();
            bool inRange = false;
            const auto row = Model()->GetItemsOfKind(kind);
            for (const auto& other : *row) {
                // Empty cells within the span are skipped, as only real track items can go into
                // the sequence's selection.
                if (TypeOf(other) == BE::kTrackItemType_Empty) continue;
                if (other == first) inRange = true;
                if (inRange && !IsTrackItemSelected(other)) AddToSelection(other, keys);
                if (other == last) break;
            }
        }
        NotifySelectionChanged(sequence);
        return;
    }
    if (keys & Tuvex::kKeyModControl) {
        if (HasSelectionOutsideKind(kind)) return;
        mEmptyItem.reset();
        // Control toggles the cell and leaves the rest of the row's selection alone, apart from
        // groups and links that go with it.
        if (IsTrackItemSelected(item))
            RemoveFromSelectionInBackend(item, keys);
        else
            AddToSelection(item, keys);
        NotifySelectionChanged(sequence);
        return;
    }
    // A plain click on a selected cell changes nothing, so a selection of several items survives
    // it.
    if (IsTrackItemSelected(item)) return;
    ClearSelection();
    AddToSelection(item, keys);
    if (kind != 2 && onPick == PlayerOnPick::kToItemStart)
        if (const auto player = Model()->ViewState().GetPlayer())
            player->SetPosition(item->PeekTrackItem()->GetStart());
    NotifySelectionChanged(sequence);
}

}  // namespace StoryrailBay
