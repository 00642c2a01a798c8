/*
 * Folds letter case through a sorted table, for one code point or for UTF-16 text. The result has
 * as many units as the input.
 */
#include "qelcore/utility/FoldCase.h"

#include <algorithm>

#include "FoldCaseTable.h"

namespace qelcore::utility {

std::uint32_t FoldCase(std::uint32_t codePoint) {
    if (codePoint < 0x80) return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
    const auto* end = detail::kFoldPairs + detail::kFoldPairCount;
    // Binary search, which needs the table sorted by from. It may stop at a larger entry, so
    // equality is checked below.
    const auto* found = std::lower_bound(detail::kFoldPairs, end, codePoint,
                                         [](const detail::FoldPair& pair, std::uint32_t cp) { return pair.from < cp; });
    return found != end && found->from == codePoint ? found->to : codePoint;
}

PlatformString FoldCase(std::u16string_view text) {
    PlatformString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D801 DC00 gives 0x10000 + (1 << 10) + 0 = 0x10400. Splitting the folded value again
            // needs it to be 0x10000 or more.
            const std::uint32_t cp = 0x10000 + ((unit - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
            const std::uint32_t folded = FoldCase(cp);
            out.push_back(static_cast<char16_t>(0xD800 + ((folded - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((folded - 0x10000) & 0x3FF)));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner is kept as it is.
            out.push_back(unit);
        } else {
            out.push_back(static_cast<char16_t>(FoldCase(unit)));
        }
    }
    return out;
}

}  // namespace qelcore::utility
