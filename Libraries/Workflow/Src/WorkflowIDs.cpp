#include "Workflow/WorkflowIDs.h"

#include "qelcore/utility/UTF.h"

namespace WF {

using qelcore::utility::AsciiToUTF16;

const qelcore::utility::PlatformString kGlowmendWorkflowID = AsciiToUTF16("WorkflowID.Glowmend");
const qelcore::utility::PlatformString kKenBurnsWorkflowID = AsciiToUTF16("WorkflowID.KenBurns");
const qelcore::utility::PlatformString kMomentTrimmingWorkflowID = AsciiToUTF16("WorkflowID.MomentTrimming");
const qelcore::utility::PlatformString kTimeRemappingWorkflowID = AsciiToUTF16("WorkflowID.TimeRemapping");

// The class ids live beside the library's entry (WorkflowModule.cpp), which
// needs one of them while the library loads.

}  // namespace WF
