#include "Coachline/Playhead.h"

#include "EditSteps.h"
#include "Tesk/Player.h"

namespace GEW {

void PlayheadPastContent() {
    const auto player = EditSteps::ActivePlayer();
    if (!player) return;
    auto position = player->GetCurrentPosition();
    player->SetPosition(qelmediatypes::kTime_Zero);
    const auto items = EditSteps::AllItemsOfFreshSelection();
    if (items.empty()) return;
    for (const auto& item : items)
        if (item && position < item->GetEnd()) position = item->GetEnd();
    player->SetPosition(position);
}

void PlayheadToMiddleOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto player = item ? EditSteps::ActivePlayer() : nullptr;
    if (!player) return;
    // The difference keeps the sum from overflowing near the end of the range.
    player->SetPosition(item->GetStart() + (item->GetEnd() - item->GetStart()) / 2);
}

}  // namespace GEW
