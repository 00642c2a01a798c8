/*
 * Builds one compound action that applies the given presets to the selected clips, and returns it
 * for the caller to run. The sequence argument is ignored.
 */
#include "Tesk/MovieLooks.h"

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "qelcore/classref/ClassFactory.h"

namespace Tesk::MovieLooks {

BE::Ref<BE::IAction> CreateActionToAddMovieLookPreset(const BE::Ref<BE::ISequence>&,
                                                      const BE::Ref<BE::ITrackItemSelection>& selection,
                                                      const BE::MediaType& type,
                                                      const std::vector<BE::Ref<BE::IFilterPreset>>& presets) {
    BE::Ref<BE::ITrackItemGroup> group{selection};
    if (!group) return {};
    BE::Ref<BE::ICompoundAction> look{qelcore::classref::CreateClassInstanceRef(BE::kCompoundActionClassID)};
    for (const auto& item : group->GetItems(type)) {
        BE::Ref<BE::IComponentOwner> owner{item};
        // Items other than clips, and clips that own no components, are passed over. Two clips and
        // three presets make six actions, grouped by clip.
        if (item->GetType() != BE::kTrackItemType_Clip || !owner) continue;
        for (const auto& preset : presets)
            if (preset) look->AddAction(owner->GetComponentChain()->CreateApplyPresetAction(preset));
    }
    // A compound with nothing in it becomes a null action, so callers must check the result before
    // using it.
    return look->IsEmpty() ? BE::Ref<BE::IAction>() : BE::Ref<BE::IAction>{look};
}

}  // namespace Tesk::MovieLooks
