#pragma once
// The launch check of Automatic tone correction: any single selected item.
#include "Workflow/WorkflowValidator.h"

namespace WF {

class GlowmendValidator : public WorkflowValidator {
public:
    bool Validate(qelcore::utility::PlatformString workflowID) override;
};

}  // namespace WF
