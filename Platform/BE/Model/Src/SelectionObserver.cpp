/*
 * Passes the observer to the sequence's selection; a null sequence or another selection
 * implementation is left alone.
 */
#include "BE/SelectionObserver.h"

#include "TrackItemSelection.h"

namespace BE {

void SetSelectionObserver(const Ref<ISequence>& sequence, std::function<void()> observer) {
    if (!sequence) return;
    auto selection = sequence->GetCurrentSelection();
    if (auto* impl = dynamic_cast<Model::TrackItemSelection*>(selection.get())) impl->SetObserver(std::move(observer));
}

}  // namespace BE
