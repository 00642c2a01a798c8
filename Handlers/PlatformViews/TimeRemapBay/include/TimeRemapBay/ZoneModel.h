#pragma once
// The tool's state over one clip, in sequence time: the clip's span, the
// playhead within it and at most one time zone with its play speed and its
// eases. Times are kept on whole frames and inside the clip; a zone is at
// least a frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "qelmediatypes/TickTime.h"

namespace TimeRemapBay {

using qelmediatypes::TickTime;

struct TimeZone {
    TickTime start;
    TickTime end;
    double speed = 1.0;
    // The speed changes in steps over the zone's first (last) quarter
    // instead of at once at its edge.
    bool easeIn = false;
    bool easeOut = false;
};

enum class ZoneHandle { kStart, kEnd };
enum class ZoneEase { kIn, kOut };

// A stretch of the clip that plays at one speed.
struct SpeedPart {
    TickTime start;
    TickTime end;
    double speed = 1.0;
};

// The stretches a zone plays as, in time order and on whole frames: the
// zone itself, or with an ease its ramp of kEaseSteps stretches whose
// speeds go evenly (by ratio) from 1 towards the zone's speed, and the rest
// of the zone at that speed. A zone too short for a ramp of whole frames on
// each eased side is played without it.
inline constexpr int kEaseSteps = 2;
std::vector<SpeedPart> SpeedParts(const TimeZone& zone, std::int64_t ticksPerFrame);

class ZoneModel {
public:
    // A new clip: the playhead at its start, no zone. A span without a
    // frame in it leaves the model empty.
    void SetClip(TickTime start, TickTime end, std::int64_t ticksPerFrame);
    bool HasClip() const { return mEnd > mStart; }
    TickTime GetClipStart() const { return mStart; }
    TickTime GetClipEnd() const { return mEnd; }

    TickTime GetPlayhead() const { return mPlayhead; }
    // Clamped into the clip, on the frame at or before the time.
    void SetPlayhead(TickTime time);

    const std::optional<TimeZone>& GetZone() const { return mZone; }
    // A zone from the playhead, a quarter of the clip long (at least a
    // frame, at most to the clip's end), in place of any other; false
    // without a clip.
    bool AddZone();
    // Moves a handle of the zone, kept inside the clip and a frame from the
    // other handle; false without a zone.
    bool MoveHandle(ZoneHandle handle, TickTime time);
    // False without a zone or for a speed that is not positive.
    bool SetSpeed(double speed);
    // False without a zone.
    bool SetEase(ZoneEase ease, bool on);
    std::int64_t GetTicksPerFrame() const { return mFrame; }

private:
    TickTime Frame(TickTime time) const;

    TickTime mStart;
    TickTime mEnd;
    std::int64_t mFrame = 1;
    TickTime mPlayhead;
    std::optional<TimeZone> mZone;
};

}  // namespace TimeRemapBay
