#include "SelectedClip.h"

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "Dravo/Dravo.h"

namespace ClipOptionsBay {

BE::Ref<BE::ITrackItem> SelectedClip() {
    const auto sequence = Dravo::GetActiveSequence();
    const BE::Ref<BE::ITrackItemGroup> selection{sequence ? sequence->GetCurrentSelection()
                                                          : BE::Ref<BE::ITrackItemSelection>()};
    if (!selection) return {};
    for (const auto& item : selection->GetAllItems())
        if (item && item->GetType() == BE::kTrackItemType_Clip) return item;
    return {};
}

}  // namespace ClipOptionsBay
