/*
 * Finds the clip the panels work on and looks up an effect on it by match name, giving an empty
 * reference whenever a link on the way is missing.
 */
#include "SelectedClip.h"

#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "Dravo/Dravo.h"

namespace ClipOptionsBay {

BE::Ref<BE::ITrackItem> SelectedClip() {
    const auto sequence = Dravo::GetActiveSequence();
    // A null sequence becomes a null selection, so one check below covers both.
    const BE::Ref<BE::ITrackItemGroup> selection{sequence ? sequence->GetCurrentSelection()
                                                          : BE::Ref<BE::ITrackItemSelection>()};
    if (!selection) return {};
    for (const auto& item : selection->GetAllItems())
        if (item && item->GetType() == BE::kTrackItemType_Clip) return item;
    return {};
}

BE::Ref<BE::IComponent> ClipEffectNamed(const BE::Ref<BE::ITrackItem>& clip, std::u16string_view matchName) {
    // A null clip, or an item that owns no components, ends as a null chain and so as no effect.
    const BE::Ref<BE::IComponentOwner> owner{clip};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return {};
    for (const auto& component : chain->GetComponents())
        if (component && !component->IsIntrinsic() && component->GetMatchName() == matchName) return component;
    return {};
}

}  // namespace ClipOptionsBay
