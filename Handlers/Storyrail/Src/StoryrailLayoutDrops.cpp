// Where a drop on the storyboard lands: a sequence time and its marker.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "StoryrailBay/StoryrailLayout.h"

namespace StoryrailBay {

namespace {

TickTime Distance(TickTime a, TickTime b) {
    const TickTime d = a - b;
    return d < qelmediatypes::kTime_Zero ? -d : d;
}

// Doubling x before halving rounds position and width together, once: x 10 and width 5 give 25 / 2
// = 12.
std::int32_t Centre(const Rect& r) { return (r.width + 2 * r.x) / 2; }

// The marker before the first cell: its x and width.
struct Template {
    std::int32_t m0;
    std::int32_t w0;
};

// At scale 1, rowStart is 18 and b is 17, so m0 = 17 - 9 + 4 + 2 = 14 and w0 = 7 + 18 - 8 - 4 =
// 13: the marker covers 14 up to 27. GetInsertionMarkerRect also uses w0 as the width of the
// markers after the cells.
Template InsertionTemplate(const StoryrailMetrics& m) {
    const std::int32_t b = static_cast<std::int32_t>(std::trunc(float(m.rowStart) - m.scale));
    return {b - m.s9 + 2 * m.s2 + m.s2, m.s7 + 2 * m.s9 - 4 * m.s2 - 2 * m.s2};
}

}  // namespace

bool StoryrailLayout::NearStart(std::int32_t x) const {
    return metrics.s4 - kSnapTolerance <= x && x <= metrics.rowStart + kSnapTolerance;
}

bool StoryrailLayout::NearCurrentTime(std::int32_t x, const StoryrailDropInputs& inputs) const {
    // Without a player there is no current time to snap to.
    if (!inputs.playerPosition) return false;
    // The subtraction is done in 64 bits so that pixels far apart cannot overflow it.
    return std::llabs(std::int64_t(TimeToPixel(inputs.currentTime, false, inputs.scale)) - x) <= kCurrentTimeTolerance;
}

// Answers in one of three ways: the junction whose marker centre is nearest, the clip under or
// nearest to x, or, with neither flag set, a scan of the cells that falls back on
// GetJunctionMarkerRect. When both flags are set, nearestJunction wins. The time to drop at comes
// back through the time argument, the marker through the return value.
Rect StoryrailLayout::GetInsertionMarkerRect(const Point& point, TickTime& time, bool nearestJunction, bool ontoClip,
                                             bool useEndDropZone, const StoryrailDropInputs& inputs) const {
    const StoryrailMetrics& m = metrics;
    const std::int32_t x = point.x;
    const Template t = InsertionTemplate(m);
    // The default is the slot before the first cell at time zero; the first two modes return it
    // when the row has no cells.
    Rect answer(t.m0, 0, t.w0, rows.video.height);
    time = qelmediatypes::kTime_Zero;
    // A static empty row gives the reference below something to bind to when there is no video
    // list.
    static const std::vector<std::shared_ptr<StoryrailVideoTrackItem>> kNoCells;
    const auto& row = cells.video ? *cells.video : kNoCells;
    if (nearestJunction) {
        // The start slot competes first, with the same centre formula as Centre. Later candidates
        // must be strictly nearer, so a tie keeps the earlier one.
        std::int64_t best = std::llabs(std::int64_t(x) - (t.w0 + 2 * t.m0) / 2);
        for (const auto& cell : row) {
            const Rect c = cell->GetRect();
            // At scale 1 the offset from the cell's right edge is 1 - 9 + 4 + 2 = -2, so the
            // marker straddles that edge. The top moves down by s2 and the height shrinks by as
            // much, which keeps the bottom level with the cell's.
            const Rect candidate(c.x + c.width + m.s1 - m.s9 + 2 * m.s2 + m.s2, c.y + m.s2, t.w0, c.height - m.s2);
            const std::int64_t d = std::llabs(std::int64_t(x) - Centre(candidate));
            if (d < best) {
                best = d;
                answer = candidate;
                time = cell->GetTrackItem()->GetEnd();
            }
        }
        time = AlignTime(time, inputs.scale);
        return answer;
    }
    if (ontoClip) {
        // Also a limit: a clip whose centre is 30000 pixels away or more cannot win, and the start
        // slot is returned instead.
        std::int64_t best = 30000;
        for (const auto& cell : row) {
            const auto item = cell->GetTrackItem();
            // Empty stretches are not clips, so nothing can be dropped onto them.
            if (item->GetType() == BE::kTrackItemType_Empty) continue;
            const Rect c = cell->GetRect();
            if (c.x <= x && x < c.x + c.width) {
                time = item->GetStart();
                return c;
            }
            const std::int64_t d = std::llabs(std::int64_t(x) - Centre(c));
            if (d < best) {
                best = d;
                answer = c;
                time = item->GetStart();
            }
        }
        time = AlignTime(time, inputs.scale);
        return answer;
    }
    const bool endZoneShown = useEndDropZone && inputs.endDropZoneShown;
    if (row.empty()) {
        if (endZoneShown) return inputs.endDropZoneRect;
        // Only the left edge moves in; the right edge stays at m0 + w0. At scale 1, left is 16 and
        // the width 14 + 13 - 16 = 11. The time stays zero.
        const std::int32_t left = static_cast<std::int32_t>(std::trunc(2 * m.scale + float(t.m0)));
        return {left, 0, t.m0 + t.w0 - left, rows.video.height};
    }
    // The cells are in x order and do not overlap: those ending well before x
    // cannot answer, nor can any after one starting well past it but the
    // last, when the end drop zone is shown.
    const std::int64_t reach = 2 * m.s1 + m.s7;
    // Finds the first cell whose right edge plus reach is not before x. At scale 1 reach is 9, so
    // a cell ending at 100 is kept for x 109 and skipped for x 110.
    std::size_t i = static_cast<std::size_t>(
        std::partition_point(row.begin(), row.end(),
                             [&](const auto& cell) {
                                 const Rect c = cell->GetRect();
                                 return std::int64_t(c.x) + c.width + reach < x;
                             }) -
        row.begin());
    // The search can end past the last cell, but that cell must still be visited to decide on the
    // end drop zone. The row is not empty here, so size() - 1 is valid.
    if (endZoneShown) i = std::min(i, row.size() - 1);
    for (; i < row.size(); ++i) {
        const auto& cell = row[i];
        const Rect c = cell->GetRect();
        const std::int32_t right = c.x + c.width;
        const bool last = i + 1 == row.size();
        if (std::int64_t(c.x) - reach > x && !last) {
            if (!endZoneShown) break;
            // The loop's increment turns this into the last index. There are at least two cells
            // here, because the current one is not the last.
            i = row.size() - 2;  // on to the last cell
            continue;
        }
        // A junction's marker reads the whole story: work it out only for the
        // cell that answers.
        if (!(endZoneShown && last) && !(c.x - 2 * m.s1 - m.s7 <= x && x <= right + 2 * m.s1 + m.s7)) continue;
        // This call also writes time. The two cases beside the cell overwrite it below; the end
        // zone and inside cases keep it.
        const Rect r = GetJunctionMarkerRect(cell, nullptr, x, time, useEndDropZone, inputs);
        if (endZoneShown && last && r.x + r.width < x) return inputs.endDropZoneRect;
        if (c.x - 2 * m.s1 - m.s7 <= x && x < c.x) {
            time = cell->GetTrackItem()->GetStart();
            return {c.x - m.s1 - m.s7, r.y, m.s7, r.height};
        }
        if (c.x <= x && x < right) return r;
        // The left neighbour is visited first, so in a narrow gap between two cells its end is
        // used rather than the next cell's start.
        if (right < x && x <= right + 2 * m.s1 + m.s7) {
            time = cell->GetTrackItem()->GetEnd();
            return {right + m.s1, r.y, m.s7, r.height};
        }
    }
    // No cell was within reach of x, so the last one is asked.
    return GetJunctionMarkerRect(row.back(), nullptr, x, time, useEndDropZone, inputs);
}

// A non-empty item in a answers by itself: its start or end, depending on which half x is in. For
// an empty item, the extra video or no a, the junction competes with the player position and the
// nearest edits of the title and audio rows, measured in time from x.
Rect StoryrailLayout::GetJunctionMarkerRect(const std::shared_ptr<StoryrailVideoTrackItem>& a,
                                            const std::shared_ptr<StoryrailVideoTrackItem>& b, std::int32_t x,
                                            TickTime& time, bool useEndDropZone,
                                            const StoryrailDropInputs& inputs) const {
    const StoryrailMetrics& m = metrics;
    const std::int32_t h = std::max(0, rows.video.height - m.s0 - m.s1);
    // The null check keeps a missing a from matching an unset extraVideo. The extra video takes
    // its times from the overhang fields, not from a track item.
    const bool aIsExtra = a && a == cells.extraVideo;
    const bool bIsExtra = b && b == cells.extraVideo;
    // At scale 1, a cell at 100 of width 50 has its centre at 125: x 120 gives the start and a
    // marker from 92 to 99, x 125 gives the end and a marker at 151.
    const auto sideOf = [&](const std::shared_ptr<StoryrailVideoTrackItem>& item, TickTime start,
                            TickTime end) -> Rect {
        const Rect r = item->GetRect();
        if (x < Centre(r)) {
            time = start;
            return {r.x - m.s7 - m.s1, 0, m.s7, h};
        }
        time = end;
        return {r.x + r.width + m.s1, 0, m.s7, h};
    };
    const auto aItem = a && !aIsExtra ? a->GetTrackItem() : nullptr;
    if (aItem && aItem->GetType() != BE::kTrackItemType_Empty) return sideOf(a, aItem->GetStart(), aItem->GetEnd());
    TickTime aStart = qelmediatypes::kTime_Zero, aEnd = qelmediatypes::kTime_Zero;
    if (a) {
        aStart = aIsExtra ? cells.overhangStart : aItem->GetStart();
        aEnd = aIsExtra ? cells.overhangEnd : aItem->GetEnd();
    }
    TickTime junction = qelmediatypes::kTime_Zero;
    if (a)
        junction = x < Centre(a->GetRect()) ? aStart : aEnd;
    else if (b)
        junction = bIsExtra ? cells.overhangEnd : b->GetTrackItem()->GetEnd();

    // Edits of the other rows nearby.
    const TickTime u = PixelToTime(x, inputs.scale);
    // Starting from the largest time lets a valid edit replace it. The title row is asked first
    // and wins ties.
    TickTime best = qelmediatypes::kTime_Max;
    for (const RowKind kind : {kRowTitle, kRowAudio}) {
        const Rect& row = kind == kRowTitle ? rows.title : rows.audio;
        TickTime result = qelmediatypes::kTime_Invalid;
        FindNearestEdit(Point(x, row.height / 2), result, kind, false, true, inputs);
        if (result != qelmediatypes::kTime_Invalid && Distance(result, u) < Distance(best, u)) best = result;
    }
    best = AlignTime(best, inputs.scale);

    const TickTime dJ = Distance(u, junction), dB = Distance(u, best);
    // The junction is measured against the edit even when the player is nearer than that edit.
    // With distances of 2 for the player, 5 for the junction and 10 for the edit, the junction is
    // chosen; the player is taken only once the junction is 10 or more away.
    enum class Choice { kJunction, kPlayer, kBest } choice;
    const auto& player = inputs.playerPosition;
    if (player && Distance(u, *player) < dB)
        choice = dJ < dB ? Choice::kJunction : Choice::kPlayer;
    else
        choice = dJ <= dB ? Choice::kJunction : Choice::kBest;

    if (choice != Choice::kJunction) {
        time = choice == Choice::kPlayer ? *player : best;
        return {TimeToPixel(time, false, inputs.scale), 0, m.s7, h};
    }
    // sideOf repeats the centre test that chose the junction, so the marker and the time agree.
    if (a) return sideOf(a, aStart, aEnd);
    Rect out;
    if (b) {
        const Rect r = b->GetRect();
        out = {r.x + r.width + m.s1, 0, m.s7, h};
        time = bIsExtra ? cells.overhangEnd : b->GetTrackItem()->GetEnd();
    } else {
        out = {TimeToPixel(junction, false, inputs.scale), 0, m.s7, h};
    }
    // Only the rectangle is replaced; time keeps the value set above.
    if (useEndDropZone && inputs.endDropZoneShown) out = inputs.endDropZoneRect;
    return out;
}

// Handles titles itself, passes audio on, and for other rows returns an empty rectangle without
// touching time. A title under the pointer answers at once; otherwise a nearby title edge does,
// then the fallbacks at the end.
Rect StoryrailLayout::FindNearestEdit(const Point& point, TickTime& time, RowKind kind, bool stopAtSelected,
                                      bool appendWhenFar, const StoryrailDropInputs& inputs) const {
    if (kind == kRowAudio) return FindNearestAudioEdit(point, time, inputs);
    if (kind != kRowTitle) return {};
    const StoryrailMetrics& m = metrics;
    const std::int32_t x = point.x, y = point.y;
    // Used as a pixel position, not an index: it is compared with title edges and converted to a
    // time.
    const std::int32_t f = FindVideoItemAtX(x);
    Rect out{0, 0, rows.title.width, rows.title.height};
    std::int64_t best = kSnapStartDistance;
    bool found = false;
    const auto titles = GetItemsOfKind(kRowTitle);
    for (const auto& title : *titles) {
        const auto item = title->GetTrackItem();
        if (!item || item->GetType() == BE::kTrackItemType_Empty) continue;
        const Rect r = title->GetRect();
        const std::int64_t t = r.x, o = r.y, w = r.width, h = r.height;
        const bool inside = r.Contains(Point(f, y));
        // A selected title under the pointer ends the scan, leaving any edge already found, or
        // else the fallbacks, to answer.
        if (stopAtSelected && inputs.IsSelected(item) && w >= 1 && inside) break;
        if (w > 0 && inside) {
            // The nearer edge wins and a tie goes to the start: for a title from 100 to 150, f 130
            // gives the end (20 < 30) and f 125 the start.
            if (t + w - f < f - t) {
                out.x = static_cast<std::int32_t>(t + w);
                time = item->GetEnd();
            } else {
                out.x = static_cast<std::int32_t>(t);
                time = item->GetStart();
            }
            out.width = m.s3;
            time = AlignTime(time, inputs.scale);
            return out;
        }
        const std::int64_t u = f - t;
        const bool inRowBand = h >= 1 && o <= y && y < o + h;
        if (std::llabs(u) < best) {
            // A nearer edge lowers best even when it fails the test below, so later edges have to
            // beat it. Only a pointer outside the title snaps: left of its start, or at or right
            // of its end.
            best = std::llabs(u);
            if (inRowBand && t - kSnapTolerance <= f && f < t) {
                out.x = static_cast<std::int32_t>(t);
                out.width = m.s3;
                time = item->GetStart();
                found = true;
            }
        }
        const std::int64_t toEnd = std::llabs(f - (t + w));
        if (toEnd < best) {
            best = toEnd;
            if (inRowBand && t + w <= f && f < t + w + kSnapTolerance) {
                out.x = static_cast<std::int32_t>(t + w);
                out.width = m.s3;
                time = item->GetEnd();
                found = true;
            }
        }
    }
    if (found) {
        time = AlignTime(time, inputs.scale);
        return out;
    }
    // The order matters: the player position is preferred to the start of the row, and
    // appendWhenFar counts only when neither is near.
    if (inputs.playerPosition && NearCurrentTime(x, inputs)) {
        time = *inputs.playerPosition;
    } else if (NearStart(x)) {
        time = qelmediatypes::kTime_Zero;
    } else if (!appendWhenFar) {
        time = PixelToTime(f, inputs.scale);
        return {f, 0, m.s3, rows.title.height};
    } else {
        time = titles->empty() ? qelmediatypes::kTime_Zero : titles->back()->GetTrackItem()->GetEnd();
    }
    return {TimeToPixel(time, false, inputs.scale), 0, m.s3, rows.title.height};
}

// Does not snap to single audio clips: away from the start, the drop is appended after the last
// one and the marker is a band across the row.
Rect StoryrailLayout::FindNearestAudioEdit(const Point& point, TickTime& time,
                                           const StoryrailDropInputs& inputs) const {
    const StoryrailMetrics& m = metrics;
    const std::int32_t margin = static_cast<std::int32_t>(20 * m.scale);
    if (NearStart(point.x)) {
        time = qelmediatypes::kTime_Zero;
        return {TimeToPixel(time, false, inputs.scale), 0, m.s3, rows.audio.height};
    }
    time = (cells.audio && !cells.audio->empty()) ? cells.audio->back()->GetTrackItem()->GetEnd()
                                                  : qelmediatypes::kTime_Zero;
    // The band is in view coordinates, unlike the other answers.
    return {inputs.scrollOffset + margin, 0, rows.audio.width - 2 * margin, rows.audio.height};
}

}  // namespace StoryrailBay
