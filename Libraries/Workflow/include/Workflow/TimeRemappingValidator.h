#pragma once
// The launch check of Time remapping: a single plain video clip at normal speed.
#include "Workflow/WorkflowValidator.h"

namespace WF {

class TimeRemappingValidator : public WorkflowValidator {
public:
    bool Validate(qelcore::utility::PlatformString workflowID) override;
};

}  // namespace WF
