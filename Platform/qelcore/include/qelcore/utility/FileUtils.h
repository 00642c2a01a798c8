#pragma once
// Path text helpers of the platform ("/" separated on this system).
#include "qelcore/utility/PlatformString.h"

namespace qelcore::utility {

class FileUtils {
public:
    // The folder part of a path without its trailing separator; false when
    // the path has no folder part.
    static bool GetParentPath(const PlatformString& path, PlatformString& parent);
    // The folder and the name joined by one separator.
    static PlatformString BuildPathSpec(const PlatformString& folder, const PlatformString& name);
};

}  // namespace qelcore::utility
