#pragma once
// Counts the bytes that operator new hands out in this test binary, so a
// test can assert how much memory a load needed at its peak.
#include <cstddef>

namespace BrakkaTest {

class AllocationMeter {
public:
    // Starts a measurement: the peak is reset to what is live now.
    AllocationMeter();
    // The most bytes live at once since construction, above the start.
    std::size_t PeakBytes() const;

private:
    std::size_t mStart;
};

}  // namespace BrakkaTest
