#pragma once
// Test support: a look at the UI thread queue's storage.
#include <cstddef>

namespace qelcore::testing {

// Call slots the queue holds reserved, used or not. A drained burst gives
// its storage back, so this falls to zero once a large burst has run.
std::size_t GetMainThreadQueueReservedSlots();

}  // namespace qelcore::testing
