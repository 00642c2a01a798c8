#pragma once
// The tool workflows' ids (what a tool command starts) and class ids.
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace WF {

extern const qelcore::utility::PlatformString kGlowmendWorkflowID;        // "WorkflowID.Glowmend"
extern const qelcore::utility::PlatformString kKenBurnsWorkflowID;        // "WorkflowID.KenBurns"
extern const qelcore::utility::PlatformString kMomentTrimmingWorkflowID;  // "WorkflowID.MomentTrimming"
extern const qelcore::utility::PlatformString kTimeRemappingWorkflowID;   // "WorkflowID.TimeRemapping"

extern const qelcore::utility::Guid kGlowmendClassID;
extern const qelcore::utility::Guid kKenBurnsClassID;
extern const qelcore::utility::Guid kMomentTrimmingClassID;
extern const qelcore::utility::Guid kTimeRemappingClassID;

}  // namespace WF
