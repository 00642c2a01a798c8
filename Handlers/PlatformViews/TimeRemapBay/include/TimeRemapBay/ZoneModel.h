#pragma once
// The tool's state over one clip, in sequence time: the clip's span, the
// playhead within it and at most one time zone with its play speed. Times
// are kept on whole frames and inside the clip; a zone is at least a frame.
#include <cstdint>
#include <optional>

#include "qelmediatypes/TickTime.h"

namespace TimeRemapBay {

using qelmediatypes::TickTime;

struct TimeZone {
    TickTime start;
    TickTime end;
    double speed = 1.0;
};

enum class ZoneHandle { kStart, kEnd };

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

private:
    TickTime Frame(TickTime time) const;

    TickTime mStart;
    TickTime mEnd;
    std::int64_t mFrame = 1;
    TickTime mPlayhead;
    std::optional<TimeZone> mZone;
};

}  // namespace TimeRemapBay
