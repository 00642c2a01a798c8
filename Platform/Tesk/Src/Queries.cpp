#include "Tesk/Queries.h"

#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "Dravo/SharedPlayer.h"

namespace Tesk {

bool HasNonIntrinsicVisibleEffect(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IComponentOwner> owner{item};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return false;
    for (const auto& component : chain->GetComponents())
        if (component && !component->IsIntrinsic()) return true;
    return false;
}

BE::Ref<BE::ITrackItem> GetSingleSelectedClipAtCTI(const BE::Ref<BE::ISequence>& sequence,
                                                   qelmediatypes::TickTime time) {
    if (!sequence) return {};
    BE::Ref<BE::ITrackItemGroup> selected{sequence->GetCurrentSelection()};
    if (!selected) return {};
    BE::Ref<BE::ITrackItem> found;
    for (const auto& item : selected->GetAllItems()) {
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
