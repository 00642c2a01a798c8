#pragma once
// Unicode simple case folding: each code point to its one-code-point folded
// form, so texts that differ only in letter case compare equal ("STRASSE"
// and "strasse", "Ärger" and "ärger"; "ß" stays "ß").
#include <cstdint>

#include "qelcore/utility/PlatformString.h"

namespace qelcore::utility {

std::uint32_t FoldCase(std::uint32_t codePoint);
// Folds every code point; unpaired surrogates are kept as they are.
PlatformString FoldCase(std::u16string_view text);

}  // namespace qelcore::utility
