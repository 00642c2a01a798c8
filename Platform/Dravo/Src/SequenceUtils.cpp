/*
 * Answers questions about the clips selected in a sequence and announces selection changes to the
 * info station. The yes-or-no queries pass a test to AnySelectedClip, which skips items that are
 * not clips. IsSingleClipSelection walks the listing itself, because it needs the clip count and
 * link group as well.
 */
#include "Dravo/SequenceUtils.h"

#include "Dravo/ClipQueries.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "qelcore/messaging/Messaging.h"

namespace Dravo::SequenceUtils {

namespace {
// Whether a selected clip answers yes; stops at the first (menus ask for
// every selection, however long).
template <class Test>
bool AnySelectedClip(const Ref<BE::ISequence>& sequence, Test test) {
    if (!sequence) return false;
    Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    if (!group) return false;
    // The shared listing: no copy of a long selection per question.
    const auto listing = group->ShareAllItems();
    for (const auto& item : *listing)
        if (item->GetType() == BE::kTrackItemType_Clip && test(item)) return true;
    return false;
}

// Works on borrowed pointers, so nothing lent here may be kept after the call. Items without a
// child clip are not stills.
bool IsStillItem(const Ref<BE::ITrackItem>& item) {
    const auto* clip = qelcore::classref::QueryInterfaceLent<BE::IClipTrackItem>(item.get());
    const auto child = clip ? clip->LendChildClip() : BE::Lent<BE::IChildClip>();
    if (!child) return false;
    return MasterClip::IsStill(child->LendMasterClip().get());
}
}  // namespace

bool IsNonEmptyClipSelection(const Ref<BE::ISequence>& sequence) {
    return AnySelectedClip(sequence, [](const auto&) { return true; });
}

// Both out parameters are optional and are written only when the result is true.
bool IsSingleClipSelection(const Ref<BE::ISequence>& sequence, Ref<BE::ITrackItem>* item,
                           Ref<BE::ITrackItemGroup>* group, bool videoOnly) {
    if (!sequence) return false;
    Ref<BE::ITrackItemGroup> selected{sequence->GetCurrentSelection()};
    if (!selected) return false;
    // The shared listing, walked in place: menus ask this of every selection.
    const auto listing = selected->ShareAllItems();
    // These point into the listing rather than holding references, so the listing must stay alive
    // until the function returns.
    const Ref<BE::ITrackItem>* first = nullptr;
    const Ref<BE::ITrackItem>* firstVideo = nullptr;
    std::size_t clips = 0;
    for (const auto& c : *listing) {
        if (c->GetType() != BE::kTrackItemType_Clip) continue;
        ++clips;
        if (!first) first = &c;
        if (!firstVideo && c->GetMediaType() == BE::kMediaType_Video) firstVideo = &c;
    }
    if (clips == 0) return false;
    Ref<BE::ITrackItemGroup> links;
    if (clips > 1) {
        // Several clips are one clip only when they are exactly one link group.
        links = sequence->GetLinkGroup(*first, true);
        // A cheap refusal first: three selected clips cannot all be in a link group of two items.
        // Only then is each clip looked up in the group.
        if (!links || links->GetItemCount() < clips) return false;
        for (const auto& c : *listing)
            if (c->GetType() == BE::kTrackItemType_Clip && !links->Contains(c)) return false;
    }
    // A linked picture and sound pair is represented by its video clip, even when the audio is
    // listed first.
    const Ref<BE::ITrackItem>& chosen = firstVideo ? *firstVideo : *first;
    if (videoOnly && chosen->GetMediaType() != BE::kMediaType_Video) return false;
    if (item) *item = chosen;
    // With several clips the group found above is reused; for a lone clip it is looked up only if
    // the caller wants it.
    if (group) *group = links ? links : sequence->GetLinkGroup(chosen, true);
    return true;
}

// A still sits on a video track but does not count as video here; SelectionHasStills reports it
// instead. A selection of stills alone therefore has no video.
bool SelectionHasMediaType(const Ref<BE::ISequence>& sequence, const BE::MediaType& type) {
    return AnySelectedClip(sequence, [&](const Ref<BE::ITrackItem>& c) {
        return c->GetMediaType() == type && !(type == BE::kMediaType_Video && IsStillItem(c));
    });
}

bool SelectionHasStills(const Ref<BE::ISequence>& sequence) {
    return AnySelectedClip(sequence, [](const Ref<BE::ITrackItem>& c) {
        return c->GetMediaType() == BE::kMediaType_Video && IsStillItem(c);
    });
}

void NotifyInfoSelectionChanged(const Ref<BE::ISequence>& sequence, bool) {
    qelcore::messaging::BroadcastMessage(kStation_Info, InfoSelectionChangedMessage(sequence));
}

}  // namespace Dravo::SequenceUtils
