#pragma once
// A stream of sound to the machine's speakers, opened through the window
// backend (the window system owns the sound device too). The player feeds it
// from the UI thread a little ahead of what is heard; the device plays what
// is queued and falls silent when it runs dry. Closing it (destroying)
// silences it at once.
#include <cstdint>

namespace Tuvex {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Appends frames of interleaved float samples (channels each, -1 to 1).
    virtual void Queue(const float* samples, std::int64_t frames) = 0;
    // Frames queued and not yet played.
    virtual std::int64_t QueuedFrames() const = 0;
    // Drops what is queued and not yet played (a jump or a stop).
    virtual void Clear() = 0;
};

}  // namespace Tuvex
