#pragma once
// Files an import could not bring in, each with its reason in words, and the
// one way the editor tells the user of them, wherever the files were given
// (Add Media, a drop on the storyboard): a box listing them.
#include <cstddef>
#include <string>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Tesk {

struct ImportRefusal {
    qelcore::utility::PlatformString path;
    std::string reason;
};

// The box lists at most this many files, then says how many more.
inline constexpr std::size_t kMaxListedRefusals = 40;

// Why a file will not import, in words, from what it is on disk ("it is no
// longer there", "it is a folder", a name of no kind the editor imports, no
// permission to read it); empty when nothing on disk stands in the way.
std::string RefusalReasonOnDisk(const qelcore::utility::PlatformString& path);

// A line per file, "name: reason", the first kMaxListedRefusals, then how
// many more.
qelcore::utility::PlatformString DescribeImportRefusals(const std::vector<ImportRefusal>& refusals);

// The box "Files not imported" with DescribeImportRefusals; nothing when
// there are none. Modal: returns when the user closed it.
void ShowImportRefusals(const std::vector<ImportRefusal>& refusals);

}  // namespace Tesk
