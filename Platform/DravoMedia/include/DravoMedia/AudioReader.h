#pragma once
// Sound of a media file at media times, decoded and resampled to the rate
// and channel count asked for (float samples, interleaved). Reading on from
// where the last read ended decodes forward without seeking. Not for use by
// two threads at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qelmediatypes/TickTime.h"

namespace Dravo::Media {

class AudioReader {
public:
    // Empty (and error set) for a file without sound this engine decodes, or
    // a rate outside 8000 to 192000 or channels outside 1 to 8.
    static std::unique_ptr<AudioReader> Open(const std::string& path, std::int32_t sampleRate, std::int32_t channels,
                                             std::string* error = nullptr);
    ~AudioReader();
    AudioReader(const AudioReader&) = delete;
    AudioReader& operator=(const AudioReader&) = delete;

    // count frames of samples from the media time into out (resized);
    // silence before the start and past the end. Count is capped at ten
    // seconds' worth a call.
    void Read(qelmediatypes::TickTime start, std::int64_t count, std::vector<float>& out);

private:
    struct Impl;
    explicit AudioReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Dravo::Media
