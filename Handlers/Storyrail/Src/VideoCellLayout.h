#pragma once
// Where the parts of a video cell lie: shared by the row's painter and its
// hit test. Sizes are the row's scaled lengths (n·u truncated once each).
#include <cstdint>
#include <vector>

#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"

namespace StoryrailBay::internal {

struct VideoRowSizes {
    float scale;
    std::int32_t u1, u3, u5, u6, u11, u17, u18, u20, u21, u22, u24, u34;
};
const VideoRowSizes& VideoSizes();

enum class CellPartKind { kBadge, kDropDown, kBand, kDurationBox, kTypeIcon };

struct CellPart {
    CellPartKind kind;
    std::int32_t code;  // the StoryrailItemPart a hit reports
    Rect paint;
    Rect hit;
    std::int32_t* state;  // the item's state of the part (none for the band)
};

// The parts in painting order, up to where the layout stops. forHitTest
// reserves room for every badge whose flag is set; the painter shows only
// the adjustments and applied-effects badges, and Readyreel on a selected
// cell without taking room. textWidth is the time text's width.
std::vector<CellPart> LayoutCellParts(StoryrailVideoTrackItem& item, const Rect& r, bool selected, bool forHitTest,
                                      std::int32_t textWidth);

}  // namespace StoryrailBay::internal
