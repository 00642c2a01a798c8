#pragma once
// Whether a guided edit runs, and at which step, for drops that report to it.
#include <cstdint>
#include <optional>

#include "CoachMarks/CoachMarksManager.h"

namespace StoryrailBay::internal {

// The running guided edit's step; none when no guided edit runs.
inline std::optional<std::uint32_t> ActiveGuidedEditStep() {
    const auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return std::nullopt;
    return manager->GetWorkflowStepID();
}

inline bool GuidedEditActive() { return ActiveGuidedEditStep().has_value(); }

}  // namespace StoryrailBay::internal
