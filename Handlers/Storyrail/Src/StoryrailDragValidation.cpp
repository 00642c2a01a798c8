// Whether what is dragged over a row may be dropped there, and where the
// insertion marker goes.
#include "ActiveModel.h"
#include "BackendSupport.h"
#include "DragData.h"
#include "Dravo/EffectActions.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDragPayload.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"

namespace StoryrailBay {

namespace {

using internal::OffersAny;

using internal::Model;

// The first track of the group of that media type; empty for any other type.
BE::Ref<BE::IClipTrack> FirstTrackFor(const BE::Ref<BE::ISequence>& sequence, const BE::MediaType& type) {
    if (!sequence || (type != BE::kMediaType_Video && type != BE::kMediaType_Audio)) return {};
    return internal::TrackOf(sequence, type, 0);
}

// Whether the sequence's selection is sound only: no video item, one audio item at least.
bool SelectionIsAudioOnly(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return false;
    const BE::Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    if (!group) return false;
    // A clip selected together with its sound fails this test: one video and one audio item give
    // false, two audio items alone give true, and an empty selection gives false.
    return group->GetItems(BE::kMediaType_Video).empty() && !group->GetItems(BE::kMediaType_Audio).empty();
}

}  // namespace

// The info is filled for this one broadcast and destroyed right after it, so it must not be kept
// beyond this call.
void StoryrailMouseEventHandler::AnnounceMoveEditOver(const BE::MediaType& startRowType, std::int64_t value) const {
    const auto sequence = Model()->GetActiveSequence();
    StoryrailEditOccurringInfo info;
    StoryrailBackend::FillEditOccurringInfo(sequence, 1, startRowType, value, nullptr, info);
    StoryrailBackend::BroadcastMoveEditOccurring(sequence, info, true, false);
    DestroyEditOccurringInfo(info);
}

// Answers 1 when the drop is allowed and 0 when it is not, with the marker in result.rect. Outside
// an active drag the default result goes back and nothing is announced. The time found by the
// validation is not passed on.
StoryrailMouseEventResult StoryrailMouseEventHandler::OnDragOver(const StoryrailDragOverPoint& point,
                                                                 const Tuvex::DataObject& data,
                                                                 Tuvex::KeyModifiers keys) {
    StoryrailMouseEventResult result;
    if (!mDragActive || !internal::IsActiveDragAction(mRecord.dragAction)) return result;
    qelmediatypes::TickTime time;
    result.resultCode = ValidateDragOver(point, data, keys, result.rect, time) ? 1 : 0;
    if (mRecord.dragAction != kDragActionOutsideEffect) {
        // The type comes from the row where the drag began, with titles counted as video, while
        // the row under the pointer goes along as the value. The announcement is made even when
        // the drop was refused.
        const BE::MediaType type = mRecord.rowKind == kRowVideo || mRecord.rowKind == kRowTitle ? BE::kMediaType_Video
                                   : mRecord.rowKind == kRowAudio                               ? BE::kMediaType_Audio
                                                                                                : BE::kMediaType_Any;
        AnnounceMoveEditOver(type, point.rowKind);
    }
    return result;
}

// The tests run in a fixed order: media, transition, filter presets, filters, then items moved
// within the sequence. The first kind of data found decides, except that a moved item is looked at
// last. marker and time are written only when the answer is true.
bool StoryrailMouseEventHandler::ValidateDragOver(const StoryrailDragOverPoint& point, const Tuvex::DataObject& data,
                                                  Tuvex::KeyModifiers, Rect& marker,
                                                  qelmediatypes::TickTime& time) const {
    // Music goes on the audio row only: the clip-list item of a music drag
    // holds the panel's record, which the video row's drop cannot take.
    if (internal::IsForeignPointerDrag(data) || (internal::IsScoreDrag(data) && point.rowKind != kRowAudio))
        return false;
    const auto model = Model();
    const Point raw(point.x, point.y);
    // The adjusted point places the marker that is shown; the raw one finds the clip that lies
    // under the pointer.
    const Point adjusted = AdjustDropPoint(raw);
    const bool itemDrag = data.IsDataAvailable(Tuvex::kDataTypeName_TrackItemSelection);
    switch (point.rowKind) {
        case kRowAudio: {
                if (!OffersAny(data, internal::kAudioRowMediaDataTypes) &&
                !(itemDrag && SelectionIsAudioOnly(model->GetActiveSequence())))
                return false;
            qelmediatypes::TickTime t = qelmediatypes::kTime_Zero;
            Rect r;
            // Sound goes to an edit: this call gives both the marker rect and the time of the
            // nearest one.
            model->FindNearestEdit(r, adjusted, t, kRowAudio, itemDrag, false);
            marker = r;
            time = t;
            return true;
        }
        case kRowVideo: break;
        // Drops on the title row are not handled, so none is offered there.
        default: return false;
    }

    qelmediatypes::TickTime t = qelmediatypes::kTime_Zero;
    if (OffersAny(data, internal::kVideoRowMediaDataTypes)) {
        marker = model->GetInsertionMarkerRect(adjusted, t, false, false,
                                               OffersAny(data, internal::kTitleTemplateDataTypes));
        time = t;
        return true;
    }
    if (data.IsDataAvailable(Tuvex::kDataTypeName_Transition)) {
        const auto videoItems = model->GetVideoItems();
        // A transition joins two clips, so a row with fewer than two video items has no place for
        // it.
        if (!videoItems || videoItems->size() < 2) return false;
        const auto* module = internal::ReadPointer<BE::Ref<Varn::ITransitionModule>>(data, Tuvex::kDataTypeName_Transition);
        // Both the pointer to the reference and the reference itself may be empty. Audio
        // transitions are refused on this row.
        if (!module || !*module || (*module)->GetMediaType() == BE::kMediaType_Audio) return false;
        marker = model->GetInsertionMarkerRect(adjusted, t, true, false, false);
        time = t;
        return true;
    }
    const auto sequence = model->GetActiveSequence();
    // Shared by presets and filters. The query asks about the first track of the effect's media
    // type, so any type but video or audio is refused for want of a track. Only kAppend_OK fills
    // the marker and time, which then come from the adjusted point.
    const auto fitsAt = [&](const BE::MediaType& type, const auto& query) {
        const auto track = FirstTrackFor(sequence, type);
        if (!track) return false;
        const Rect under = model->GetInsertionMarkerRect(raw, t, false, true, false);
        // Takes the time at the middle of the rect under the pointer: a rect at 100 and 40 wide is
        // asked about at 120. This replaces the time the marker call had put in t.
        model->PixelToTime(t, under.x + under.width / 2);
        if (query(track, t) != Dravo::SequenceActions::kAppend_OK) return false;
        marker = model->GetInsertionMarkerRect(adjusted, t, false, true, false);
        time = t;
        return true;
    };
    // The first type on offer settles the answer, and only the first preset of its list is tested.
    // An empty list or an empty first entry refuses the drop.
    for (const auto type : {Tuvex::kDataTypeName_FilterPresetVector, Tuvex::kDataTypeName_MovieLooksFilterPreset}) {
        if (!data.IsDataAvailable(type)) continue;
        const auto* presets = internal::ReadPointer<internal::FilterPresetList>(data, type);
        if (!presets || presets->empty() || !presets->front()) return false;
        const auto& preset = presets->front();
        return fitsAt(preset->GetMediaType(), [&](const BE::Ref<BE::IClipTrack>& track, qelmediatypes::TickTime at) {
            return Dravo::SequenceActions::QueryAppendTrackItemFilterPreset(sequence, track, preset, at);
        });
    }
    if (data.IsDataAvailable(Tuvex::kDataTypeName_FilterVector)) {
        const auto* modules = internal::ReadPointer<internal::FilterModuleList>(data, Tuvex::kDataTypeName_FilterVector);
        // As with presets, the first filter stands for the whole list.
        if (!modules || modules->empty() || !modules->front()) return false;
        const auto& module = modules->front();
        return fitsAt(module->GetMediaType(), [&](const BE::Ref<BE::IClipTrack>& track, qelmediatypes::TickTime at) {
            return Dravo::SequenceActions::QueryAppendTrackItemFilter(sequence, track, module, at);
        });
    }
    // Items already in the sequence may move here from the video or title row, but not when the
    // drag began on another row.
    if (itemDrag && (mRecord.rowKind == kRowVideo || mRecord.rowKind == kRowTitle)) {
        marker = model->GetInsertionMarkerRect(adjusted, t, false, false, false);
        time = t;
        return true;
    }
    return false;
}

}  // namespace StoryrailBay
