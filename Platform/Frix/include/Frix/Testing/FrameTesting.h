#pragma once
// Test switches and records of the frame stand-in.
#include <cstdint>

#include "qelmediatypes/TimeDisplay.h"

namespace Frix::Testing {

struct FrameFaults {
    bool dropMemoryAccess = false;  // frames made afterwards do not answer the memory interface
    bool drop2DAccess = false;      // ... nor the 2-D pixel interface
    // Non-zero: frames made afterwards report these row bytes (too few for
    // their width), so readers must refuse them.
    std::uint32_t reportedRowBytes = 0;
};
void SetFrameFaults(const FrameFaults& faults);
void ResetFrameFaults();

struct CopyRectCall {
    qelmediatypes::RenderQuality quality = qelmediatypes::RenderQuality::kDraft;
    int fieldMode = -1;
    int count = 0;  // calls since the last reset
};
CopyRectCall LastCopyRect();
void ResetCopyRectRecord();

}  // namespace Frix::Testing
