#pragma once
// Small media files made on the spot with the media libraries, for the
// demo project, the tests and the benchmarks: an H.264 clip of a moving
// pattern with a tone (MP4, AAC sound), a PNG still and a WAV tone.
#include <cstdint>
#include <string>
#include <vector>

#include "qelmediatypes/PixelTypes.h"

namespace Dravo::Media {

struct SampleClipOptions {
    std::int32_t width = 320;
    std::int32_t height = 240;
    std::int32_t frameRate = 30;
    std::int32_t frames = 60;
    qelmediatypes::PixelAspectRatio pixelAspect = qelmediatypes::kPixelAspectRatio_Square;
    // Clockwise degrees a player turns the picture (stored as display metadata).
    std::int32_t rotation = 0;
    // Frames from one key frame to the next.
    std::int32_t keyInterval = 15;
    bool withAudio = true;
    double toneHertz = 440.0;
    double toneAmplitude = 0.5;  // 0 to 1
    std::int32_t sampleRate = 48000;
    // Encoder speed ("ultrafast" ... "medium") and constant rate factor.
    std::string preset = "ultrafast";
    std::int32_t crf = 18;
};

// The pattern of a frame: a diagonal colour ramp with a white bar and a
// black bar moving across, RGB rows top-down (3 bytes a pixel).
void DrawSamplePattern(std::int64_t frame, std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& rgb);

// Writes the clip; false (error says why) when the libraries refuse it.
bool WriteSampleClip(const std::string& path, const SampleClipOptions& options, std::string* error = nullptr);
// A PNG still of the pattern's first frame.
bool WriteSampleStill(const std::string& path, std::int32_t width, std::int32_t height, std::string* error = nullptr);
// A WAV file of a tone at half scale: 16-bit stereo at 48 kHz.
bool WriteSampleSound(const std::string& path, double seconds, double toneHertz = 440.0, std::string* error = nullptr);

}  // namespace Dravo::Media
