#pragma once
// Bounds on what a dictionary file may hold. Dictionaries are outside input
// (one comes from the all-users data folder), so a damaged or planted file
// must not make the editor read or allocate without limit.
#include <cstddef>

namespace Brakka_private {

// No real dictionary comes near this; larger files are refused.
inline constexpr std::size_t kMaxDictionaryFileBytes = std::size_t{64} << 20;
// Longer lines are bad lines: the reader keeps only this many units of one.
inline constexpr std::size_t kMaxLineUnits = std::size_t{64} << 10;

}  // namespace Brakka_private
