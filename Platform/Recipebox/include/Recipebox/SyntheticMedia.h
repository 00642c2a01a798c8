#pragma once
// The stand-in media engine: renders a sequence without decoding real media.
// A clip shows its media's picture when the media path names a readable PNG
// or JPEG file, else a flat colour made from the clip's name; gaps are black.
// Audio clips play a tone; gaps are silent.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "BE/ISequence.h"

namespace Recipebox {

struct RGB {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const RGB&, const RGB&) = default;
};

// The flat colour of a clip without a readable picture.
RGB FlatColourForName(const qelcore::utility::PlatformString& name);
// The tone of audio clips, in hertz, and its amplitude (0 to 1).
inline constexpr double kToneFrequency = 440.0;
inline constexpr double kToneAmplitude = 0.25;

// An RGB picture, rows top-down, 3 bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG or JPEG file (by its content); empty when it is neither,
// cannot be read or is larger than 16384 pixels a side.
Picture DecodePicture(const qelcore::utility::PlatformString& path);

class SyntheticMediaEngine {
public:
    explicit SyntheticMediaEngine(const BE::Ref<BE::ISequence>& sequence);

    // The frame at time t, scaled to width × height (the topmost enabled clip).
    void RenderFrame(qelmediatypes::TickTime t, int width, int height, Picture& out);
    // Interleaved samples from start (count frames of channels samples).
    void RenderAudio(qelmediatypes::TickTime start, std::int64_t count, int sampleRate, int channels,
                     std::vector<float>& out) const;

private:
    struct Span {
        std::int64_t start = 0;  // ticks
        std::int64_t end = 0;
        std::int32_t track = 0;
        qelcore::utility::PlatformString name;
        qelcore::utility::PlatformString path;
    };
    const Picture* PictureFor(const Span& span);

    std::vector<Span> mVideo;
    std::vector<Span> mAudio;
    std::map<qelcore::utility::PlatformString, std::shared_ptr<Picture>> mPictures;
};

}  // namespace Recipebox
