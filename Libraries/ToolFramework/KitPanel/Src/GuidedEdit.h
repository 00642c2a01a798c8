#pragma once
// The running guided edit, as the panels see it.
#include <cstdint>
#include <initializer_list>

#include "CoachMarks/CoachMarksManager.h"

namespace KitPanel::internal {

// Whether a guided edit runs and its current step is one of these.
inline bool IsGuidedEditAtStep(std::initializer_list<std::uint32_t> steps) {
    const auto manager = GE::CoachMarksManager::Instance();
    if (!manager->IsActive()) return false;
    const std::uint32_t step = manager->GetWorkflowStepID();
    for (const std::uint32_t s : steps)
        if (s == step) return true;
    return false;
}

}  // namespace KitPanel::internal
