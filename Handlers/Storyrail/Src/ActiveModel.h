#pragma once
#include "StoryrailBay/StoryrailCommonInfo.h"

namespace StoryrailBay::internal {

// The storyboard model the views read: the handler's, or the process-wide one
// while no handler has made its own.
inline BE::Ref<StoryrailCommonInfo> Model() {
    auto model = GetCommonInfo();
    return model ? model : StoryrailCommonInfo::Instance();
}

}  // namespace StoryrailBay::internal
