#pragma once
// Movie looks: a set of effect presets applied together.
#include <vector>

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"

namespace Tesk::MovieLooks {

// One edit applying every preset of the look, in order, to each selected
// clip of the media type; empty when there is no such clip or no preset.
BE::Ref<BE::IAction> CreateActionToAddMovieLookPreset(const BE::Ref<BE::ISequence>& sequence,
                                                      const BE::Ref<BE::ITrackItemSelection>& selection,
                                                      const BE::MediaType& type,
                                                      const std::vector<BE::Ref<BE::IFilterPreset>>& presets);

}  // namespace Tesk::MovieLooks
