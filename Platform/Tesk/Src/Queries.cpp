#include "Tesk/Queries.h"

#include "BE/ISelection.h"
#include "Dravo/SharedPlayer.h"

namespace Tesk {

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
