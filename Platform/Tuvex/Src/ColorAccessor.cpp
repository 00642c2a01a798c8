/*
 * Hands out one shared, constant accessor, created on the first call.
 */
#include "Tuvex/ColorAccessor.h"

namespace Tuvex {

const ColorAccessor& ColorAccessor::GetDefaultColorAccessor() {
    static const ColorAccessor accessor;
    return accessor;
}

}  // namespace Tuvex
