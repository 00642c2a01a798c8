// The rows, the cell lists, time to x and back, and hit tests.
#include "StoryrailBay/StoryrailLayout.h"
#include "LayoutMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace StoryrailBay {

using internal::NonNegative;

namespace {

// Clips and gaps make cells; the trailing item of a track does not.
bool IsCell(const BE::Ref<BE::ITrackItem>& item) {
    const auto type = item->GetType();
    return type == BE::kTrackItemType_Clip || type == BE::kTrackItemType_Empty;
}

// Whether visit answers true for a cell of the row that holds x, asked in the
// row's order. The video and audio cells, and the titles over clips (which
// take their clip's place), run left to right without overlap, so halving
// finds the one that may hold x: a move of the current time or the pointer
// must not walk a long row. The titles past the last clip span the row and
// are asked one by one.
template <class Visit>
bool AnyCellAtX(const StoryrailCells& cells, RowKind kind, std::int32_t x, Visit&& visit) {
    const auto holds = [x](const auto& cell) {
        const Rect r = cell->GetRect();
        return r.x <= x && x < std::int64_t(r.x) + r.width;
    };
    const auto ordered = [&](auto first, auto last) {
        auto it = std::partition_point(first, last, [x](const auto& cell) {
            const Rect r = cell->GetRect();
            return std::int64_t(r.x) + r.width <= x;
        });
        for (; it != last && (*it)->GetRect().x <= x; ++it)
            if (holds(*it) && visit(*it)) return true;
        return false;
    };
    if (kind == kRowVideo) return cells.video && ordered(cells.video->begin(), cells.video->end());
    if (kind == kRowAudio) return cells.audio && ordered(cells.audio->begin(), cells.audio->end());
    if (kind != kRowTitle || !cells.titles) return false;
    const auto& titles = *cells.titles;
    const auto past =
        std::partition_point(titles.begin(), titles.end(), [](const auto& title) { return title->IsOverClip(); });
    if (ordered(titles.begin(), past)) return true;
    return std::any_of(past, titles.end(), [&](const auto& title) { return holds(title) && visit(title); });
}

template <class T>
ItemList<T> MakeList() {
    return std::make_shared<std::vector<std::shared_ptr<T>>>();
}

}  // namespace

std::int32_t ClampCoordinate(std::int64_t value) {
    constexpr std::int64_t kLimit = 1000000000;
    return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

std::int64_t StoryrailLayout::TicksPerPixel(double t) {
    const double pixelsPerSecond = 1.0 / t;
    if (pixelsPerSecond == 0.0) return std::numeric_limits<std::int64_t>::max();
    const double p = static_cast<double>(qelmediatypes::kTicksPerSecond) / pixelsPerSecond;
    if (!(p == p) || p >= 9.2e18 || p <= -9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(p);
}

void StoryrailLayout::LayoutRows(const Rect& overall, std::int32_t scrollBarHeight) {
    // A window lower than the fixed rows leaves the rows at height 0 rather
    // than negative, so nothing below divides by or wraps on them.
    const StoryrailMetrics& m = metrics;
    rows.overall = overall;
    rows.scrollBar = {overall.x, overall.y + overall.height - scrollBarHeight, overall.width, scrollBarHeight};
    rows.content = overall;
    rows.content.height = NonNegative(std::int64_t(rows.scrollBar.y) - overall.y);
    rows.markerStrip = {rows.content.x, rows.content.y, overall.width, m.s14};
    rows.title = {overall.x, rows.markerStrip.y + m.s14 + m.s1, overall.width, m.s38};
    const std::int32_t contentBottom = rows.content.y + rows.content.height;
    rows.audio = {overall.x, contentBottom - m.s1 - m.s38, overall.width, m.s1 + m.s38};
    const std::int32_t titleBottom = rows.title.y + rows.title.height;
    rows.video = {overall.x, titleBottom, overall.width,
                  NonNegative(std::int64_t(rows.audio.y) - m.s1 - m.s1 - titleBottom)};
    if (rows.audio.y < titleBottom) {
        // No room for the audio row below the video row.
        rows.audio.height = NonNegative(std::int64_t(contentBottom) - rows.audio.y);
    }
}

void StoryrailLayout::EqualizeRowWidths() {
    const std::int32_t width = std::max({rows.overall.width, rows.title.width, rows.audio.width, rows.video.width});
    rows.content.width = rows.markerStrip.width = rows.title.width = rows.audio.width = rows.video.width = width;
}

std::uint32_t StoryrailLayout::GetCellWidth() const {
    if (metrics.s126 <= 0) return 0;
    return static_cast<std::uint32_t>(NonNegative(rows.video.height)) * static_cast<std::uint32_t>(metrics.s166) /
           static_cast<std::uint32_t>(metrics.s126);
}

std::int32_t StoryrailLayout::GetThumbnailHeight() const {
    return NonNegative(std::int64_t(rows.video.height) - metrics.s34 - metrics.s1 - metrics.s0);
}

void StoryrailLayout::MakeCellLists() {
    ++mCellsGeneration;
    cells.video = MakeList<StoryrailVideoTrackItem>();
    cells.audio = MakeList<StoryrailAudioTrackItem>();
    cells.titles = MakeList<StoryrailTitleTrackItem>();
    cells.transitions = MakeList<StoryrailTransitionTrackItem>();
    cells.extraVideo.reset();
    cells.overhangStart = cells.overhangEnd = qelmediatypes::kTime_Invalid;
}

void StoryrailLayout::ClearCells() {
    ++mCellsGeneration;
    const auto clear = [](const auto& list) {
        if (list) list->clear();
    };
    clear(cells.video);
    clear(cells.audio);
    clear(cells.titles);
    clear(cells.transitions);
}

void StoryrailLayout::ResetCells() {
    ClearCells();
    cells = {};
}

GenericItemList StoryrailLayout::GetItemsOfKind(RowKind kind) const {
    auto out = std::make_shared<std::vector<std::shared_ptr<StoryrailGenericTrackItem>>>();
    const auto copy = [&](const auto& list) {
        if (list) out->assign(list->begin(), list->end());
    };
    if (kind == kRowVideo)
        copy(cells.video);
    else if (kind == kRowTitle)
        copy(cells.titles);
    else if (kind == kRowAudio)
        copy(cells.audio);
    return out;
}

std::int32_t StoryrailLayout::TimeToPixel(TickTime time, bool atEnd, const StoryrailTimeScale& scale) const {
    static const std::vector<std::shared_ptr<StoryrailVideoTrackItem>> kNoCells;
    const auto& row = cells.video ? *cells.video : kNoCells;
    // The cells follow their track, in time order: those ending before the
    // time cannot hold it, and none after one starting past it can.
    const auto from = std::partition_point(
        row.begin(), row.end(), [time](const auto& cell) { return cell->PeekTrackItem()->GetEnd() < time; });
    for (auto it = from; it != row.end(); ++it) {
        const auto& item = (*it)->PeekTrackItem();
        if (!IsCell(item)) continue;
        const TickTime s = item->GetStart(), e = item->GetEnd();
        if (time < s) break;
        const Rect r = (*it)->StoryrailGenericTrackItem::GetRect();  // a cell's own rectangle
        if (time == s) return r.x;
        if (time == e && atEnd) return r.x + r.width;
        if (s < time && time < e) {
            const double fraction = double((time - s).GetTicks()) / double((e - s).GetTicks());
            const double offset = std::trunc(fraction * r.width);
            return ClampCoordinate(std::int64_t(r.x) + static_cast<std::int64_t>(offset));
        }
    }
    // Past the cells (or in no cell) the time scale applies from the last
    // cell's end; a p of 0 is the default scale.
    std::int64_t x = metrics.rowStart;
    TickTime lastEnd = qelmediatypes::kTime_Zero;
    const auto last =
        std::find_if(row.rbegin(), row.rend(), [](const auto& cell) { return IsCell(cell->PeekTrackItem()); });
    if (last != row.rend()) {
        const Rect r = (*last)->StoryrailGenericTrackItem::GetRect();
        x = std::int64_t(r.x) + r.width;
        lastEnd = (*last)->PeekTrackItem()->GetEnd();
    }
    std::int64_t p = TicksPerPixel(scale.secondsPerPixel);
    if (p == 0) p = TicksPerPixel(kDefaultTimePerPixel);
    return ClampCoordinate(x + ClampCoordinate((time - lastEnd).ToFrame64(qelmediatypes::FrameRate(p))));
}

TickTime StoryrailLayout::PixelToTime(std::int32_t x, const StoryrailTimeScale& scale) const {
    static const std::vector<std::shared_ptr<StoryrailVideoTrackItem>> kNoCells;
    const auto& row = cells.video ? *cells.video : kNoCells;
    const auto isCell = [](const auto& cell) { return IsCell(cell->PeekTrackItem()); };
    if (x <= metrics.rowStart) {
        const auto first = std::find_if(row.begin(), row.end(), isCell);
        return first == row.end() ? qelmediatypes::kTime_Zero : (*first)->PeekTrackItem()->GetStart();
    }
    // The cells are in x order and do not overlap: the first to end past x
    // holds it or follows the gap it falls in.
    const auto at = std::partition_point(row.begin(), row.end(), [x](const auto& cell) {
        const Rect r = cell->GetRect();
        return std::int64_t(r.x) + r.width <= x;
    });
    const auto before = std::find_if(std::make_reverse_iterator(at), row.rend(), isCell);
    std::int64_t g = metrics.rowStart;
    TickTime previousEnd = qelmediatypes::kTime_Zero;
    if (before != row.rend()) {
        const Rect r = (*before)->GetRect();
        g = std::int64_t(r.x) + r.width;
        previousEnd = (*before)->PeekTrackItem()->GetEnd();
    }
    if (const auto cell = std::find_if(at, row.end(), isCell); cell != row.end()) {
        const Rect r = (*cell)->GetRect();
        const auto& item = (*cell)->PeekTrackItem();
        // In the gap before a cell: the nearer of the two edges (the earlier on a tie).
        if (x < r.x) return (x - g <= std::int64_t(r.x) - x) ? previousEnd : item->GetStart();
        const TickTime s = item->GetStart();
        return AlignTime(s + (item->GetEnd() - s) * (double(x - r.x) / double(r.width)), scale);
    }
    const double seconds = double(std::int64_t(x) - g) * scale.secondsPerPixel;
    return AlignTime(
        previousEnd + (seconds == 0 ? qelmediatypes::kTime_Zero : TickTime(qelmediatypes::kTicksPerSecond) * seconds),
        scale);
}

TickTime StoryrailLayout::AlignTime(TickTime time, const StoryrailTimeScale& scale) {
    return scale.alignment ? time.AlignToFrame(*scale.alignment) : time;
}

bool StoryrailLayout::HitTestItem(const Point& point, RowKind kind,
                                  std::shared_ptr<StoryrailGenericTrackItem>& item) const {
    return AnyCellAtX(cells, kind, point.x, [&](const auto& candidate) {
        const Rect r = candidate->GetRect();
        if (!(candidate->IsEnabled() && r.width > 0 && r.height > 0 && r.Contains(point))) return false;
        item = candidate;
        return true;
    });
}

bool StoryrailLayout::FindItemAtX(std::int32_t x, std::shared_ptr<StoryrailGenericTrackItem>& item) const {
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio}) {
        if (AnyCellAtX(cells, kind, x, [&](const auto& candidate) {
                item = candidate;
                return true;
            }))
            return true;
    }
    return false;
}

std::int32_t StoryrailLayout::FindVideoItemAtX(std::int32_t x) const {
    if (x <= metrics.rowStart) return metrics.rowStart;
    static const std::vector<std::shared_ptr<StoryrailVideoTrackItem>> kNoCells;
    const auto& row = cells.video ? *cells.video : kNoCells;
    const auto isCell = [](const auto& cell) { return IsCell(cell->PeekTrackItem()); };
    // The first cell to end past x holds x or follows the gap x falls in
    // (the scrubbing pointer asks on every move).
    const auto at = std::partition_point(row.begin(), row.end(), [x](const auto& cell) {
        const Rect r = cell->GetRect();
        return std::int64_t(r.x) + r.width <= x;
    });
    const auto next = std::find_if(at, row.end(), isCell);
    if (next == row.end()) return x;
    const Rect r = (*next)->GetRect();
    if (x >= r.x) return x;
    const auto before = std::find_if(std::make_reverse_iterator(at), row.rend(), isCell);
    std::int64_t g = metrics.rowStart;
    if (before != row.rend()) {
        const Rect b = (*before)->GetRect();
        g = std::int64_t(b.x) + b.width;
    }
    if (g > x) return x;
    return (r.x - x < x - g) ? r.x : static_cast<std::int32_t>(g);
}

bool StoryrailLayout::FindSplitItem(std::int32_t x, const StoryrailDropInputs& inputs,
                                    std::shared_ptr<StoryrailGenericTrackItem>& item,
                                    std::optional<RowKind>& kind) const {
    for (const RowKind k : {kRowVideo, kRowTitle, kRowAudio}) {
        if (AnyCellAtX(cells, k, x, [&](const auto& candidate) {
                const auto& trackItem = candidate->PeekTrackItem();
                if (!trackItem || trackItem->GetType() == BE::kTrackItemType_Empty || !inputs.IsSelected(trackItem))
                    return false;
                item = candidate;
                return true;
            })) {
            kind = k;
            return true;
        }
    }
    kind.reset();
    return FindItemAtX(x, item);
}

}  // namespace StoryrailBay
