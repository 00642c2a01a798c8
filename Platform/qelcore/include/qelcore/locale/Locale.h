#pragma once
// The platform's locale: the UI language the process formats and sorts for.
#include "qelcore/filesupport/Dir.h"
#include "qelcore/utility/PlatformString.h"

namespace qelcore {

class Locale {
public:
    // Sets the language ("en_US"); resources names the folder of locale data
    // (unused by this platform build, which carries no locale data files).
    static void Initialize(const utility::PlatformString& language, const filesupport::Dir& resources);
    static bool IsInitialized();
    static utility::PlatformString GetLanguage();
};

}  // namespace qelcore
