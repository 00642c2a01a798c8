#include "DravoMedia/ClipEffects.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "Varn/FilterParams.h"

namespace Dravo::Media {

namespace {

using Kind = EffectFilter::Kind;

// Numbers in the filters' own notation, whatever the process's locale.
std::string Number(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    return std::string(text, written.ptr);
}

std::string Hex(std::uint32_t rgb) {
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, rgb & 0xFFFFFF, 16);
    return "0x" + std::string(6 - (written.ptr - text), '0') + std::string(text, written.ptr);
}

// A slider value kept inside its range (NaN takes the low end).
float Clamped(float value, float low, float high) { return value >= low ? std::min(value, high) : low; }

// The parameter tables are the effects' own (Varn/FilterParams.h): a
// component applied from a panel starts from the same defaults.
constexpr auto& kBlur = Varn::kBlurParams;
constexpr auto& kBrightness = Varn::kBrightnessParams;
constexpr auto& kSaturation = Varn::kSaturationParams;
constexpr auto& kHueSaturation = Varn::kHueSaturationParams;
constexpr auto& kTemperature = Varn::kTemperatureParams;
constexpr auto& kLumaKey = Varn::kLumaKeyParams;
constexpr auto& kColourKey = Varn::kColourKeyParams;
constexpr auto& kTrackMatte = Varn::kTrackMatteParams;
constexpr auto& kColourPop = Varn::kColourPopParams;
constexpr auto& kLens = Varn::kLensParams;
constexpr auto& kSharpen = Varn::kSharpenParams;
constexpr auto& kExtract = Varn::kExtractParams;
constexpr auto& kExposure = Varn::kExposureParams;
constexpr auto& kAutoColor = Varn::kAutoColorParams;

using Builder = EffectFilter (*)(const EffectParamReader& read, std::int32_t frameHeight);

// Blurriness is about three deviations of the blur, in pixels of a 1080-row frame.
EffectFilter GaussianBlur(const EffectParamReader& read, std::int32_t frameHeight) {
    const double sigma = Clamped(read(kBlur[0]), 0, 500) / 3.0 * frameHeight / 1080.0;
    if (sigma < 0.05) return {};
    return {Kind::kPicture, "format=gbrp,gblur=sigma=" + Number(std::min(sigma, 1024.0))};
}

// Two box passes (close to a Gaussian) of half the blurriness each side, no
// wider than the picture allows.
EffectFilter FastBlur(const EffectParamReader& read, std::int32_t frameHeight) {
    const long radius = std::lround(Clamped(read(kBlur[0]), 0, 500) / 2.0 * frameHeight / 1080.0);
    if (radius < 1) return {};
    return {Kind::kPicture,
            "format=gbrp,boxblur=lr='min(" + std::to_string(radius) + ",max(0,min(w,h)/2-1))':lp=2"};
}

EffectFilter BrightnessContrast(const EffectParamReader& read, std::int32_t) {
    const float brightness = Clamped(read(kBrightness[0]), -100, 100);
    const float contrast = Clamped(read(kBrightness[1]), -100, 100);
    if (brightness == 0 && contrast == 0) return {};
    return {Kind::kPicture, "format=yuv444p,eq=brightness=" + Number(brightness / 200.0) +
                                ":contrast=" + Number(1.0 + contrast / 100.0)};
}

EffectFilter Saturation(const EffectParamReader& read, std::int32_t) {
    const float saturation = Clamped(read(kSaturation[0]), -100, 100);
    if (saturation == 0) return {};
    return {Kind::kPicture, "format=yuv444p,hue=s=" + Number(1.0 + saturation / 100.0)};
}

EffectFilter HueSaturation(const EffectParamReader& read, std::int32_t) {
    const float hue = Clamped(read(kHueSaturation[0]), -180, 180);
    const float saturation = Clamped(read(kHueSaturation[1]), -100, 100);
    const float lightness = Clamped(read(kHueSaturation[2]), -100, 100);
    if (hue == 0 && saturation == 0 && lightness == 0) return {};
    return {Kind::kPicture, "format=yuv444p,hue=h=" + Number(hue) + ":s=" + Number(1.0 + saturation / 100.0) +
                                ":b=" + Number(lightness / 20.0)};
}

// Warmer (a positive temperature) is the light of a lower colour
// temperature; a positive tint takes green away (towards magenta), a
// negative one adds it.
EffectFilter TemperatureTint(const EffectParamReader& read, std::int32_t) {
    const float temperature = Clamped(read(kTemperature[0]), -100, 100);
    const float tint = Clamped(read(kTemperature[1]), -100, 100);
    std::string chain;
    if (temperature != 0) chain = "colortemperature=temperature=" + Number(6500.0 - temperature * 35.0);
    if (tint != 0) chain += (chain.empty() ? "" : ",") + std::string("colorchannelmixer=gg=") + Number(1.0 - tint / 250.0);
    return {Kind::kPicture, chain};
}

// Dark parts (luma below the threshold) go transparent; the cutoff softens
// the edge.
EffectFilter LumaKey(const EffectParamReader& read, std::int32_t) {
    const float threshold = Clamped(read(kLumaKey[0]), 0, 100);
    const float cutoff = Clamped(read(kLumaKey[1]), 0, 100);
    if (threshold == 0) return {Kind::kKey, {}};
    return {Kind::kKey, "format=yuva444p,lumakey=threshold=0:tolerance=" + Number(threshold / 100.0) +
                            ":softness=" + Number(cutoff / 100.0)};
}

// The key colour is packed 0xRRGGBB.
EffectFilter ColourKey(const EffectParamReader& read, std::int32_t) {
    const auto colour = static_cast<std::uint32_t>(Clamped(read(kColourKey[0]), 0, float(0xFFFFFF)));
    const float similarity = Clamped(read(kColourKey[1]), 1, 100);
    const float blend = Clamped(read(kColourKey[2]), 0, 100);
    return {Kind::kKey, "format=rgba,colorkey=color=" + Hex(colour) + ":similarity=" + Number(similarity / 100.0) +
                            ":blend=" + Number(blend / 100.0)};
}

// The matte is 'Video N' (0: none); composite using its alpha (0: where it
// has a picture, as the tracks carry no alpha of their own) or its luma (1);
// reversed, the clip shows where the matte does not.
EffectFilter TrackMatte(const EffectParamReader& read, std::int32_t) {
    const auto track = static_cast<std::int32_t>(Clamped(read(kTrackMatte[0]), 0, 99)) - 1;
    const bool luma = read(kTrackMatte[1]) >= 0.5f;
    const bool reverse = read(kTrackMatte[2]) >= 0.5f;
    std::string matte =
        luma ? "colorchannelmixer=rr=0.299:rg=0.587:rb=0.114:gr=0.299:gg=0.587:gb=0.114:br=0.299:bg=0.587:bb=0.114"
             : "colorchannelmixer=rr=1:rg=1:rb=1:gr=1:gg=1:gb=1:br=1:bg=1:bb=1,"
               "lutrgb=r='if(val,255,0)':g='if(val,255,0)':b='if(val,255,0)'";
    if (reverse) matte += ",negate";
    return {Kind::kTrackMatte, matte + ",format=gbrp", track};
}

// The tuner: each colour range whose settings change it, through one
// hue/saturation pass of its own (reds, yellows, greens, cyans, blues,
// magentas, as the filter names them). At the filter's strength 2 a colour
// of the range takes the whole change and one between two ranges part of
// it (at its default of 1 even a plain blue keeps half its colour).
EffectFilter ColourPop(const EffectParamReader& read, std::int32_t) {
    constexpr const char* kRanges[] = {"r", "y", "g", "c", "b", "m"};
    static_assert(std::size(kRanges) == std::size(Varn::kTunerColours));
    std::string chain;
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        const float hue = Clamped(read(kColourPop[i * Varn::kTunerSettings]), -180, 180);
        const float saturation = Clamped(read(kColourPop[i * Varn::kTunerSettings + 1]), -100, 100);
        const float lightness = Clamped(read(kColourPop[i * Varn::kTunerSettings + 2]), -100, 100);
        if (hue == 0 && saturation == 0 && lightness == 0) continue;
        chain += (chain.empty() ? "format=gbrp," : ",") + std::string("huesaturation=colors=") + kRanges[i] +
                 ":hue=" + Number(hue) + ":saturation=" + Number(saturation / 100.0) +
                 ":intensity=" + Number(lightness / 100.0) + ":strength=2";
    }
    return {Kind::kPicture, chain};
}

// A negative curvature straightens a fish-eye picture.
EffectFilter LensDistortion(const EffectParamReader& read, std::int32_t) {
    const float curvature = Clamped(read(kLens[0]), -100, 100);
    if (curvature == 0) return {};
    return {Kind::kPicture, "format=gbrp,lenscorrection=k1=" + Number(curvature / 200.0) + ":k2=0"};
}

EffectFilter Sharpen(const EffectParamReader& read, std::int32_t) {
    const float amount = Clamped(read(kSharpen[0]), 0, 100);
    if (amount == 0) return {};
    return {Kind::kPicture, "format=yuv444p,unsharp=la=" + Number(amount / 20.0)};
}

// In stops of light: 50 is one stop brighter.
EffectFilter Exposure(const EffectParamReader& read, std::int32_t) {
    const float exposure = Clamped(read(kExposure[0]), -100, 100);
    if (exposure == 0) return {};
    return {Kind::kPicture, "format=gbrpf32le,exposure=exposure=" + Number(exposure / 50.0)};
}

// Each colour channel stretched from its darkest to its lightest value in
// the picture over the whole range, which takes a cast away.
EffectFilter AutoColor(const EffectParamReader& read, std::int32_t) {
    const float amount = Clamped(read(kAutoColor[0]), 0, 100);
    if (amount == 0) return {};
    return {Kind::kPicture, "format=gbrp,normalize=independence=1:smoothing=0:strength=" + Number(amount / 100.0)};
}

// Black and white: white where the luma lies between the two levels.
EffectFilter Extract(const EffectParamReader& read, std::int32_t) {
    const auto black = static_cast<int>(Clamped(read(kExtract[0]), 0, 255));
    const auto white = static_cast<int>(Clamped(read(kExtract[1]), 0, 255));
    return {Kind::kPicture, "format=yuv444p,lutyuv=y='if(between(val," + std::to_string(black) + "," +
                                std::to_string(white) + "),235,16)':u=128:v=128"};
}

// Steadied against the frame before, which the filter keeps from one frame
// to the next: the graph lives as long as the clip's chain stays the same.
EffectFilter ShakeReduction(const EffectParamReader&, std::int32_t) {
    return {Kind::kPicture, "format=yuv444p,deshake=search=less"};
}

struct Entry {
    std::u16string_view matchName;
    Builder build;
};

constexpr std::array kEffects{
    Entry{u"Gaussian Blur", GaussianBlur},
    Entry{u"Fast Blur", FastBlur},
    Entry{u"Brightness & Contrast", BrightnessContrast},
    Entry{u"Brightness", BrightnessContrast},
    Entry{u"Saturation", Saturation},
    Entry{u"Hue Saturation", HueSaturation},
    Entry{u"Temperature & Tint", TemperatureTint},
    Entry{u"Luma Key", LumaKey},
    Entry{u"Zentrix Key", ColourKey},
    Entry{u"Track Matte Key", TrackMatte},
    Entry{u"Crimson Mono", ColourPop},
    Entry{u"Lens Distortion", LensDistortion},
    Entry{u"Sharpen", Sharpen},
    Entry{u"Extract", Extract},
    Entry{u"Exposure", Exposure},
    Entry{u"Auto Color", AutoColor},
    Entry{Varn::kMatchnameShakeReduction, ShakeReduction},
};

const Entry* Find(std::u16string_view matchName) {
    const auto it = std::find_if(kEffects.begin(), kEffects.end(),
                                 [&](const Entry& entry) { return entry.matchName == matchName; });
    return it == kEffects.end() ? nullptr : &*it;
}

}  // namespace

std::span<const EffectParam> PlatformEffectParams(std::u16string_view matchName) {
    return Find(matchName) ? Varn::DefaultFilterParams(matchName) : std::span<const EffectParam>{};
}

std::optional<EffectFilter> PlatformEffectFilter(std::u16string_view matchName, const EffectParamReader& read,
                                                 std::int32_t frameHeight) {
    const Entry* entry = Find(matchName);
    if (!entry) return std::nullopt;
    return entry->build(read, std::max(frameHeight, 1));
}

std::string PictureGraph(const std::string& chain) { return "[in0]" + chain; }

std::string KeyGraph(const std::string& key) { return "[in1]" + key + "[keyed];[in0][keyed]overlay=format=gbrp"; }

std::string MatteGraph(const std::string& matte) {
    return "[in2]" + matte + "[matte];[in0]format=gbrp[below];[in1]format=gbrp[clip];[below][clip][matte]maskedmerge";
}

std::string GradientWipeGraph(double progress) {
    // The threshold sweeps from below black to past white, so the wipe
    // starts and ends with one clip whole. In tenths, so that frames a
    // little apart share their graph.
    const int tenths = static_cast<int>(std::lround(std::clamp(progress, 0.0, 1.0) * (255 + kGradientWipeSoftness) * 10));
    const std::string threshold = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    const std::string gain = std::to_string(255.0 / kGradientWipeSoftness);
    return "[in2]format=gray,lut=c0='clip((" + threshold + "-val)*" + gain +
           ",0,255)',format=gbrp[mask];[in0]format=gbrp[outgoing];[in1]format=gbrp[incoming];[outgoing][incoming][mask]maskedmerge";
}

}  // namespace Dravo::Media
