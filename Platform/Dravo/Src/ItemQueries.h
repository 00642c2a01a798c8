#pragma once
// Small questions about track items that several of the stand-in's services ask.
#include <vector>

#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/ITrackItem.h"

namespace Dravo::internal {

// The item's effect chain; empty for an item without one.
inline BE::Ref<BE::IComponentChain> ChainOf(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IComponentOwner> owner{item};
    return owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
}

// The selection's clips on video tracks, in the selection's order.
inline std::vector<BE::Ref<BE::ITrackItem>> VideoClips(const BE::Ref<BE::ITrackItemSelection>& selection) {
    std::vector<BE::Ref<BE::ITrackItem>> out;
    if (BE::Ref<BE::ITrackItemGroup> group{selection})
        for (const auto& item : group->GetItems(BE::kMediaType_Video))
            if (item->GetType() == BE::kTrackItemType_Clip) out.push_back(item);
    return out;
}

}  // namespace Dravo::internal
