// Where a drop on the storyboard lands: a sequence time and its marker.
#include <cmath>
#include <cstdlib>

#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "Tesk/Player.h"

namespace StoryrailBay {

namespace {

// The subtraction is signed, so the sign is flipped when b is the later time and callers can
// compare closeness on either side.
TickTime Distance(TickTime a, TickTime b) {
    const TickTime d = a - b;
    return d < qelmediatypes::kTime_Zero ? -d : d;
}

// The sum is halved once and rounds toward zero: x 10 and width 5 give 25 / 2 = 12.
std::int32_t Centre(const Rect& r) { return (r.width + 2 * r.x) / 2; }

struct Template {
    std::int32_t m0;
    std::int32_t w0;
};

// The left edge moves out by s9 and in by 3 * s2, and the width changes by twice that, so the
// centre stays at b + s7 / 2 whatever s9 and s2 are.
Template InsertionTemplate(const StoryrailMetrics& m) {
    const std::int32_t b = static_cast<std::int32_t>(std::trunc(float(m.rowStart) - m.scale));
    return {b - m.s9 + 2 * m.s2 + m.s2, m.s7 + 2 * m.s9 - 4 * m.s2 - 2 * m.s2};
}

}  // namespace

// Both ends of the band count as near, and it reaches kSnapTolerance beyond s4 on the left and
// beyond rowStart on the right.
bool StoryrailCommonInfo::NearStart(std::int32_t x) const {
    const StoryrailMetrics& m = Metrics();
    return m.s4 - kSnapTolerance <= x && x <= m.rowStart + kSnapTolerance;
}

bool StoryrailCommonInfo::NearCurrentTime(std::int32_t x) const {
    // Without a player there is no current time to snap to.
    if (!mViewState.GetPlayer()) return false;
    // The difference is taken in 64 bits, so two far apart 32-bit coordinates cannot overflow it.
    return std::llabs(std::int64_t(TimeToPixel(mViewState.GetCurrentTime(), false)) - x) <= kCurrentTimeTolerance;
}

// Tries three modes in a fixed order: nearestJunction wins over ontoClip, and only when both are
// off do the end drop zone and GetJunctionMarkerRect come into play. The rectangle is returned and
// the matching sequence time goes out through time. mVideoItems must be set, since it is
// dereferenced without a test.
Rect StoryrailCommonInfo::GetInsertionMarkerRect(const Point& point, TickTime& time, bool nearestJunction,
                                                 bool ontoClip, bool useEndDropZone) const {
    const StoryrailMetrics& m = Metrics();
    const std::int32_t x = point.x;
    const Template t = InsertionTemplate(m);
    Rect answer(t.m0, 0, t.w0, mVideoRow.height);
    time = qelmediatypes::kTime_Zero;
    const auto& cells = *mVideoItems;
    if (nearestJunction) {
        // The slot before the first cell is the starting candidate, so it is the answer when there
        // are no cells, and it also wins a tie because later slots must be strictly nearer.
        std::int64_t best = std::llabs(std::int64_t(x) - (t.w0 + 2 * t.m0) / 2);
        for (const auto& cell : cells) {
            const Rect c = cell->GetRect();
            // The slot after a cell gets the same outset and inset as the template, so its centre
            // is s7 / 2 past right edge + s1. Its top drops by s2 while its bottom stays level
            // with the cell.
            const Rect candidate(c.x + c.width + m.s1 - m.s9 + 2 * m.s2 + m.s2, c.y + m.s2, t.w0, c.height - m.s2);
            const std::int64_t d = std::llabs(std::int64_t(x) - Centre(candidate));
            if (d < best) {
                best = d;
                answer = candidate;
                time = cell->GetTrackItem()->GetEnd();
            }
        }
        time = AlignTime(time);
        return answer;
    }
    if (ontoClip) {
        // This is also a reach limit: a clip whose centre is 30000 pixels or more away is not
        // picked, and the template with time zero stays the answer.
        std::int64_t best = 30000;
        for (const auto& cell : cells) {
            const auto item = cell->GetTrackItem();
            if (item->GetType() == BE::kTrackItemType_Empty) continue;
            const Rect c = cell->GetRect();
            // A clip under x ends the search at once, even if the centre of a narrower neighbour
            // is closer.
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
        time = AlignTime(time);
        return answer;
    }
    if (cells.empty()) {
        if (useEndDropZone && mViewState.IsEndDropZoneShown()) return mViewState.GetEndDropZoneRect();
        // Only the left edge moves; the width is reduced to match, so the right edge stays at m0 +
        // w0. With m0 10, w0 30 and scale 1.5, left is 13 and the width 27, still ending at 40.
        const std::int32_t left = static_cast<std::int32_t>(std::trunc(2 * m.scale + float(t.m0)));
        return {left, 0, t.m0 + t.w0 - left, mVideoRow.height};
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& cell = cells[i];
        const Rect c = cell->GetRect();
        const std::int32_t right = c.x + c.width;
        Rect r;
        // This writes time on each pass, even for cells far from x. The branches below either keep
        // that value or replace it before returning.
        GetJunctionMarkerRect(r, cell, nullptr, x, time, useEndDropZone);
        // Past the last cell's marker the zone replaces the rectangle only; time keeps what
        // GetJunctionMarkerRect chose.
        const bool endZone = useEndDropZone && mViewState.IsEndDropZoneShown() && i + 1 == cells.size() && r.x + r.width < x;
        if (endZone) return mViewState.GetEndDropZoneRect();
        if (c.x - 2 * m.s1 - m.s7 <= x && x < c.x) {
            time = cell->GetTrackItem()->GetStart();
            return {c.x - m.s1 - m.s7, r.y, m.s7, r.height};
        }
        if (c.x <= x && x < right) return r;
        // The band holds a gap of s1, the marker of s7 and another s1. For a right edge of 200, s1
        // 2 and s7 4 it runs to 208 with the marker at 202 to 206. This cell is tested before the
        // next one, so its end wins where their bands overlap.
        if (right < x && x <= right + 2 * m.s1 + m.s7) {
            time = cell->GetTrackItem()->GetEnd();
            return {right + m.s1, r.y, m.s7, r.height};
        }
    }
    Rect r;
    return GetJunctionMarkerRect(r, cells.back(), nullptr, x, time, useEndDropZone);
}

// A real clip in a answers with its nearer side and ignores everything else. For an empty stretch,
// the extra item or no a, the junction competes with the player position and the nearest edit of
// the title and audio rows. b matters only when a is null.
Rect& StoryrailCommonInfo::GetJunctionMarkerRect(Rect& out, const std::shared_ptr<StoryrailVideoTrackItem>& a,
                                                 const std::shared_ptr<StoryrailVideoTrackItem>& b, std::int32_t x,
                                                 TickTime& time, bool useEndDropZone) const {
    const StoryrailMetrics& m = Metrics();
    const std::int32_t h = std::max(0, mVideoRow.height - m.s0 - m.s1);
    const bool aIsExtra = a && a == mExtraVideoItem;
    const bool bIsExtra = b && b == mExtraVideoItem;
    // x exactly on the centre counts as the end: for a cell at 100 with width 50, 124 gives the
    // start and 125 the end.
    auto sideOf = [&](const std::shared_ptr<StoryrailVideoTrackItem>& item, TickTime start, TickTime end) {
        const Rect r = item->GetRect();
        if (x < Centre(r)) {
            time = start;
            out = {r.x - m.s7 - m.s1, 0, m.s7, h};
        } else {
            time = end;
            out = {r.x + r.width + m.s1, 0, m.s7, h};
        }
        return out;
    };
    // Left null for the extra item, whose times come from mOverhangStart and mOverhangEnd instead,
    // so the code below must test aIsExtra before using aItem.
    const auto aItem = a && !aIsExtra ? a->GetTrackItem() : nullptr;
    if (aItem && aItem->GetType() != BE::kTrackItemType_Empty) {
        sideOf(a, aItem->GetStart(), aItem->GetEnd());
        return out;
    }
    TickTime aStart = qelmediatypes::kTime_Zero, aEnd = qelmediatypes::kTime_Zero;
    if (a) {
        aStart = aIsExtra ? mOverhangStart : aItem->GetStart();
        aEnd = aIsExtra ? mOverhangEnd : aItem->GetEnd();
    }
    TickTime junction = qelmediatypes::kTime_Zero;
    if (a)
        junction = x < Centre(a->GetRect()) ? aStart : aEnd;
    else if (b)
        junction = bIsExtra ? mOverhangEnd : b->GetTrackItem()->GetEnd();

    // Edits of the other rows nearby.
    TickTime tx;
    PixelToTime(tx, x);
    TickTime best = qelmediatypes::kTime_Max;
    for (std::int32_t kind : {kRowTitle, kRowAudio}) {
        const Rect& row = kind == kRowTitle ? mTitleRow : mAudioRow;
        TickTime result = qelmediatypes::kTime_Invalid;
        Rect ignored;
        // Half the row height puts the probe inside the row's band, and appendWhenFar makes the
        // end of the row's last item a candidate when nothing is close.
        FindNearestEdit(ignored, Point(x, row.height / 2), result, kind, false, true);
        // The comparison is strict, so the title row, asked first, wins a tie with the audio row.
        if (result != qelmediatypes::kTime_Invalid && Distance(result, tx) < Distance(best, tx)) best = result;
    }
    best = AlignTime(best);

    TickTime u;
    PixelToTime(u, x);
    const TickTime dJ = Distance(u, junction), dB = Distance(u, best);
    enum class Choice { kJunction, kPlayer, kBest } choice;
    const auto player = mViewState.GetPlayer();
    // The player must beat the nearest edit, yet the junction still wins if it beats that edit
    // too. Distances of 5 to the junction, 1 to the player and 8 to the edit give the junction;
    // with 9, 1 and 8 the player wins.
    if (player && Distance(u, player->GetCurrentPosition()) < dB)
        choice = dJ < dB ? Choice::kJunction : Choice::kPlayer;
    else
        choice = dJ <= dB ? Choice::kJunction : Choice::kBest;

    if (choice != Choice::kJunction) {
        time = choice == Choice::kPlayer ? player->GetCurrentPosition() : best;
        out = {TimeToPixel(time, false), 0, m.s7, h};
        return out;
    }
    if (a) {
        sideOf(a, aStart, aEnd);
        return out;
    }
    if (b) {
        const Rect r = b->GetRect();
        out = {r.x + r.width + m.s1, 0, m.s7, h};
        time = bIsExtra ? mOverhangEnd : b->GetTrackItem()->GetEnd();
    } else {
        out = {TimeToPixel(junction, false), 0, m.s7, h};
    }
    // Reached only without a, because each path with a has returned by now. The zone replaces the
    // rectangle and leaves time alone.
    if (useEndDropZone && mViewState.IsEndDropZoneShown()) out = mViewState.GetEndDropZoneRect();
    return out;
}

// Inside a title the nearer edge wins; otherwise an edge within kSnapTolerance, then the player,
// then the row start, and last either the raw position or the end of the row. A kind other than
// title or audio yields an empty rectangle and leaves time untouched.
Rect& StoryrailCommonInfo::FindNearestEdit(Rect& out, const Point& point, TickTime& time, std::int32_t kind,
                                           bool stopAtSelected, bool appendWhenFar) const {
    if (kind == kRowAudio) return FindNearestAudioEdit(out, point, time, kind, stopAtSelected, appendWhenFar);
    if (kind != kRowTitle) {
        out = {};
        return out;
    }
    const StoryrailMetrics& m = Metrics();
    const std::int32_t x = point.x, y = point.y;
    // Edges are compared with f, which is pulled out of gaps between video cells, while the player
    // and row start tests below use the raw x.
    const std::int32_t f = FindVideoItemAtX(x);
    out = {0, 0, mTitleRow.width, mTitleRow.height};
    std::int64_t best = kSnapStartDistance;
    bool found = false;
    const auto sequence = GetActiveSequence();
    const auto titles = GetItemsOfKind(kRowTitle);
    for (const auto& title : *titles) {
        const auto item = title->GetTrackItem();
        if (!item || item->GetType() == BE::kTrackItemType_Empty) continue;
        const Rect r = title->GetRect();
        const std::int64_t t = r.x, o = r.y, w = r.width, h = r.height;
        const bool inside = r.Contains(Point(f, y));
        // Ends the whole search, so later titles are not examined, but an edge found earlier still
        // counts.
        if (stopAtSelected && IsTrackItemInSelection(sequence, item) && w >= 1 && inside) break;
        if (w > 0 && inside) {
            // The exact middle goes to the start: for a title at 100 with width 40, f 120 gives
            // the start and 121 the end.
            if (t + w - f < f - t) {
                out.x = static_cast<std::int32_t>(t + w);
                time = item->GetEnd();
            } else {
                out.x = static_cast<std::int32_t>(t);
                time = item->GetStart();
            }
            out.width = m.s3;
            time = AlignTime(time);
            return out;
        }
        const std::int64_t u = f - t;
        const bool inRowBand = h >= 1 && o <= y && y < o + h;
        if (std::llabs(u) < best) {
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
        time = AlignTime(time);
        return out;
    }
    if (const auto player = mViewState.GetPlayer(); player && NearCurrentTime(x)) {
        time = player->GetCurrentPosition();
    } else if (NearStart(x)) {
        time = qelmediatypes::kTime_Zero;
    } else if (!appendWhenFar) {
        // Returns early because the marker belongs at f itself, not at the pixel of the aligned
        // time.
        out = {f, 0, m.s3, mTitleRow.height};
        PixelToTime(time, f);
        return out;
    } else {
        time = titles->empty() ? qelmediatypes::kTime_Zero : titles->back()->GetTrackItem()->GetEnd();
    }
    out = {TimeToPixel(time, false), 0, m.s3, mTitleRow.height};
    return out;
}

// The last three parameters have no effect: an audio drop goes either to time zero near the row
// start or after the last audio item, however far the point is from it.
Rect& StoryrailCommonInfo::FindNearestAudioEdit(Rect& out, const Point& point, TickTime& time, std::int32_t, bool,
                                                bool) const {
    const StoryrailMetrics& m = Metrics();
    const std::int32_t margin = static_cast<std::int32_t>(20 * m.scale);
    if (NearStart(point.x)) {
        time = qelmediatypes::kTime_Zero;
        out = {TimeToPixel(time, false), 0, m.s3, mAudioRow.height};
        return out;
    }
    time = (mAudioItems && !mAudioItems->empty()) ? mAudioItems->back()->GetTrackItem()->GetEnd()
                                                  : qelmediatypes::kTime_Zero;
    // The band is in view coordinates, unlike the other answers.
    out = {scrollOffset() + margin, 0, mAudioRow.width - 2 * margin, mAudioRow.height};
    return out;
}

}  // namespace StoryrailBay
