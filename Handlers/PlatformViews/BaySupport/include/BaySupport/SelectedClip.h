#pragma once
// The selected video clip a clip tool opens on, and a selection of an item
// with the items linked to it, as the sequence editor's actions take them.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Dravo/Messages.h"
#include "Dravo/SelectionNotify.h"
#include "qelcore/messaging/Messaging.h"

namespace BaySupport {

// The first video clip of the sequence's selection (null when it holds none).
inline BE::Ref<BE::ITrackItem> SelectedVideoClip(const BE::Ref<BE::ISequence>& sequence) {
    const auto selection = sequence ? sequence->GetCurrentSelection() : BE::Ref<BE::ITrackItemSelection>();
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    if (!group) return {};
    for (const auto& item : group->GetAllItems())
        if (item && item->GetType() == BE::kTrackItemType_Clip && item->GetMediaType() == BE::kMediaType_Video)
            return item;
    return {};
}

// The one video clip of the sequence's selection (null when it holds none
// or several).
inline BE::Ref<BE::ITrackItem> OnlySelectedVideoClip(const BE::Ref<BE::ISequence>& sequence) {
    const auto selection = sequence ? sequence->GetCurrentSelection() : BE::Ref<BE::ITrackItemSelection>();
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    if (!group) return {};
    BE::Ref<BE::ITrackItem> found;
    for (const auto& item : group->GetAllItems()) {
        if (!item || item->GetType() != BE::kTrackItemType_Clip || item->GetMediaType() != BE::kMediaType_Video)
            continue;
        if (found) return {};
        found = item;
    }
    return found;
}

// The item with its link group (or alone when it has none).
inline BE::Ref<BE::ITrackItemSelection> WithLinked(const BE::Ref<BE::ISequence>& sequence,
                                                   const BE::Ref<BE::ITrackItem>& item) {
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    if (!selection) return selection;
    if (const auto group = sequence->GetLinkGroup(item, true))
        selection->AddGroup(group);
    else
        selection->Add(item);
    return selection;
}

// The item becomes the whole selection, as a click on it alone makes it,
// and the sequence's listeners hear of it.
inline void SelectOnly(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item) {
    const auto selection = sequence ? sequence->GetCurrentSelection() : BE::Ref<BE::ITrackItemSelection>();
    if (!selection || !item) return;
    selection->Clear();
    selection->Add(item);
    // With auto-notify on, the selection's observer has said it already.
    if (Dravo::SequenceUtils::IsSelectionAutoNotifyOn()) return;
    if (const BE::Ref<BE::INotification> station{sequence})
        qelcore::messaging::BroadcastMessage(station->GetStationID(), Dravo::SequenceClipSelectionChangedMessage(sequence));
}

}  // namespace BaySupport
