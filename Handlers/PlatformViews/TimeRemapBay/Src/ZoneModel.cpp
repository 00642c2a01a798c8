/*
 * Keeps the clip's span, the playhead and at most one zone, in ticks, with positions snapped to
 * frames counted from the clip's start. SetClip must come first; the editing calls return false
 * when they have no clip or zone to work on. SpeedParts then turns a finished zone into stretches
 * of constant speed for applying.
 */
#include "TimeRemapBay/ZoneModel.h"

#include <algorithm>
#include <cmath>

namespace TimeRemapBay {

void ZoneModel::SetClip(TickTime start, TickTime end, std::int64_t ticksPerFrame) {
    mFrame = std::max<std::int64_t>(ticksPerFrame, 1);
    mZone.reset();
    // A span shorter than one frame is treated as no clip.
    if (end.GetTicks() - start.GetTicks() < mFrame) {
        mStart = mEnd = mPlayhead = TickTime();
        return;
    }
    mStart = start;
    mEnd = end;
    mPlayhead = start;
}

// Rounds down to a frame's start and stops at the last whole frame. With a start of 100, an end of
// 150 and frames of 10, 137 gives 130 and 150 gives 140.
TickTime ZoneModel::Frame(TickTime time) const {
    const std::int64_t last = mEnd.GetTicks() - mFrame;
    const std::int64_t t = std::clamp(time.GetTicks(), mStart.GetTicks(), std::max(last, mStart.GetTicks()));
    return TickTime(mStart.GetTicks() + (t - mStart.GetTicks()) / mFrame * mFrame);
}

void ZoneModel::SetPlayhead(TickTime time) {
    if (HasClip()) mPlayhead = Frame(time);
}

// Replaces any earlier zone. The length is a quarter of the clip in whole frames, at least one: 10
// frames give 2. It is cut short at the clip's end.
bool ZoneModel::AddZone() {
    if (!HasClip()) return false;
    const std::int64_t quarter = (mEnd.GetTicks() - mStart.GetTicks()) / 4 / mFrame * mFrame;
    const std::int64_t length = std::max(quarter, mFrame);
    const TickTime end(std::min(mPlayhead.GetTicks() + length, mEnd.GetTicks()));
    mZone = TimeZone{mPlayhead, end, 1.0};
    return true;
}

bool ZoneModel::MoveHandle(ZoneHandle handle, TickTime time) {
    if (!mZone) return false;
    if (handle == ZoneHandle::kStart) {
        const std::int64_t latest = mZone->end.GetTicks() - mFrame;
        mZone->start = Frame(TickTime(std::min(time.GetTicks(), latest)));
    } else {
        // The end may sit on the clip's end, past its last frame's start.
        const std::int64_t earliest = mZone->start.GetTicks() + mFrame;
        const std::int64_t t = std::clamp(time.GetTicks(), earliest, mEnd.GetTicks());
        const std::int64_t onFrame = mStart.GetTicks() + (t - mStart.GetTicks() + mFrame / 2) / mFrame * mFrame;
        // Rounding to the nearest frame can pass the end of a clip that is not whole frames long:
        // with frames of 10 and an end of 27, 26 becomes 30 and is brought back to 27.
        mZone->end = TickTime(std::clamp(onFrame, earliest, mEnd.GetTicks()));
    }
    return true;
}

bool ZoneModel::SetSpeed(double speed) {
    if (!mZone || !std::isfinite(speed) || speed <= 0.0) return false;
    mZone->speed = speed;
    return true;
}

bool ZoneModel::SetEase(ZoneEase ease, bool on) {
    if (!mZone) return false;
    (ease == ZoneEase::kIn ? mZone->easeIn : mZone->easeOut) = on;
    return true;
}

// The parts touch, run in time order and cover the whole zone; ApplyTimeZone relies on this when
// it cuts and slows from the back.
std::vector<SpeedPart> SpeedParts(const TimeZone& zone, std::int64_t ticksPerFrame) {
    const std::int64_t frame = std::max<std::int64_t>(ticksPerFrame, 1);
    const std::int64_t length = zone.end.GetTicks() - zone.start.GetTicks();
    if (length <= 0) return {};
    // Each step of a ramp is whole frames long, a quarter of the zone shared
    // among the steps; the zone keeps at least a frame at its own speed.
    const std::int64_t step = length / 4 / kEaseSteps / frame * frame;
    const int ramps = int(zone.easeIn) + int(zone.easeOut);
    if (ramps == 0 || step < frame || length - ramps * kEaseSteps * step < frame)
        return {{zone.start, zone.end, zone.speed}};
    // Neighbouring steps differ by the same ratio. If kEaseSteps is 2, a 2x zone ramps through
    // about 1.26 and 1.59.
    const auto rampSpeed = [&](int k) { return std::pow(zone.speed, double(k) / (kEaseSteps + 1)); };
    std::vector<SpeedPart> parts;
    std::int64_t at = zone.start.GetTicks();
    if (zone.easeIn)
        for (int k = 1; k <= kEaseSteps; ++k, at += step) parts.push_back({TickTime(at), TickTime(at + step), rampSpeed(k)});
    const std::int64_t middleEnd = zone.end.GetTicks() - (zone.easeOut ? kEaseSteps * step : 0);
    parts.push_back({TickTime(at), TickTime(middleEnd), zone.speed});
    at = middleEnd;
    if (zone.easeOut)
        for (int k = kEaseSteps; k >= 1; --k, at += step) parts.push_back({TickTime(at), TickTime(at + step), rampSpeed(k)});
    return parts;
}

}  // namespace TimeRemapBay
