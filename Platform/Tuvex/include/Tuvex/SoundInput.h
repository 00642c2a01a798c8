#pragma once
// A stream of sound from the machine's default capture device (a
// microphone), opened through the window backend as sound output is. The
// device fills it on its own thread; the UI thread takes what has arrived.
// Closing it (destroying) stops the capture at once.
#include <cstdint>

namespace Tuvex {

class SoundInput {
public:
    virtual ~SoundInput() = default;
    // Moves up to maxFrames frames of interleaved float samples (channels
    // each, -1 to 1) that arrived since the last call into samples; answers
    // how many it moved.
    virtual std::int64_t Take(float* samples, std::int64_t maxFrames) = 0;
};

}  // namespace Tuvex
