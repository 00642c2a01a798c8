#include "TimelineBay/TimelineEdits.h"

#include "Dravo/Messages.h"
#include "Dravo/SelectionNotify.h"
#include "Dravo/SequenceActions.h"
#include "TimelineBay/TimelineLayout.h"
#include "qelcore/messaging/Messaging.h"

namespace TimelineBay {

namespace {
using qelmediatypes::TickTime;

void AnnounceSelection(const BE::Ref<BE::ISequence>& sequence) {
    // With auto-notify on, the selection's observer has said it already.
    if (Dravo::SequenceUtils::IsSelectionAutoNotifyOn()) return;
    const BE::Ref<BE::INotification> station{sequence};
    if (station)
        qelcore::messaging::BroadcastMessage(station->GetStationID(), Dravo::SequenceClipSelectionChangedMessage(sequence));
}

// The item with the clips linked to it.
void AddLinked(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection,
               const BE::Ref<BE::ITrackItem>& item, bool remove) {
    const auto group = item->GetType() == BE::kTrackItemType_Clip ? sequence->GetLinkGroup(item, true)
                                                                   : BE::Ref<BE::ITrackItemGroup>();
    if (group && remove) selection->RemoveGroup(group);
    else if (group) selection->AddGroup(group);
    else if (remove) selection->Remove(item);
    else selection->Add(item);
}
}  // namespace

void ClickSelect(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item, Tuvex::KeyModifiers mods) {
    if (!sequence) return;
    const auto selection = sequence->GetCurrentSelection();
    if (!selection) return;
    const bool toggle = (mods & Tuvex::kKeyModControl) != 0;
    const bool extend = (mods & Tuvex::kKeyModShift) != 0;
    if (!item) {
        if (toggle || extend || selection->IsEmpty()) return;
        selection->Clear();
    } else if (toggle) {
        AddLinked(sequence, selection, item, IsSelected(selection, item));
    } else if (extend) {
        AddLinked(sequence, selection, item, false);
    } else {
        selection->Clear();
        AddLinked(sequence, selection, item, false);
    }
    AnnounceSelection(sequence);
}

bool DeleteSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    if (!selection || selection->IsEmpty()) return false;
    return Dravo::SequenceActions::RemoveItems(sequence, selection, true);
}

bool MoveSelection(const BE::Ref<BE::ISequence>& sequence, TickTime timeShift, bool video, std::int32_t trackShift) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    if (!selection || selection->IsEmpty()) return false;
    const auto rate = sequence->GetVideoFrameRate();
    if (rate.GetTicksPerFrame() > 0) {
        // Whole frames, rounded to the nearest.
        const std::int64_t frame = rate.GetTicksPerFrame();
        const std::int64_t ticks = timeShift.GetTicks();
        const std::int64_t frames = (ticks >= 0 ? ticks + frame / 2 : ticks - frame / 2) / frame;
        timeShift = TickTime(frames * frame);
    }
    if (timeShift == qelmediatypes::kTime_Zero && trackShift == 0) return false;
    const std::int32_t result = Dravo::SequenceActions::MoveItems(sequence, sequence, selection, timeShift,
                                                                  video ? trackShift : 0, video ? 0 : trackShift, false,
                                                                  false, false, false, false, false, false, {});
    return result == 0;
}

}  // namespace TimelineBay
