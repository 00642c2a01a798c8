/*
 * Declares the table of case folding pairs, searched by from in ascending order.
 */
#pragma once
#include <cstddef>
#include <cstdint>

namespace qelcore::utility::detail {

struct FoldPair {
    std::uint32_t from;
    std::uint32_t to;
};
extern const FoldPair kFoldPairs[];
extern const std::size_t kFoldPairCount;

}  // namespace qelcore::utility::detail
