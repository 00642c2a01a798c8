/*
 * Defines the ids by which the host and its plug-ins name the shared interfaces and classes. The
 * GetIID methods return these very objects, so both sides must be built with the same strings.
 */
#include "ExportHost/SCTypes.h"

namespace SC {

const InterfaceID kISubDestinationIID{"{3654021B-8C52-496B-B941-0BC4BEF151BD}"};
const InterfaceID kISettingsViewIID{"{8C64ABD2-E411-4A62-BFD3-FF1211398EF1}"};
const InterfaceID kFlowDataHandOffIID{"{62DF9CC3-90C9-42C4-B2DA-80148FF24CF3}"};
const InterfaceID kIFlowDataIID{"{26EFACB0-A87B-4C70-AE86-E7245A87ABAE}"};
const InterfaceID kFlowDataClassID{"{7D020A8E-12DD-46DF-8888-D8A100121D27}"};
const InterfaceID kICommonCapsIID{"{C1F7A2B4-5D3E-4F60-8A19-2B7C4E9D0F35}"};
const InterfaceID kIWizardHelperIID{"{D84E1C27-9A6B-4B3F-A2E5-6F0D1C8B7A49}"};
const InterfaceID kIProgressViewIID{"{E35B9F10-2C4D-4E8A-B7F6-0A1D3C5E9B62}"};

}  // namespace SC
