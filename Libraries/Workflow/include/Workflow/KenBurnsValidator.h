#pragma once
// The launch check of Pan and zoom: a single video clip or image; offline media is only a warning.
#include "Workflow/WorkflowValidator.h"

namespace WF {

class KenBurnsValidator : public WorkflowValidator {
public:
    bool Validate(qelcore::utility::PlatformString workflowID) override;
};

}  // namespace WF
