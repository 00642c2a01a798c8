#pragma once
// Which picture a bitmap is: the name it was loaded by from a resource
// collection, as given (with or without ".png"); empty for a bitmap made
// from pixels, derived from another, or empty. And the PNG bytes it was
// loaded from (null for those).
#include <cstdint>
#include <string>
#include <vector>

#include "Tuvex/Bitmap.h"

namespace Tuvex::Testing {

const std::string& GetLoadedName(const Bitmap& bitmap);
const std::vector<std::uint8_t>* GetLoadedBytes(const Bitmap& bitmap);

}  // namespace Tuvex::Testing
