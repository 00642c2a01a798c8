// The drop: media, music and clips inserted on the audio and video rows, each
// drop one undo step, and the selection and player afterwards.
#include <utility>

#include "ActiveModel.h"
#include "BackendSupport.h"
#include "DragData.h"
#include "DropSupport.h"
#include "DroppedClips.h"
#include "Dravo/AutoFix.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Project.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "TrackLocks.h"
#include "Tesk/Import.h"
#include "Tesk/ImportRefusals.h"
#include "Tesk/Player.h"
#include "Tesk/ToolUsage.h"
#include "BE/MediaFactory.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/MainThread.h"

namespace StoryrailBay {

using internal::Localize;

namespace {

using internal::MasterClipList;
using internal::OffersAny;
using BE::Ref;

using internal::AddMissingClipsToProject;
using internal::Model;
using internal::MovePlayerTo;
using internal::NewSourceFactory;
using internal::VideoGroupRate;

void AddIfAny(const Ref<BE::ICompoundAction>& compound, const Ref<BE::IAction>& action) {
    // An empty action is left out, so a step that produced nothing does not stop the rest of the
    // compound.
    if (action) compound->AddAction(action);
}

}  // namespace

// Runs the drop and ends the gesture. The record stays valid through HandleDrop and the final
// announcement, because the guard clears it only on leaving the function. Cancelled drags, drops
// handled elsewhere and the title row change nothing in the sequence, but they end the gesture
// too.
StoryrailMouseEventResult StoryrailMouseEventHandler::OnDrop(const StoryrailDropTarget& target,
                                                             const Tuvex::DataObject& data) {
    StoryrailMouseEventResult result;
    const std::int32_t action = mRecord.dragAction;
    // The gesture ends however the drop goes, exceptions included.
    struct EndGesture {
        StoryrailMouseEventHandler& handler;
        ~EndGesture() {
            handler.mDragActive = false;
            handler.mRecord = {};
        }
    } end{*this};
    const bool handle = !target.handledElsewhere && !mCancelled && mRecord.button == 0 && internal::IsActiveDragAction(action) &&
                        target.rowKind != kRowTitle;
    if (!handle) return result;
    // Names left from an earlier drop must not be reported with this one.
    mRefusedFiles.clear();
    try {
        HandleDrop(target, data);
    } catch (const qelcore::classref::NullInterfaceException&) {
        // What the drop needed was missing: it made no edit.
    }
    // Dropped files that did not import are told as Add Media tells them,
    // once the drop is over: after its own boxes, with what did import in
    // the movie under the box.
    if (!mRefusedFiles.empty())
        qelcore::threads::AsyncCallFromMainThread(
            [refused = std::exchange(mRefusedFiles, {})] { Tesk::ShowImportRefusals(refused); });
    // Sent whether or not the drop inserted anything, but not for an effect dragged in from
    // outside.
    if (action != kDragActionOutsideEffect) AnnounceMoveEdit(2, false, 0);
    return result;
}

// Both row methods rely on the active sequence checked here. Rows other than audio and video are
// ignored.
void StoryrailMouseEventHandler::HandleDrop(const StoryrailDropTarget& target, const Tuvex::DataObject& data) {
    if (internal::IsForeignPointerDrag(data)) return;
    if (!Model()->GetActiveSequence()) return;
    if (target.rowKind == kRowAudio)
        DropOnAudioRow(target, data);
    // The clip-list item of a music drag holds no list of clips: music goes
    // on the audio row only.
    else if (target.rowKind == kRowVideo && !internal::IsScoreDrag(data))
        DropOnVideoRow(target, data);
}

// Tries music or a score first, then clips moved within the sequence, and only then new media. New
// media is turned into clips, reduced to its sound and inserted at the target.
void StoryrailMouseEventHandler::DropOnAudioRow(const StoryrailDropTarget& target, const Tuvex::DataObject& data) {
    if (DropMusicOrScore(target, data)) return;
    if (!OffersAny(data, internal::kAudioRowMediaDataTypes)) {
        if (data.IsDataAvailable(Tuvex::kDataTypeName_TrackItemSelection)) MoveAudioItems(target, data);
        return;
    }
    const auto model = Model();
    const auto sequence = model->GetActiveSequence();
    const auto rowTrack = model->GetBackgroundTrack(kRowAudio);
    // The track serves only as a check that the row exists; the insertion takes the target
    // instead.
    if (!rowTrack) return;
    // Created before the clips because DroppedClips receives it for the import actions. Whether it
    // is still empty afterwards tells if the drop brought imports that belong to the insertion's
    // undo step.
    const auto imports = internal::CreateCompound();
    const internal::DroppedClips dropped(data, kRowAudio, imports);
    // Stored before the early return, so files that failed are still reported when no clip came in
    // at all.
    mRefusedFiles = dropped.Refused();
    const auto& clips = dropped.Clips();
    if (clips.empty()) return;
    // Imported catalogue assets come into the bin with the insertion's step.
    if (imports->IsEmpty()) AddMissingClipsToProject(clips);
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(clips, VideoGroupRate(sequence),
                                                                          NewSourceFactory(), false, true, sequence, false);
    if (!internal::KeepSoundOnly(selection)) return;
    const Ref<BE::ITrackItemGroup> group{selection};
    // The selection is touched only after an insertion that succeeded.
    if (InsertOnAudioRow(target, selection, imports)) {
        if (dropped.FromCatalogueAssets())
            ClearSelectionAfterAssetDrop(selection);
        else
            SelectDroppedItems(data, selection);
    }
    if (group->GetItemCount() == 1) MovePlayerTo(group->GetStart());
}

// Without media, the drop is an effect or a move of clips. With media, the clips that have a
// picture are inserted, either around a transition already on the edit or through the ordinary
// AddItems.
void StoryrailMouseEventHandler::DropOnVideoRow(const StoryrailDropTarget& target, const Tuvex::DataObject& data) {
    if (!OffersAny(data, internal::kVideoRowMediaDataTypes)) {
        // The move is tried only when no effect was applied, so one drop never does both.
        if (!ApplyDroppedEffect(target, data) && data.IsDataAvailable(Tuvex::kDataTypeName_TrackItemSelection))
            MoveVideoItems(target);
        return;
    }
    const auto model = Model();
    const auto sequence = model->GetActiveSequence();
    const auto rowTrack = model->GetBackgroundTrack(kRowVideo);
    if (!rowTrack) return;
    const auto imports = internal::CreateCompound();
    const internal::DroppedClips dropped(data, kRowVideo, imports);
    // Kept ahead of the empty check, so OnDrop can report the refusals even if nothing is
    // inserted.
    mRefusedFiles = dropped.Refused();
    const auto& clips = dropped.Clips();
    if (clips.empty()) return;

    // Audio-only clips have no place on the picture row: named, then left out.
    MasterClipList accepted;
    std::vector<qelcore::utility::PlatformString> refused;
    for (const auto& clip : clips) {
        // A clip with both picture and sound is accepted. Of two films and one sound file, the
        // films go in and the sound file is listed in the dialog.
        if (clip->HasMediaType(BE::kMediaType_Video))
            accepted.push_back(clip);
        else
            refused.push_back(Dravo::ProjectItemHelpers::GetFilePath(clip));
    }
    if (!refused.empty()) {
        auto title = Localize(
            "$$$/Handlers/StoryrailBay/MouseEventHandler/UnsupportedMediaAddedOnVideoTrackDialogTitle="
            "Unsupported file format for the track");
        auto message = Localize(
            "$$$/Handlers/StoryrailBay/MouseEventHandler/UnsupportedMediaAddedOnVideoTrackDialogError="
            "You cannot place audio-only items on this track. Please place them on the Narration or Music track.");
        // The dialog runs before the insertion and empties the strings and the list, which are not
        // used again.
        ShowUnsupportedMediaDialog(title, message, refused);
    }
    if (accepted.empty()) return;

    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(accepted, VideoGroupRate(sequence),
                                                                          NewSourceFactory(), true, true, sequence, false);
    const Ref<BE::ITrackItemGroup> group{selection};
    if (!selection || !group || group->GetItemCount() == 0) return;
    qelmediatypes::TickTime time = qelmediatypes::kTime_Zero;
    // Called for the time it writes; the rect it returns is not needed here.
    model->GetInsertionMarkerRect(AdjustDropPoint({target.x, target.y}), time, false, false, false);
    // Asked once, before anything is inserted, and used by whichever branch follows.
    const bool autoFix = Tesk::AutoFixUtils::IsAutoFixRequired(sequence, selection);
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor) return;

    // An insertion at an edit that carries a transition needs the longer route; any other goes
    // through AddItems below.
    if (const auto transition = StoryrailBackend::FindTransitionAtEdit(rowTrack, time, false)) {
        // The transition comes off the edit for the insertion and goes back on
        // at the insertion time, all one step.
        const internal::TrackLock background(internal::TrackLock::kBackground);
        const auto compound = internal::CreateCompound();
        // Imported catalogue assets come into the bin in the same step.
        if (!imports->IsEmpty()) compound->AddAction(Ref<BE::IAction>{imports});
        // Holds the transition alone, so the removal leaves the clips beside it in place.
        const auto removed = BE::TrackItemSelectionFactory::CreateSelection();
        removed->Add(transition);
        AddIfAny(compound, editor->CreateRemoveItemsAction(removed, false, BE::kMediaType_Video, false));
        AddIfAny(compound, editor->CreateInsertItemsAction(selection, time, 0, 0, true, true, false,
                                                           BE::kMediaType_Video, false));
        if (autoFix) AddIfAny(compound, Dravo::AutoFix::CreateActionToApplyAutoFix(sequence, selection));
        // Called directly on the selection while the compound is still being built, so the filters
        // are not a separate action in it.
        Dravo::SequenceActions::AddIntrinsicFilters(sequence, selection);
        AddIfAny(compound, editor->CreateAddTransitionAction(transition, time, false, BE::kMediaType_Video, true));
        // Nothing added to the compound reaches the sequence before this call, which runs it under
        // one name.
        Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                             Dravo::SequenceActions::kAction_AddItems,
                             Localize("$$$/Dravo/DravoInsertActionName=Insert"));
    } else {
        bool overwriteCheck = true;
        // Any answer but kAddItems_OK skips the insertion.
        if (editor->CanAddItems(selection, time, 0, 0, BE::kMediaType_Any, &overwriteCheck) == BE::kAddItems_OK) {
            // With no imports the background lock is taken here for the call. With imports, their
            // compound is handed to AddItems so that it joins the insertion, and no lock is taken
            // in this branch.
            if (imports->IsEmpty()) {
                const internal::TrackLock background(internal::TrackLock::kBackground);
                Dravo::SequenceActions::AddItems(sequence, selection, time, 0, 0, true, true, false, true, autoFix, {},
                                                 false, false, {}, false, false);
            } else {
                Dravo::SequenceActions::AddItems(sequence, selection, time, 0, 0, true, true, false, true, autoFix, {},
                                                 false, false, imports, false, false);
            }
        }
    }
    // Catalogue assets leave the selection empty; other drops end up selected.
    if (dropped.FromCatalogueAssets())
        ClearSelectionAfterAssetDrop(selection);
    else
        SelectDroppedItems(data, selection);
    dropped.AfterVideoRowInsertion();
    // Only the accepted clips are passed on, so the audio-only ones refused above are not added to
    // the project here.
    AddMissingClipsToProject(accepted);
}

// Replaces the selection with the dropped items. The old one is cleared first, because the items
// are added to the sequence's current selection one by one, and the change is announced once at
// the end.
void StoryrailMouseEventHandler::SelectDroppedItems(const Tuvex::DataObject& data,
                                                    const Ref<BE::ITrackItemSelection>& dropped) const {
    const auto handler = GetSelectionHandler();
    if (handler) handler->ClearSelection();
    const auto sequence = Model()->GetActiveSequence();
    const Ref<BE::ITrackItemGroup> items{dropped};
    if (!sequence || !items) return;
    const auto current = sequence->GetCurrentSelection();
    if (!current) return;
    auto all = items->GetAllItems();
    // Only the first item of a title template is selected. The list is a copy, so the group keeps
    // its full count, and a template of two items does not move the player below.
    if (OffersAny(data, internal::kTitleTemplateDataTypes) && all.size() > 1) all.resize(1);
    for (const auto& item : all)
        if (item) current->Add(item);
    StoryrailBackend::NotifySelectionChanged(sequence);
    // The player follows a single dropped item; several leave it where it was.
    if (items->GetItemCount() == 1) MovePlayerTo(items->GetStart());
}

// Leaves nothing selected, yet still announces the change. Unlike SelectDroppedItems, it moves the
// player to the start of the group however many items were dropped, as long as there is at least
// one.
void StoryrailMouseEventHandler::ClearSelectionAfterAssetDrop(const Ref<BE::ITrackItemSelection>& dropped) const {
    if (const auto handler = GetSelectionHandler()) handler->ClearSelection();
    const auto sequence = Model()->GetActiveSequence();
    if (!sequence) return;
    StoryrailBackend::NotifySelectionChanged(sequence);
    const Ref<BE::ITrackItemGroup> items{dropped};
    if (items && items->GetItemCount() > 0) MovePlayerTo(items->GetStart());
}

// The editing layer's audio tracks carry no channel layout of their own, so
// the dropped sound never needs mapping onto one.
bool StoryrailMouseEventHandler::NeedsAudioChannelMapping(const Ref<BE::IClipTrack>&, const MasterClipList&) const {
    return false;
}

}  // namespace StoryrailBay
