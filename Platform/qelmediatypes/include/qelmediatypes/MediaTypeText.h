#pragma once
// The media types' text forms of rates, as reports and analytics show them.
#include <string>

#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/PixelTypes.h"

namespace qelmediatypes {

// Frames per second, shortest form that reads back ("30", "29.97002997002997");
// "0" for the zero rate.
std::string FrameRateToText(const FrameRate& rate);
// Numerator and denominator ("10:11").
std::string PixelAspectRatioToText(const PixelAspectRatio& ratio);
// Samples per second ("48000").
std::string SampleRateToText(std::int32_t samplesPerSecond);

}  // namespace qelmediatypes
