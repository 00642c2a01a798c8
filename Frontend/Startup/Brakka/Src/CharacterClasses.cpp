#include "Brakka/DictString.h"

namespace Brakka {

namespace {
// Runs of ten code points whose offset in the run is the digit's value.
constexpr char16_t kDigitRuns[] = {0x0030, 0xFF10, 0x2070, 0x2080, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66,
                                   0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20};
}  // namespace

bool IsWhiteSpace(char16_t u) {
    return (u >= 0x0009 && u <= 0x000D) || u == 0x0020 || u == 0x00A0 || (u >= 0x2000 && u <= 0x200B) ||
           u == 0x2028 || u == 0x2029 || u == 0x3000 || u == 0xFEFF;
}

bool IsMinusSign(char16_t u) {
    return u == 0x002D || u == 0x207B || u == 0x208B || u == 0x2212 || u == 0xFE63 || u == 0xFF0D;
}

bool IsPlusSign(char16_t u) { return u == 0x002B || u == 0x207A || u == 0x208A || u == 0xFE62 || u == 0xFF0B; }

int DigitValue(char16_t u) {
    // Inside their runs, but no digits.
    if (u == 0x0BE6 || (u >= 0x2071 && u <= 0x2073)) return -1;
    if (u == 0x00B9) return 1;
    if (u == 0x00B2) return 2;
    if (u == 0x00B3) return 3;
    for (const char16_t start : kDigitRuns)
        if (u >= start && u <= start + 9) return u - start;
    return -1;
}

}  // namespace Brakka
