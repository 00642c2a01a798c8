// The effect names of the quick and expert workspaces' effect layout.
#include "StoryrailBay/StoryrailCommonInfo.h"

namespace StoryrailBay {

void StoryrailCommonInfo::LoadWorkspaceEffectNames() {}

}  // namespace StoryrailBay
