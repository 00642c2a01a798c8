#pragma once
// Fills the placeholders "@0" to "@9" of a localised text with arguments.
#include <initializer_list>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace qelcore::utility {

// Replaces every "@N" (N a digit below the argument count) with argument N.
// A placeholder without an argument is left as it stands; "@@" is not special.
PlatformString ReplaceInString(const PlatformString& text, const std::vector<PlatformString>& args);

}  // namespace qelcore::utility
