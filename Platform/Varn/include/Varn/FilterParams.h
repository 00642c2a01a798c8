#pragma once
// The parameters of the platform's video effects, by match name, with the
// values a newly applied effect starts from. A clip's component of one of
// these effects carries them from the moment it is applied, so the effect
// shows at once and its controls have values to change; the renderer reads
// a parameter a component lacks at the same default.
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace Varn {

struct FilterParam {
    std::u16string_view name;
    float fallback = 0.0f;
};

// Shake Reduction: the clip steadied against the frame before it. It reads
// no parameter.
inline constexpr char16_t kMatchnameShakeReduction[] = u"Shake Reduction";

// One table per effect; the renderer reads a row by its place.
inline constexpr FilterParam kBlurParams[] = {{u"Blurriness", 10.0f}};
inline constexpr FilterParam kBrightnessParams[] = {{u"Brightness", 0.0f}, {u"Contrast", 0.0f}};
inline constexpr FilterParam kSaturationParams[] = {{u"Saturation", 0.0f}};
inline constexpr FilterParam kHueSaturationParams[] = {{u"Hue", 0.0f}, {u"Saturation", 0.0f}, {u"Lightness", 0.0f}};
inline constexpr FilterParam kTemperatureParams[] = {{u"Temperature", 0.0f}, {u"Tint", 0.0f}};
inline constexpr FilterParam kLumaKeyParams[] = {{u"Threshold", 20.0f}, {u"Cutoff", 0.0f}};
// The key colour is packed 0xRRGGBB.
inline constexpr FilterParam kColourKeyParams[] = {
    {u"Key Color", float(0x00FF00)}, {u"Similarity", 30.0f}, {u"Blend", 10.0f}};
// Matte: 'Video N' (0: none); Composite Using: 0 its alpha, 1 its luma.
inline constexpr FilterParam kTrackMatteParams[] = {{u"Matte", 0.0f}, {u"Composite Using", 1.0f}, {u"Reverse", 0.0f}};
// Crimson Mono is a hue/saturation/lightness tuner of six colour ranges,
// three parameters each in kTunerColours' order: hue (degrees, -180 to 180),
// saturation and lightness (-100 to 100). It starts with every colour but
// the reds without its saturation, so the reds alone keep their colour.
inline constexpr std::u16string_view kTunerColours[] = {u"Reds",  u"Yellows", u"Greens",
                                                        u"Cyans", u"Blues",   u"Magentas"};
inline constexpr std::size_t kTunerSettings = 3;  // hue, saturation, lightness
inline constexpr FilterParam kColourPopParams[] = {
    {u"Reds Hue", 0.0f},      {u"Reds Saturation", 0.0f},        {u"Reds Lightness", 0.0f},
    {u"Yellows Hue", 0.0f},   {u"Yellows Saturation", -100.0f},  {u"Yellows Lightness", 0.0f},
    {u"Greens Hue", 0.0f},    {u"Greens Saturation", -100.0f},   {u"Greens Lightness", 0.0f},
    {u"Cyans Hue", 0.0f},     {u"Cyans Saturation", -100.0f},    {u"Cyans Lightness", 0.0f},
    {u"Blues Hue", 0.0f},     {u"Blues Saturation", -100.0f},    {u"Blues Lightness", 0.0f},
    {u"Magentas Hue", 0.0f},  {u"Magentas Saturation", -100.0f}, {u"Magentas Lightness", 0.0f},
};
static_assert(std::size(kColourPopParams) == std::size(kTunerColours) * kTunerSettings);
inline constexpr FilterParam kLensParams[] = {{u"Curvature", 0.0f}};
// Exposure: -100 to 100, two stops either way.
inline constexpr FilterParam kExposureParams[] = {{u"Exposure", 0.0f}};
// Auto Color: how much of the stretch of each colour channel to its full
// range is applied, in percent.
inline constexpr FilterParam kAutoColorParams[] = {{u"Amount", 100.0f}};
inline constexpr FilterParam kSharpenParams[] = {{u"Sharpen Amount", 20.0f}};
inline constexpr FilterParam kExtractParams[] = {{u"Black Input Level", 64.0f}, {u"White Input Level", 192.0f}};
// The system's own vibrance (its plug-in, "QNDR Vibrance"): -100 to 100.
// Its plug-in leaves the picture as it is by default; put on a clip from
// the Effects panel it starts at half, so it shows at once and carries the
// parameter its controls change.
inline constexpr FilterParam kVibranceParams[] = {{u"Vibrance", 50.0f}};

// The Motion component every video clip carries: its scale in percent, its
// rotation in degrees clockwise and where its centre is, in percent of the
// frame's width and height (50, 50: centred).
inline constexpr std::u16string_view kMotionScale = u"Scale";
inline constexpr std::u16string_view kMotionRotation = u"Rotation";
inline constexpr std::u16string_view kMotionPositionX = u"Position X";
inline constexpr std::u16string_view kMotionPositionY = u"Position Y";
inline constexpr FilterParam kMotionParams[] = {
    {kMotionScale, 100.0f}, {kMotionRotation, 0.0f}, {kMotionPositionX, 50.0f}, {kMotionPositionY, 50.0f}};

// The parameters of the effect of a match name; empty for one that is not
// one of the platform's effects or the vibrance (the system's other effects
// keep their plug-ins' own).
std::span<const FilterParam> DefaultFilterParams(std::u16string_view matchName);

}  // namespace Varn
