#pragma once
// Test support: a look at the stations' registry.
#include <cstddef>

namespace qelcore::testing {

// Stations the registry holds, live or disposed of (a disposed unique
// station is no longer held).
std::size_t GetStationCount();

}  // namespace qelcore::testing
