#pragma once
// Test support: a look at the stations' registry.
#include <cstddef>
#include <cstdint>

#include "qelcore/utility/ImmutableString.h"

namespace qelcore::testing {

// Station names the registry holds, live or disposed.
std::size_t GetStationCount();

// Tells whether a station was disposed of since the watch began, even when
// its name was handed out to a new station since: an object that disposes
// of its station as it goes can be watched for going without holding it.
class StationWatch {
public:
    explicit StationWatch(const utility::ImmutableString& station);
    bool WasDisposed() const;

private:
    utility::ImmutableString mStation;
    std::uint64_t mLife;
};

}  // namespace qelcore::testing
