/*
 * Holds the state that the tree code and the splitter code of a view container both work on, with
 * helpers that let them treat vertical and horizontal splits alike. The child rects are written by
 * layout and by dragging, and BarAfter derives the bars from them, so no bar position is stored
 * except during a drag.
 */
#pragma once
// The private part of a view container, shared by its tree and splitter code.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "Tuvex/Bitmap.h"
#include "Tuvex/DC.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/ViewContainer.h"

namespace WSP {

struct ViewContainer::PrivateImpl {
    SplitterType mSplitterType = kSplitterType_Vertical;
    bool mIsSplitterFixed = false;
    int mSplitterThickness = 0;
    qelcore::utility::PlatformString mCurrentWSPID;
    bool mIsFixedSize = false;
    std::uint32_t mMinResizableLength = 0;
    std::vector<std::shared_ptr<ViewContainer>> mContainerVector;
    IWSPViewRef mViewFrame;
    qelcore::geom::RectT<int> mContainerRect;
    bool mIsUndocked = false;
    qelcore::geom::PointT<int> mLastMousePoint{-1, -1};
    qelcore::geom::PointT<int> mMouseDownPoint{-1, -1};
    qelcore::geom::RectT<int> mDragBarRect;
    // Both are set when a drag starts; moves and the release act on this pair without searching
    // again.
    std::shared_ptr<ViewContainer> mFirstNeighbour;
    std::shared_ptr<ViewContainer> mSecondNeighbour;
    std::unique_ptr<Tuvex::DC> mOffscreenDC;  // made when painted
    RefreshState_t mRefreshState = 0;
    Tuvex::Bitmap mBackground;
    Tuvex::Bitmap mGripperVertical;
    Tuvex::Bitmap mGripperHorizontal;

    // Any type other than horizontal counts as vertical, where children lie side by side along x.
    bool IsVertical() const { return mSplitterType != kSplitterType_Horizontal; }
    // Along the split axis.
    int Pos(const qelcore::geom::RectT<int>& r) const { return IsVertical() ? r.x : r.y; }
    int Len(const qelcore::geom::RectT<int>& r) const { return IsVertical() ? r.width : r.height; }
    // The strip of the bar after a child, across the container's whole breadth.
    qelcore::geom::RectT<int> BarAfter(const qelcore::geom::RectT<int>& child,
                                       const qelcore::geom::RectT<int>& client) const {
        // A child at 0 with length 298 has its bar start at 298; the 64-bit sum is clamped to fit
        // an int.
        const std::int64_t end = std::int64_t(Pos(child)) + Len(child);
        const int start = static_cast<int>(std::clamp<std::int64_t>(end, INT32_MIN, INT32_MAX));
        return IsVertical() ? qelcore::geom::RectT<int>(start, client.y, mSplitterThickness, client.height)
                            : qelcore::geom::RectT<int>(client.x, start, client.width, mSplitterThickness);
    }
};

}  // namespace WSP
