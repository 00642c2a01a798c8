#pragma once
// Files on disk.
#include "qelcore/utility/PlatformString.h"

namespace Kasp {

class File {
public:
    static constexpr int kResult_OK = 0;
    static constexpr int kResult_NotFound = -1;
    static constexpr int kResult_Failed = -2;

    // Deletes a file or a link (never a folder): kResult_OK or a negative value.
    static int Delete(const qelcore::utility::PlatformString& path);
};

}  // namespace Kasp
