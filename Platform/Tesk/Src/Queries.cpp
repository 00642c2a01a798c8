/*
 * Read-only queries about track items, sequences and project items that keep no state of their
 * own; a question that has no match comes back as false or an empty reference.
 */
#include "Tesk/Queries.h"

#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "Dravo/SharedPlayer.h"

namespace Tesk {

bool HasNonIntrinsicVisibleEffect(const BE::Ref<BE::ITrackItem>& item) {
    // Asked of every selected clip for each menu: lent answers, no counts.
    const auto* owner = qelcore::classref::QueryInterfaceLent<BE::IComponentOwner>(item.get());
    // An item that owns no component chain counts as having no effect and ends in false at the
    // test below.
    const auto chain = owner ? owner->LendComponentChain() : BE::Lent<BE::IComponentChain>();
    if (!chain) return false;
    const std::int32_t count = chain->GetComponentCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto component = chain->LendComponent(i);
        if (component && !component->IsIntrinsic()) return true;
    }
    return false;
}

// Needs exactly one hit: a second matching clip gives an empty result, not the first one found.
BE::Ref<BE::ITrackItem> GetSingleSelectedClipAtCTI(const BE::Ref<BE::ISequence>& sequence,
                                                   qelmediatypes::TickTime time) {
    if (!sequence) return {};
    BE::Ref<BE::ITrackItemGroup> selected{sequence->GetCurrentSelection()};
    if (!selected) return {};
    BE::Ref<BE::ITrackItem> found;
    const auto listing = selected->ShareAllItems();
    for (const auto& item : *listing) {
        // The time range is half-open. A clip from 10 to 20 matches at 10 but not at 20, so where
        // two clips meet at 20 only the later one counts.
        if (item->GetType() != BE::kTrackItemType_Clip || time < item->GetStart() || !(time < item->GetEnd())) continue;
        if (found) return {};
        found = item;
    }
    return found;
}

bool HasSharedPlayer(const BE::Ref<BE::ISequence>& sequence) { return Dravo::HasSharedPlayer(sequence); }

bool ProjectItemHelpers::IsStillImage(const BE::Ref<BE::IProjectItem>& item) {
    auto master = item ? item->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    return master && master->GetContentType() == BE::ContentType::kStill;
}

}  // namespace Tesk
