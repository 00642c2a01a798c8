// Items of the storyboard dragged back onto it are moved, not copied: on the
// audio row the dragged sound moves to the drop point, on the video row the
// selection moves with the transitions that touched it, one undo step each.
#include "ActiveModel.h"
#include "BackendSupport.h"
#include "DragData.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDragPayload.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "Tesk/Player.h"
#include "TrackLocks.h"

namespace StoryrailBay {

using internal::Localize;

namespace {

using BE::Ref;
using qelmediatypes::TickTime;

constexpr char kMoveUndoText[] = "$$$/Dravo/DravoRippleMoveInsertActionPrefix=Extract & Insert Selection";

using internal::Model;

bool IsOnTrack(const Ref<BE::ITrackItem>& item, const Ref<BE::IClipTrack>& track) {
    const Ref<BE::ITrack> info{track};
    return item && info && item->GetMediaType() == info->GetMediaType() && item->GetTrackIndex() == info->GetIndex();
}

std::int32_t IndexOfTrack(const Ref<BE::IClipTrack>& track) {
    const Ref<BE::ITrack> info{track};
    return info ? info->GetIndex() : 0;
}

bool IsLinkedClip(const Ref<BE::ITrackItem>& item) {
    const Ref<BE::IClipTrackItem> clip{item};
    return clip && clip->IsLinked();
}

bool IsClipItem(const Ref<BE::ITrackItem>& item) { return item && item->GetType() == BE::kTrackItemType_Clip; }

void MovePlayerToSelectionStart() {
    const auto selection = GetSelectionHandler();
    const auto player = Model()->GetPlayer();
    if (selection && player) player->SetPosition(selection->GetSelectionStartTime());
}

void Execute(const Ref<BE::ISequence>& sequence, const Ref<BE::ICompoundAction>& compound) {
    Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                         Dravo::SequenceActions::kAction_MoveItems, Localize(kMoveUndoText));
}

// After a move only the row's items stay selected; a linked clip stays with
// its partner on the row, and a linked group with none there goes whole.
void TrimSelectionToRow(const Ref<BE::ISequence>& sequence, const Ref<BE::IClipTrack>& row) {
    const auto selection = sequence->GetCurrentSelection();
    const Ref<BE::ITrackItemGroup> group{selection};
    if (!selection || !group) return;
    for (const auto& item : group->GetAllItems()) {
        if (!item || IsOnTrack(item, row) || !group->Contains(item)) continue;
        if (!IsLinkedClip(item)) {
            selection->Remove(item);
            continue;
        }
        const auto linked = sequence->GetLinkGroup(item, true);
        bool partnerOnRow = false;
        if (const Ref<BE::ITrack> info{row}; linked && info)
            for (const auto& other : linked->GetItems(info->GetMediaType())) partnerOnRow |= IsOnTrack(other, row);
        if (partnerOnRow) continue;
        if (linked)
            selection->RemoveGroup(linked);
        else
            selection->Remove(item);
    }
}

}  // namespace

void StoryrailMouseEventHandler::MoveAudioItems(const StoryrailDropTarget& target, const Tuvex::DataObject& data) {
    const auto model = Model();
    const auto sequence = model->GetActiveSequence();
    const auto* payload = internal::ReadPointer<const StoryrailDragPayload>(data, Tuvex::kDataTypeName_TrackItemSelection);
    // Only this sequence's own items move.
    if (!payload || !sequence || Ref<BE::ISequence>{payload->sequence}.get() != sequence.get()) return;
    const Ref<BE::ITrackItemSelection> moved{payload->selection};
    const Ref<BE::ITrackItemGroup> group{payload->selection};
    const auto row = model->GetBackgroundTrack(kRowAudio);
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!moved || !group || !row || !editor) return;
    const auto audio = group->GetItems(BE::kMediaType_Audio);
    if (audio.empty() || !group->GetItems(BE::kMediaType_Video).empty() || !audio.front()) return;

    const std::int32_t trackShift = IndexOfTrack(row) - audio.front()->GetTrackIndex();
    const auto compound = internal::CreateCompound();
    TickTime time = qelmediatypes::kTime_Zero;
    Rect marker;
    model->FindNearestEdit(marker, AdjustDropPoint({target.x, target.y}), time, kRowAudio, true, false);
    const TickTime shift = time - group->GetStart();
    if (const auto action = editor->CreateMoveAction(moved, shift, trackShift, trackShift, true, true, false, true,
                                                     BE::kMediaType_Video))
        compound->AddAction(action);
    Execute(sequence, compound);
    MovePlayerToSelectionStart();
}

void StoryrailMouseEventHandler::MoveVideoItems(const StoryrailDropTarget& target) {
    const auto model = Model();
    const auto sequence = model->GetActiveSequence();
    const auto row = model->GetBackgroundTrack(kRowVideo);
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!sequence || !row || !editor) return;
    const auto selection = sequence->GetCurrentSelection();
    const Ref<BE::ITrackItemGroup> group{selection};
    if (!selection || !group) return;
    const auto items = group->GetAllItems();
    if (items.empty() || !items.front()) return;

    TickTime time = qelmediatypes::kTime_Zero;
    model->GetInsertionMarkerRect(AdjustDropPoint({target.x, target.y}), time, false, false, false);

    // A plain item drag moves on its own; otherwise the narration and
    // background tracks stay put unless the move takes items from them.
    const bool itemDrag = mRecord.dragAction == kDragActionItem;
    const auto narration = Dravo::SequenceActions::GetNarrationTrack(sequence);
    const auto background = Dravo::SequenceActions::GetBackgroundTrack(sequence);
    bool movesLockable = false;
    for (const auto& item : items) movesLockable |= IsOnTrack(item, narration) || IsOnTrack(item, background);
    const bool lock = !itemDrag && !movesLockable;
    const internal::TrackLock narrationLock(internal::TrackLock::kNarration, lock);
    const internal::TrackLock backgroundLock(internal::TrackLock::kBackground, lock);

    const std::int32_t source = items.front()->GetTrackIndex();
    const std::int32_t destination = IndexOfTrack(row);
    const TickTime movedStart = group->GetStart();
    const TickTime movedEnd = group->GetEnd();
    const TickTime shift = time - movedStart;
    Glimmet::GlimmetDataGroup usage("Rearranging", true);
    usage.SetDataValue("TrackChanged", destination != source ? "true" : "false");

    std::vector<Ref<BE::ITrackItem>> block;
    for (const auto& item : group->GetItems(BE::kMediaType_Video))
        if (item && item->GetTrackIndex() == source) block.push_back(item);
    if (block.empty()) return;
    const TickTime oldStart = block.front()->GetStart();
    const TickTime oldEnd = block.back()->GetEnd();
    const bool moves = destination != source || (shift != qelmediatypes::kTime_Zero && time != oldStart && time != oldEnd);
    if (!moves) return;

    const auto atOldStart = StoryrailBackend::FindTransitionAtEdit(row, oldStart, false);
    const auto atOldEnd = StoryrailBackend::FindTransitionAtEdit(row, oldEnd, false);
    const auto atMoveTime = StoryrailBackend::FindTransitionAtEdit(row, time, false);
    const TickTime beforeTime = oldStart > qelmediatypes::kTime_Zero
                                    ? oldStart.AddFrames(-1, sequence->GetVideoFrameRate())
                                    : oldStart;
    const bool clipBefore = IsClipItem(row->GetTrackItem(BE::kTrackItemType_Clip, beforeTime));
    const bool clipAfter = IsClipItem(row->GetTrackItem(BE::kTrackItemType_Clip, oldEnd));

    const auto compound = internal::CreateCompound();
    const auto removed = BE::TrackItemSelectionFactory::CreateSelection();
    for (const auto& transition : {atOldStart, atOldEnd, atMoveTime})
        if (transition) removed->Add(transition);
    for (const auto& transition : {atOldStart, atOldEnd})
        if (transition && group->Contains(transition)) selection->Remove(transition);
    if (!removed->IsEmpty())
        if (const auto action = editor->CreateRemoveItemsAction(removed, false, BE::kMediaType_Video, false))
            compound->AddAction(action);
    if (const auto action = editor->CreateMoveAction(selection, shift, destination - source, destination - source, true,
                                                     true, true, itemDrag, BE::kMediaType_Video))
        compound->AddAction(action);

    const auto addTransition = [&](const Ref<BE::ITrackItem>& transition, TickTime at) {
        if (const auto action = editor->CreateAddTransitionAction(transition, at, false, BE::kMediaType_Video, false))
            compound->AddAction(action);
    };
    // Each transition keeps its place relative to the moved block: the one at
    // its old start goes to the edit that closes behind it, the one at its
    // old end to its new end, the one where it lands to its new start. A
    // block moved to the movie's end has no edit at its new end, so the
    // transition that was there is left out (the sequence refuses a centred
    // transition with no clip after it), as deleting the clip after it would;
    // the move is one undo step, so nothing is lost past an undo.
    if (shift > qelmediatypes::kTime_Zero) {
        if (atOldStart && ((clipBefore && oldStart > qelmediatypes::kTime_Zero) || clipAfter))
            addTransition(atOldStart, oldStart);
        if (atOldEnd) addTransition(atOldEnd, time + (oldStart - movedStart));
        if (atMoveTime) addTransition(atMoveTime, oldStart + (time - oldEnd));
    } else {
        if (atOldStart && (clipBefore || clipAfter)) addTransition(atOldStart, movedEnd + (oldStart - movedStart));
        if (atOldEnd) addTransition(atOldEnd, time + (oldEnd - movedStart));
        if (atMoveTime && (time > qelmediatypes::kTime_Zero || movedStart == oldStart)) addTransition(atMoveTime, time);
    }
    Execute(sequence, compound);
    TrimSelectionToRow(sequence, row);
    MovePlayerToSelectionStart();
}

}  // namespace StoryrailBay
