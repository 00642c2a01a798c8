#include "Dravo/MTUtils.h"

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"

namespace Dravo::MTUtils {

using BE::Ref;

namespace {
// The item as its sequence lists it: the same object at its start on its track.
bool IsInSequence(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item) {
    auto group = sequence ? sequence->GetTrackGroup(item->GetMediaType()) : Ref<BE::ITrackGroup>();
    auto track = group ? group->GetTrack(item->GetTrackIndex()) : Ref<BE::IClipTrack>();
    return track && track->GetTrackItem(BE::kTrackItemType_Clip, item->GetStart()) == item;
}

Ref<BE::ISequence> NestedSequenceOf(const Ref<BE::ITrackItem>& item) {
    Ref<BE::IClipTrackItem> clip{item};
    auto child = clip ? clip->GetChildClip() : Ref<BE::IChildClip>();
    auto master = child ? child->GetMasterClip() : Ref<BE::IMasterClip>();
    return master ? master->GetSequence() : Ref<BE::ISequence>();
}
}  // namespace

bool BreakApartMTTrackItem(const Ref<BE::ITrackItem>& item, const Ref<BE::ICompoundAction>& compound) {
    // Only the active sequence's items are broken apart: an item does not
    // name its sequence.
    auto sequence = GetActiveSequence();
    if (!item || !compound || !IsMTTrackItem(item) || !IsInSequence(sequence, item)) return false;
    auto nested = NestedSequenceOf(item);
    if (!nested) return false;

    auto removed = BE::TrackItemSelectionFactory::CreateSelection();
    removed->Add(item);
    std::int32_t videoTrack = item->GetMediaType() == BE::kMediaType_Video ? item->GetTrackIndex() : 0;
    std::int32_t audioTrack = item->GetMediaType() == BE::kMediaType_Audio ? item->GetTrackIndex() : 0;
    if (auto linked = sequence->GetLinkGroup(item, false)) {
        for (const auto& partner : linked->GetAllItems()) {
            removed->Add(partner);
            if (partner->GetMediaType() == BE::kMediaType_Audio) audioTrack = partner->GetTrackIndex();
        }
    }
    auto parts = BE::TrackItemSelectionFactory::CreateSelection();
    for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio})
        if (auto group = nested->GetTrackGroup(*type))
            for (const auto& track : group->GetTracks())
                for (const auto& clip : track->GetTrackItems(BE::kListClipsAndGaps, false))
                    if (clip->GetType() == BE::kTrackItemType_Clip) parts->Add(clip);

    // Closing the clip's room and inserting its parts there keeps the rest of
    // the sequence in place when the parts span what the clip did.
    Ref<BE::ISequenceEditor> editor{sequence};
    compound->AddAction(editor->CreateRemoveItemsAction(removed, true, BE::kMediaType_Any, false));
    if (!Ref<BE::ITrackItemGroup>{parts}->GetAllItems().empty())
        compound->AddAction(editor->CreateInsertItemsAction(parts, item->GetStart(), videoTrack, audioTrack, true, true,
                                                            true, BE::kMediaType_Any, false));
    return true;
}

}  // namespace Dravo::MTUtils
