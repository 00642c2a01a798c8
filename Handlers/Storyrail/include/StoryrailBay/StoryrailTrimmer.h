#pragma once
// The storyboard's edge trimmer: the storyboard offers no trimming of clip
// edges with the mouse, so no trim ever starts and the cursor stays the arrow.
#include <cstdint>

#include "Dravo/Trimwise.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"

namespace StoryrailBay {

class StoryrailTrimmer {
public:
    // Edge kind 0 (no edge); false.
    static bool CanStartTrim(const Point& point, std::int32_t rowKind, std::int32_t& edgeKind);
    // Cursor kind 0, the section emptied, the item untouched; false.
    static bool UpdateCursor(const Point& point, std::int32_t rowKind, std::shared_ptr<StoryrailGenericTrackItem>& item,
                             std::int32_t& cursorKind, bool unused,
                             BE::Ref<Dravo::Trimwise::TrimmableSection>& section);
};

}  // namespace StoryrailBay
