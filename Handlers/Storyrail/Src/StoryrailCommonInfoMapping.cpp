// The time scale and zoom from the sequence, the layout's questions asked
// with them, and the split-clip control.
#include <cmath>
#include <limits>

#include "BE/Preferences/IProperties.h"
#include "Dravo/SequenceActions.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "Tesk/Player.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/ZoomLimiter.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

namespace {

const char* const kTimePerPixelKey = "TL.SQTimePerPixel";

Tuvex::Extent SplitClipBitmapSize() {
    static const Tuvex::Extent size = Tuvex::BitmapDB::Get(Tuvex::kSplitClipNormalImage).GetSize();
    return size;
}

}  // namespace

StoryrailTimeScale StoryrailCommonInfo::GetTimeScale() const {
    StoryrailTimeScale scale{GetTimePerPixel(), std::nullopt};
    if (GetActiveSequence()) {
        qelmediatypes::FrameRate rate(std::numeric_limits<std::int64_t>::max());
        GetSequenceFrameRate(rate);
        scale.alignment = rate;
    }
    return scale;
}

StoryrailDropInputs StoryrailCommonInfo::GetDropInputs() const {
    StoryrailDropInputs inputs;
    inputs.scale = GetTimeScale();
    if (const auto player = mViewState.GetPlayer()) inputs.playerPosition = player->GetCurrentPosition();
    inputs.currentTime = mViewState.GetCurrentTime();
    inputs.endDropZoneShown = mViewState.IsEndDropZoneShown();
    inputs.endDropZoneRect = mViewState.GetEndDropZoneRect();
    inputs.scrollOffset = scrollOffset();
    inputs.isSelected = [this, sequence = GetActiveSequence()](const BE::Ref<BE::ITrackItem>& item) {
        return IsTrackItemInSelection(sequence, item);
    };
    return inputs;
}

std::int32_t StoryrailCommonInfo::TimeToPixel(TickTime time, bool atEnd) const {
    // Time to x never aligns: the sequence's frame rate is not needed.
    return mLayout.TimeToPixel(time, atEnd, {GetTimePerPixel(), std::nullopt});
}

TickTime& StoryrailCommonInfo::PixelToTime(TickTime& time, std::int32_t x) const {
    return time = mLayout.PixelToTime(x, GetTimeScale());
}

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
    if (value == 0)
        z = a;
    else if (value >= maximum)
        z = b;
    else
        z = a + (b - a) * std::pow(double(value) / double(maximum), limiter.GetZoomCurveExponent());
    if (!GetActiveSequence() || !(z > 0)) return;
    mAppliedTimePerPixel = 1.0 / z;
    SetTimePerPixel(mAppliedTimePerPixel);
}

std::int32_t StoryrailCommonInfo::GetZoomReservedWidth() const {
    const StoryrailMetrics& m = mLayout.metrics;
    std::int64_t n = 0;
    bool haveTrack = false;
    if (const auto track = GetBackgroundTrack(kRowVideo)) {
        n = static_cast<std::int64_t>(track->GetTrackItems(BE::kListClipsAndGaps, true).size());
        haveTrack = true;
    }
    const std::int64_t junctions = haveTrack ? std::int64_t(m.s4) * (n - 2) : 0;
    return ClampCoordinate(junctions + std::int64_t(GetCellWidth()));
}

bool StoryrailCommonInfo::HitTestItem(const Point& point, RowKind kind,
                                      std::shared_ptr<StoryrailGenericTrackItem>& item) const {
    return mLayout.HitTestItem(point, kind, item);
}

bool StoryrailCommonInfo::FindItemAtX(std::int32_t x, std::shared_ptr<StoryrailGenericTrackItem>& item) const {
    return mLayout.FindItemAtX(x, item);
}

std::int32_t StoryrailCommonInfo::FindVideoItemAtX(std::int32_t x) const { return mLayout.FindVideoItemAtX(x); }

bool StoryrailCommonInfo::GetItemTypeAtCurrentTime() const {
    std::shared_ptr<StoryrailGenericTrackItem> item;
    std::optional<RowKind> kind;
    if (!mLayout.FindSplitItem(TimeToPixel(mViewState.GetCurrentTime(), false), GetDropInputs(), item, kind))
        return false;
    return item->GetRect().width > SplitClipBitmapSize().width;
}

Rect StoryrailCommonInfo::GetItemMarkerRectAtX(std::int32_t x, bool& flipped) const {
    const StoryrailMetrics& m = mLayout.metrics;
    const std::int32_t h = x - scrollOffset();
    std::shared_ptr<StoryrailGenericTrackItem> item;
    std::optional<RowKind> kind;
    const bool found = mLayout.FindSplitItem(h, GetDropInputs(), item, kind);
    const auto size = SplitClipBitmapSize();
    const int bw = size.width, bh = size.height;
    flipped = false;
    if (found) {
        const Rect r = item->GetRect();
        flipped = bw < r.width && r.x + r.width - h < bw;
    }
    const StoryrailRows& rows = mLayout.rows;
    const Rect reference = kind == kRowTitle ? rows.title : (kind == kRowAudio ? rows.audio : rows.content);
    const std::int32_t offset = kind == kRowVideo ? m.s5 : 0;
    return {flipped ? x - bw - 1 : x + 1, reference.y + (reference.height - bh) / 2 + offset, bw, bh};
}

Rect StoryrailCommonInfo::GetInsertionMarkerRect(const Point& point, TickTime& time, bool nearestJunction,
                                                 bool ontoClip, bool useEndDropZone) const {
    return mLayout.GetInsertionMarkerRect(point, time, nearestJunction, ontoClip, useEndDropZone, GetDropInputs());
}

Rect& StoryrailCommonInfo::GetJunctionMarkerRect(Rect& out, const std::shared_ptr<StoryrailVideoTrackItem>& a,
                                                 const std::shared_ptr<StoryrailVideoTrackItem>& b, std::int32_t x,
                                                 TickTime& time, bool useEndDropZone) const {
    return out = mLayout.GetJunctionMarkerRect(a, b, x, time, useEndDropZone, GetDropInputs());
}

Rect& StoryrailCommonInfo::FindNearestEdit(Rect& out, const Point& point, TickTime& time, RowKind kind,
                                           bool stopAtSelected, bool appendWhenFar) const {
    return out = mLayout.FindNearestEdit(point, time, kind, stopAtSelected, appendWhenFar, GetDropInputs());
}

Rect& StoryrailCommonInfo::FindNearestAudioEdit(Rect& out, const Point& point, TickTime& time, RowKind, bool,
                                                bool) const {
    return out = mLayout.FindNearestAudioEdit(point, time, GetDropInputs());
}

}  // namespace StoryrailBay
