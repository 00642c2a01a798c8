#pragma once
// The arrow pictures by direction; empty for a value outside 0 to 3.
#include "CoachMarks/ArrowDirection.h"
#include "Tuvex/Bitmap.h"
#include "qelcore/utility/ImmutableString.h"

namespace GE::internal {

const qelcore::utility::ImmutableString& ArrowImageName(std::int32_t direction);
Tuvex::Bitmap LoadArrowImage(const qelcore::utility::ImmutableString& name);

}  // namespace GE::internal
