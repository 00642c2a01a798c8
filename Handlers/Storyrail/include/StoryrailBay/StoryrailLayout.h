#pragma once
// Where things are on the storyboard: the rows, the cells a rebuild made,
// sequence time to x and back, hit tests and drop positions. A plain value:
// whatever it needs from outside (the time scale, the frame alignment, the
// player's position, the selection) is handed to the question that needs it,
// so it can be laid out and asked without a window, a sequence or the model.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "StoryrailBay/StoryrailAudioTrackItem.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTransitionTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TickTime.h"

namespace StoryrailBay {

using qelmediatypes::TickTime;
template <class T>
using ItemList = std::shared_ptr<std::vector<std::shared_ptr<T>>>;
using GenericItemList = std::shared_ptr<std::vector<std::shared_ptr<StoryrailGenericTrackItem>>>;

// Seconds per pixel past the last cell when the sequence names none.
inline constexpr double kDefaultTimePerPixel = 0.25;

// value limited to -1000000000 ... 1000000000.
std::int32_t ClampCoordinate(std::int64_t value);

// The rows' rectangles, in content pixels.
struct StoryrailRows {
    Rect overall;
    Rect content;
    Rect scrollBar;
    Rect markerStrip;
    Rect title;
    Rect video;
    Rect audio;
};

// The cells a rebuild made, each list in x order. The lists are shared with
// whoever asked for them, so a rebuild clears and refills them in place.
struct StoryrailCells {
    ItemList<StoryrailVideoTrackItem> video;
    ItemList<StoryrailAudioTrackItem> audio;
    ItemList<StoryrailTitleTrackItem> titles;
    ItemList<StoryrailTransitionTrackItem> transitions;
    // The cell for audio that runs on past the last video cell, and the times it spans.
    std::shared_ptr<StoryrailVideoTrackItem> extraVideo;
    TickTime overhangStart = qelmediatypes::kTime_Invalid;
    TickTime overhangEnd = qelmediatypes::kTime_Invalid;
};

// How time maps to pixels past the last cell, and the frames times snap to.
struct StoryrailTimeScale {
    double secondsPerPixel = kDefaultTimePerPixel;
    // None (no sequence): times stay as computed.
    std::optional<qelmediatypes::FrameRate> alignment;
};

// What a drop position depends on besides the layout.
struct StoryrailDropInputs {
    StoryrailTimeScale scale;
    // The player's position; none when there is no player.
    std::optional<TickTime> playerPosition;
    TickTime currentTime = qelmediatypes::kTime_Zero;
    bool endDropZoneShown = false;
    Rect endDropZoneRect;
    std::int32_t scrollOffset = 0;
    // Whether an item is in the sequence's selection; unset: nothing is.
    std::function<bool(const BE::Ref<BE::ITrackItem>&)> isSelected;

    bool IsSelected(const BE::Ref<BE::ITrackItem>& item) const { return isSelected && item && isSelected(item); }
};

class StoryrailLayout {
public:
    explicit StoryrailLayout(const StoryrailMetrics& metrics) : metrics(metrics) {}

    // Ticks per pixel at the time per pixel (largest value when 1/t is 0).
    static std::int64_t TicksPerPixel(double secondsPerPixel);

    // The rows of a window of those bounds whose scroll bar is that high.
    void LayoutRows(const Rect& overall, std::int32_t scrollBarHeight);
    // Every row as wide as the widest, once the cells are in.
    void EqualizeRowWidths();
    std::uint32_t GetCellWidth() const;
    std::int32_t GetThumbnailHeight() const;

    // Fresh empty lists; Reset drops them.
    void MakeCellLists();
    void ClearCells();
    void ResetCells();
    // Moves each time the lists are emptied or made afresh: an answer read
    // from the cells holds while it stands still.
    std::uint64_t CellsGeneration() const { return mCellsGeneration; }
    // A copy of a row's list; empty for a kind that names no row.
    GenericItemList GetItemsOfKind(RowKind kind) const;

    std::int32_t TimeToPixel(TickTime time, bool atEnd, const StoryrailTimeScale& scale) const;
    TickTime PixelToTime(std::int32_t x, const StoryrailTimeScale& scale) const;
    static TickTime AlignTime(TickTime time, const StoryrailTimeScale& scale);

    // Hit tests (content pixels).
    bool HitTestItem(const Point& point, RowKind kind, std::shared_ptr<StoryrailGenericTrackItem>& item) const;
    bool FindItemAtX(std::int32_t x, std::shared_ptr<StoryrailGenericTrackItem>& item) const;
    // x, or the nearer edge of the cells around the gap x falls in.
    std::int32_t FindVideoItemAtX(std::int32_t x) const;
    // The first selected, non-empty item of the video, title and audio rows
    // whose cell spans x; else any item at x, with kind empty.
    bool FindSplitItem(std::int32_t x, const StoryrailDropInputs& inputs,
                       std::shared_ptr<StoryrailGenericTrackItem>& item, std::optional<RowKind>& kind) const;

    // Drop positions: the marker's rectangle, and the time the drop lands at.
    Rect GetInsertionMarkerRect(const Point& point, TickTime& time, bool nearestJunction, bool ontoClip,
                                bool useEndDropZone, const StoryrailDropInputs& inputs) const;
    Rect GetJunctionMarkerRect(const std::shared_ptr<StoryrailVideoTrackItem>& a,
                               const std::shared_ptr<StoryrailVideoTrackItem>& b, std::int32_t x, TickTime& time,
                               bool useEndDropZone, const StoryrailDropInputs& inputs) const;
    // The title row's answer, or the audio row's; an empty rectangle for the video row.
    Rect FindNearestEdit(const Point& point, TickTime& time, RowKind kind, bool stopAtSelected, bool appendWhenFar,
                         const StoryrailDropInputs& inputs) const;
    // The audio row's answer: its start, or the band after its last item (view pixels).
    Rect FindNearestAudioEdit(const Point& point, TickTime& time, const StoryrailDropInputs& inputs) const;

    StoryrailMetrics metrics;
    StoryrailRows rows;
    StoryrailCells cells;

private:
    std::uint64_t mCellsGeneration = 0;

    bool NearCurrentTime(std::int32_t x, const StoryrailDropInputs& inputs) const;
    bool NearStart(std::int32_t x) const;
};

}  // namespace StoryrailBay
