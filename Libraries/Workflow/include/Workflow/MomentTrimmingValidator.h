#pragma once
// The launch check of Trimwise: a single plain video clip at normal speed, not time-remapped;
// it asks before effects are removed.
#include "Workflow/WorkflowValidator.h"

namespace WF {

class MomentTrimmingValidator : public WorkflowValidator {
public:
    bool Validate(qelcore::utility::PlatformString workflowID) override;
};

}  // namespace WF
