#pragma once
// The desktop (Tuvex/Desktop.h) under the name the tests know.
#include "Tuvex/Desktop.h"

namespace Tuvex::Testing {

using Desktop = ::Tuvex::Desktop;
using WindowBackend = ::Tuvex::WindowBackend;

}  // namespace Tuvex::Testing
