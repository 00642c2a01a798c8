#include "Dravo/SequenceUtils.h"

#include "Dravo/ClipQueries.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "qelcore/messaging/Messaging.h"

namespace Dravo::SequenceUtils {

namespace {
std::vector<Ref<BE::ITrackItem>> SelectedClips(const Ref<BE::ISequence>& sequence) {
    std::vector<Ref<BE::ITrackItem>> out;
    if (!sequence) return out;
    Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    if (!group) return out;
    for (const auto& item : group->GetAllItems())
        if (item->GetType() == BE::kTrackItemType_Clip) out.push_back(item);
    return out;
}

// Whether a selected clip answers yes; stops at the first (menus ask for
// every selection, however long).
template <class Test>
bool AnySelectedClip(const Ref<BE::ISequence>& sequence, Test test) {
    if (!sequence) return false;
    Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    if (!group) return false;
    for (const auto& item : group->GetAllItems())
        if (item->GetType() == BE::kTrackItemType_Clip && test(item)) return true;
    return false;
}

bool IsStillItem(const Ref<BE::ITrackItem>& item) {
    Ref<BE::IClipTrackItem> clip{item};
    if (!clip || !clip->GetChildClip()) return false;
    return MasterClip::IsStill(clip->GetChildClip()->GetMasterClip());
}
}  // namespace

bool IsNonEmptyClipSelection(const Ref<BE::ISequence>& sequence) {
    return AnySelectedClip(sequence, [](const auto&) { return true; });
}

bool IsSingleClipSelection(const Ref<BE::ISequence>& sequence, Ref<BE::ITrackItem>* item,
                           Ref<BE::ITrackItemGroup>* group, bool videoOnly) {
    const auto clips = SelectedClips(sequence);
    if (clips.empty()) return false;
    Ref<BE::ITrackItemGroup> links;
    if (clips.size() > 1) {
        // Several clips are one clip only when they are exactly one link group.
        links = sequence->GetLinkGroup(clips.front(), true);
        if (!links || links->GetItemCount() < clips.size()) return false;
        for (const auto& c : clips)
            if (!links->Contains(c)) return false;
    }
    Ref<BE::ITrackItem> chosen = clips.front();
    for (const auto& c : clips)
        if (c->GetMediaType() == BE::kMediaType_Video) {
            chosen = c;
            break;
        }
    if (videoOnly && chosen->GetMediaType() != BE::kMediaType_Video) return false;
    if (item) *item = chosen;
    if (group) *group = links ? links : sequence->GetLinkGroup(chosen, true);
    return true;
}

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
