#pragma once
// Which typed characters a text field accepts.
#include <functional>

namespace Tuvex {

using KeyFilter = std::function<bool(char16_t character)>;

class KeyFilterStandard {
public:
    // Digits and the separators and signs a typed time uses: ":" ";" "." "+" "-".
    static bool AcceptTimecode(char16_t character);
};

}  // namespace Tuvex
