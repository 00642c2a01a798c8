#include "Workflow/WorkflowIDs.h"

#include "qelcore/utility/UTF.h"

namespace WF {

using qelcore::utility::AsciiToUTF16;
using qelcore::utility::Guid;

const qelcore::utility::PlatformString kGlowmendWorkflowID = AsciiToUTF16("WorkflowID.Glowmend");
const qelcore::utility::PlatformString kKenBurnsWorkflowID = AsciiToUTF16("WorkflowID.KenBurns");
const qelcore::utility::PlatformString kMomentTrimmingWorkflowID = AsciiToUTF16("WorkflowID.MomentTrimming");
const qelcore::utility::PlatformString kTimeRemappingWorkflowID = AsciiToUTF16("WorkflowID.TimeRemapping");

const Guid kGlowmendClassID{"F1F29512-FFFD-409D-80A5-23128407E841"};
const Guid kKenBurnsClassID{"BEB91BB9-1C94-4F11-AF77-C4A23522DF75"};
const Guid kMomentTrimmingClassID{"95932F75-55F8-43DB-BB9F-706E9AC78BCF"};
const Guid kTimeRemappingClassID{"62F265AB-EB2F-444F-BB7F-DB88747A3D25"};

}  // namespace WF
