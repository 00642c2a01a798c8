#pragma once
// Where the installed motion-title templates are. The folder is the
// platform's; tests set it (Testing).
#include "qelcore/utility/PlatformString.h"

namespace Tesk::Ruvel {

// The folder of the motion-title templates, without a trailing separator;
// empty when none is known. The flag is the caller's.
qelcore::utility::PlatformString GetRichTitleTemplatesFolderPath(bool flag);

namespace Testing {
void SetRichTitleTemplatesFolderPath(const qelcore::utility::PlatformString& path);
}

}  // namespace Tesk::Ruvel
