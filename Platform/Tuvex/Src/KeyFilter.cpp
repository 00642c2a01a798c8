/*
 * Accepts ASCII digits and the signs : ; . + - only.
 */
#include "Tuvex/KeyFilter.h"

namespace Tuvex {

bool KeyFilterStandard::AcceptTimecode(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u':' || c == u';' || c == u'.' || c == u'+' || c == u'-';
}

}  // namespace Tuvex
