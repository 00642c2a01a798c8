// Time to x and back, zoom, hit tests and the split-clip control.
#include <cmath>
#include <limits>

#include "BE/Preferences/IProperties.h"
#include "Dravo/SequenceActions.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/ZoomLimiter.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

namespace {

// In seconds per pixel, so one second takes 4 pixels.
constexpr double kDefaultTimePerPixel = 0.25;
using qelmediatypes::kTicksPerSecond;
const char* const kTimePerPixelKey = "TL.SQTimePerPixel";

// Both mapping directions and FindVideoItemAtX skip items of other types, so they must share this
// test to agree on positions. The item is dereferenced and must not be null.
bool IsCell(const BE::Ref<BE::ITrackItem>& item) {
    const auto type = item->GetType();
    return type == BE::kTrackItemType_Clip || type == BE::kTrackItemType_Empty;
}

Tuvex::Extent SplitClipBitmapSize() {
    // A function-local static is set on the first call, so the bitmap is looked up once and the
    // size stays fixed afterwards.
    static const Tuvex::Extent size = Tuvex::BitmapDB::Get(Tuvex::kSplitClipNormalImage).GetSize();
    return size;
}

}  // namespace

// Inside a cell, time is stretched linearly over the cell's width whatever the zoom; a time that
// no cell covers is measured from the end of the last cell at the zoom scale. atEnd decides which
// side of a junction a shared boundary time maps to.
std::int32_t StoryrailCommonInfo::TimeToPixel(TickTime time, bool atEnd) const {
    const StoryrailMetrics& m = Metrics();
    std::int64_t x = m.rowStart;
    TickTime lastEnd = qelmediatypes::kTime_Zero;
    if (mVideoItems) {
        for (const auto& cell : *mVideoItems) {
            const auto& item = cell->PeekTrackItem();
            if (!IsCell(item)) continue;
            const TickTime s = item->GetStart(), e = item->GetEnd();
            const Rect r = cell->StoryrailGenericTrackItem::GetRect();  // a cell's own rectangle
            if (time == s) return r.x;
            // Without atEnd the walk goes on, so a following cell that starts at this time gives
            // its left edge instead. After the last cell the tail formula yields the same right
            // edge.
            if (time == e && atEnd) return r.x + r.width;
            if (s < time && time < e) {
                const double fraction = double((time - s).GetTicks()) / double((e - s).GetTicks());
                // Fractions of a pixel are dropped: halfway through a cell 101 wide gives 50.
                const double offset = std::trunc(fraction * r.width);
                return ClampCoordinate(std::int64_t(r.x) + static_cast<std::int64_t>(offset));
            }
            x = std::int64_t(r.x) + r.width;
            lastEnd = e;
        }
    }
    // Past the cells the time scale applies; a p of 0 is the default scale.
    std::int64_t p = TicksPerPixel(GetTimePerPixel());
    if (p == 0) p = TicksPerPixel(kDefaultTimePerPixel);
    // One pixel is treated as a frame of p ticks, so the frame count is the pixel offset. The
    // inner clamp bounds that offset before x is added, and the outer one bounds the sum.
    return ClampCoordinate(x + ClampCoordinate((time - lastEnd).ToFrame64(qelmediatypes::FrameRate(p))));
}

// The counterpart of TimeToPixel: linear inside a cell, nearer edge in a gap, zoom scale past the
// last cell. Only the times computed inside or past the cells are frame aligned; edge times are
// returned as the items hold them.
TickTime& StoryrailCommonInfo::PixelToTime(TickTime& time, std::int32_t x) const {
    const StoryrailMetrics& m = Metrics();
    std::vector<const StoryrailVideoTrackItem*> cells;
    if (mVideoItems) {
        cells.reserve(mVideoItems->size());
        for (const auto& cell : *mVideoItems)
            if (IsCell(cell->PeekTrackItem())) cells.push_back(cell.get());
    }
    if (x <= m.rowStart) {
        time = cells.empty() ? qelmediatypes::kTime_Zero : cells.front()->PeekTrackItem()->GetStart();
        return time;
    }
    std::int64_t g = m.rowStart;
    TickTime previousEnd = qelmediatypes::kTime_Zero;
    bool inside = false;
    for (const auto* cell : cells) {
        const Rect r = cell->GetRect();
        const auto& item = cell->PeekTrackItem();
        if (g <= x && x < r.x) {
            // A tie goes to the earlier side: in a gap from 100 to 110, x 105 gives the previous
            // end and 106 the next start.
            time = (x - g <= std::int64_t(r.x) - x) ? previousEnd : item->GetStart();
            return time;
        }
        // Updated before the test below, so there previousEnd is already this cell's own end and g
        // its right edge. A hit also means that r.width is above zero, so the division holds.
        previousEnd = item->GetEnd();
        g = std::int64_t(r.x) + r.width;
        if (r.x <= x && x < g) {
            const TickTime s = item->GetStart();
            time = s + (previousEnd - s) * (double(x - r.x) / double(r.width));
            inside = true;
            break;
        }
    }
    if (!inside) {
        // g and previousEnd now describe the last cell, or the row start and time zero without
        // cells. At 0.25 seconds per pixel, 8 pixels past g add 2 seconds.
        const double seconds = double(std::int64_t(x) - g) * GetTimePerPixel();
        time = previousEnd + (seconds == 0 ? qelmediatypes::kTime_Zero : TickTime(kTicksPerSecond) * seconds);
    }
    return time = AlignTime(time);
}

// Without an active sequence there is no frame grid, and the time comes back unchanged.
TickTime StoryrailCommonInfo::AlignTime(TickTime t) const {
    if (!GetActiveSequence()) return t;
    qelmediatypes::FrameRate rate(std::numeric_limits<std::int64_t>::max());
    GetSequenceFrameRate(rate);
    return t.AlignToFrame(rate);
}

// A nonzero frame alignment selects the audio rate, zero the video rate. The track group's rate is
// preferred over the sequence's own, and rate is left as passed in when there is no sequence.
void StoryrailCommonInfo::GetSequenceFrameRate(qelmediatypes::FrameRate& rate) const {
    const auto sequence = GetActiveSequence();
    if (!sequence) return;
    if (Dravo::SequenceActions::GetFrameAlignment(sequence) != 0) {
        const auto group = sequence->GetTrackGroup(BE::kMediaType_Audio);
        rate = group ? group->GetFrameRate() : sequence->GetAudioFrameRate();
    } else {
        const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
        rate = group ? group->GetFrameRate() : sequence->GetVideoFrameRate();
    }
}

double StoryrailCommonInfo::GetTimePerPixel() const {
    const auto sequence = GetActiveSequence();
    if (!sequence) return kDefaultTimePerPixel;
    const BE::Ref<BE::IProperties> properties{sequence};
    if (!properties) return kDefaultTimePerPixel;
    BE::SerializeableValue value(0.0);
    if (!properties->GetValue(qelcore::utility::ImmutableString(kTimePerPixelKey), value)) return kDefaultTimePerPixel;
    const double t = value.GetDouble();
    // A stored value that is not a positive finite number, or so small that
    // no tick fits a pixel, reads as the default.
    if (!std::isfinite(t) || t <= 0 || TicksPerPixel(t) == 0) return kDefaultTimePerPixel;
    return t;
}

// The value is stored without a range check; GetTimePerPixel filters unusable ones on reading. A
// read-only property is left alone and a warning is posted to the UI thread instead.
void StoryrailCommonInfo::SetTimePerPixel(const double& secondsPerPixel) {
    const auto sequence = GetActiveSequence();
    if (!sequence) return;
    const BE::Ref<BE::IProperties> properties{sequence};
    if (!properties) return;
    const qelcore::utility::ImmutableString key(kTimePerPixelKey);
    if (properties->IsReadOnly(key)) {
        qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                  BE::OverrideReadOnlyPropertyWarningMessage());
        return;
    }
    properties->SetValue(key, BE::SerializeableValue(secondsPerPixel), true);
}

void StoryrailCommonInfo::ApplyZoomSliderValue(std::uint32_t value, std::uint32_t maximum,
                                               const Tuvex::ZoomLimiter& limiter) {
    const auto [a, b] = limiter.CalculateZoomFactors();
    // A value above the maximum counts as the maximum.
    double z;
    // Zero is handled first and anything from the maximum up next, so the division never sees a
    // maximum of 0. With a 1, b 9, exponent 2 and value 50 of 100, z is 1 + 8 * 0.25 = 3, or a
    // third of a second per pixel.
    if (value == 0)
        z = a;
    else if (value >= maximum)
        z = b;
    else
        z = a + (b - a) * std::pow(double(value) / double(maximum), limiter.GetZoomCurveExponent());
    // Written as a negation so that a NaN factor is rejected along with zero and negative ones
    // before the reciprocal is taken.
    if (!GetActiveSequence() || !(z > 0)) return;
    mAppliedTimePerPixel = 1.0 / z;
    SetTimePerPixel(mAppliedTimePerPixel);
}

std::int32_t StoryrailCommonInfo::GetZoomReservedWidth() const {
    const StoryrailMetrics& m = Metrics();
    std::int64_t n = 0;
    bool haveTrack = false;
    if (const auto track = GetBackgroundTrack(kRowVideo)) {
        n = static_cast<std::int64_t>(track->GetTrackItems(BE::kListClipsAndGaps, true).size());
        haveTrack = true;
    }
    // haveTrack separates a missing track, which adds nothing, from an empty one, which gives -2 *
    // s4. Five items with s4 10 and a cell width of 100 reserve 130.
    const std::int64_t junctions = haveTrack ? std::int64_t(m.s4) * (n - 2) : 0;
    return ClampCoordinate(junctions + std::int64_t(GetCellWidth()));
}

bool StoryrailCommonInfo::HitTestItem(const Point& point, std::int32_t kind,
                                      std::shared_ptr<StoryrailGenericTrackItem>& item) const {
    const auto items = GetItemsOfKind(kind);
    for (const auto& candidate : *items) {
        const Rect r = candidate->GetRect();
        // The first match in list order wins, and item is left untouched on a miss.
        if (candidate->IsEnabled() && r.width > 0 && r.height > 0 && r.Contains(point)) {
            item = candidate;
            return true;
        }
    }
    return false;
}

// Looks at x alone, in the order video, title, audio, and unlike HitTestItem it also accepts
// disabled items. The right edge is excluded, so of two touching cells only the one starting at x
// matches.
bool StoryrailCommonInfo::FindItemAtX(std::int32_t x, std::shared_ptr<StoryrailGenericTrackItem>& item) const {
    for (std::int32_t kind : {kRowVideo, kRowTitle, kRowAudio}) {
        const auto items = GetItemsOfKind(kind);
        for (const auto& candidate : *items) {
            const Rect r = candidate->GetRect();
            if (r.x <= x && x < r.x + r.width) {
                item = candidate;
                return true;
            }
        }
    }
    return false;
}

// Returns an x coordinate, not an index. Positions inside a cell or past the last one are
// unchanged, those left of the row move to rowStart, and those in a gap move to the nearer edge,
// with a tie going left.
std::int32_t StoryrailCommonInfo::FindVideoItemAtX(std::int32_t x) const {
    const StoryrailMetrics& m = Metrics();
    if (x <= m.rowStart) return m.rowStart;
    std::int64_t g = m.rowStart;
    if (mVideoItems) {
        for (const auto& cell : *mVideoItems) {
            if (!IsCell(cell->PeekTrackItem())) continue;
            const Rect r = cell->GetRect();
            if (g <= x && x < r.x) return (r.x - x < x - g) ? r.x : static_cast<std::int32_t>(g);
            if (x < std::int64_t(r.x) + r.width) return x;
            g = std::int64_t(r.x) + r.width;
        }
    }
    return x;
}

namespace {

// The first selected item of rows 0, 1, 2 whose cell spans x and that is not
// an empty stretch; else any item at x. kind is -1 for the latter.
bool FindSplitItem(const StoryrailCommonInfo& model, std::int32_t x, std::shared_ptr<StoryrailGenericTrackItem>& out,
                   std::int32_t& kind) {
    const auto sequence = model.GetActiveSequence();
    for (std::int32_t k : {kRowVideo, kRowTitle, kRowAudio}) {
        const auto items = model.GetItemsOfKind(k);
        for (const auto& item : *items) {
            const Rect r = item->GetRect();
            const auto trackItem = item->GetTrackItem();
            if (r.x <= x && x < r.x + r.width && trackItem && trackItem->GetType() != BE::kTrackItemType_Empty &&
                model.IsTrackItemInSelection(sequence, trackItem)) {
                out = item;
                kind = k;
                return true;
            }
        }
    }
    kind = -1;
    return model.FindItemAtX(x, out);
}

}  // namespace

bool StoryrailCommonInfo::GetItemTypeAtCurrentTime() const {
    std::shared_ptr<StoryrailGenericTrackItem> item;
    std::int32_t kind = -1;
    if (!FindSplitItem(*this, TimeToPixel(currentTime, false), item, kind)) return false;
    // The item must be strictly wider than the bitmap; an equal width is not enough.
    return item->GetRect().width > SplitClipBitmapSize().width;
}

Rect StoryrailCommonInfo::GetItemMarkerRectAtX(std::int32_t x, bool& flipped) const {
    const StoryrailMetrics& m = Metrics();
    // x arrives in view coordinates, while item rectangles are compared in content coordinates,
    // hence the scroll offset is taken off. The result is built from x again.
    const std::int32_t h = x - mScrollOffset;
    std::shared_ptr<StoryrailGenericTrackItem> item;
    std::int32_t kind = -1;
    const bool found = FindSplitItem(*this, h, item, kind);
    const auto size = SplitClipBitmapSize();
    const int bw = size.width, bh = size.height;
    flipped = false;
    if (found) {
        const Rect r = item->GetRect();
        // Flips when too little of the item is left to the right of h. With an item from 100 to
        // 180 and a bitmap 20 wide, h 165 leaves 15 and flips, while 160 leaves 20 and does not.
        // An item no wider than the bitmap does not flip.
        flipped = bw < r.width && r.x + r.width - h < bw;
    }
    // A kind of -1, meaning an unselected item or none, uses the whole content area just as a
    // selected video item does, but without the s5 shift below.
    const Rect reference = kind == kRowTitle ? mTitleRow : (kind == kRowAudio ? mAudioRow : mContent);
    const std::int32_t offset = kind == kRowVideo ? m.s5 : 0;
    // The control starts one pixel right of x, or when flipped ends one pixel left of it: x 50 and
    // width 20 give 51 to 71 or 29 to 49.
    return {flipped ? x - bw - 1 : x + 1, reference.y + (reference.height - bh) / 2 + offset, bw, bh};
}

}  // namespace StoryrailBay
