/*
 * Reads a clip's intrinsic motion (scale and centre, in percent) and writes it as libavfilter
 * graph text. MotionAt gives the values at one time, or nothing when the clip sits unchanged in
 * the frame; HasMotion answers for the whole clip without a time. MotionGraph turns the values
 * into crop, scale and overlay filters that place the clip over the picture labelled in0.
 */
#include "Recipebox/ClipMotion.h"

#include <algorithm>
#include <cmath>

#include "Varn/FilterParams.h"
#include "Varn/MatchNames.h"

namespace Recipebox {

namespace {
// Beyond these a clip is off the frame or larger than any graph should be.
constexpr double kMaxScale = 1000.0;
// In percent of the frame, so 1000 is ten frame widths or heights away.
constexpr double kFarOff = 1000.0;

BE::Ref<BE::IComponent> MotionOf(const BE::Ref<BE::IComponentChain>& chain) {
    if (!chain) return {};
    for (const auto& component : chain->GetComponents())
        if (component && component->IsIntrinsic() && component->GetMatchName() == Varn::kMatchnameMotion)
            return component;
    return {};
}

// The fallback from the motion parameter table, or 0 for a name that is not in it.
float Default(std::u16string_view name) {
    for (const Varn::FilterParam& param : Varn::kMotionParams)
        if (param.name == name) return param.fallback;
    return 0.0f;
}

constexpr std::u16string_view kMoving[] = {Varn::kMotionScale, Varn::kMotionPositionX, Varn::kMotionPositionY};

// Written so that a NaN fails the first comparison and becomes low; std::clamp would let it
// through to the rounding in MotionGraph.
double Clamped(double value, double low, double high) { return value >= low ? std::min(value, high) : low; }
}  // namespace

std::optional<ClipMotion> MotionAt(const BE::Ref<BE::IComponentChain>& chain, qelmediatypes::TickTime clipTime) {
    const auto motion = MotionOf(chain);
    if (!motion) return std::nullopt;
    const auto read = [&](std::u16string_view name) {
        const auto param = motion->FindParam(qelcore::utility::PlatformString(name));
        return param ? param->GetValueAt(clipTime) : Default(name);
    };
    ClipMotion at{Clamped(read(Varn::kMotionScale), 0, kMaxScale),
                  Clamped(read(Varn::kMotionPositionX), -kFarOff, kFarOff),
                  Clamped(read(Varn::kMotionPositionY), -kFarOff, kFarOff)};
    // Full size and centred changes nothing, so the caller gets no motion and needs no extra
    // filters.
    if (at.scale == 100.0 && at.centreX == 50.0 && at.centreY == 50.0) return std::nullopt;
    return at;
}

bool HasMotion(const BE::Ref<BE::IComponentChain>& chain) {
    const auto motion = MotionOf(chain);
    if (!motion) return false;
    for (const auto name : kMoving) {
        const auto param = motion->FindParam(qelcore::utility::PlatformString(name));
        if (!param) continue;
        // Keyframes count as motion whatever their values are, since the value may change along
        // the clip.
        if (!param->GetKeyframeValues().empty()) return true;
        Pell::ParamValue<float> value;
        param->GetValue(value);
        if (value.GetValue() != Default(name)) return true;
    }
    return false;
}

// clip is the graph text so far: "[in1]" is followed directly by the next filter, "[in1]hflip"
// needs a comma first.
std::string MotionGraph(const ClipMotion& motion, int width, int height, const PictureArea& picture,
                        std::string_view clip) {
    // The filters that follow the clip's section: after a label they start
    // a chain, after a filter they go on with it.
    const std::string from = std::string(clip) + (clip.empty() || clip.back() == ']' ? "" : ",");
    // A clip scaled to nothing goes off the frame: the picture below stays.
    if (motion.scale <= 0 || picture.width <= 0 || picture.height <= 0)
        return from + "scale=1:1[moved];[in0][moved]overlay=x=-2:y=-2:format=gbrp";
    // Example: in a 1920x1080 frame, scale 50 and centre 50/50 give a frame corner of 960 - 960 /
    // 2 = 480 and 540 - 540 / 2 = 270. A 1440x1080 picture at left 240 then becomes 720x540,
    // placed at x = 480 + 120 = 600, y = 270.
    const double scale = motion.scale / 100.0;
    // The whole frame is scaled about its centre and moved there; its picture
    // keeps its place in it.
    const long frameLeft = std::lround(width * motion.centreX / 100.0) - std::lround(width * scale) / 2;
    const long frameTop = std::lround(height * motion.centreY / 100.0) - std::lround(height * scale) / 2;
    // At least one pixel, because the scale filter reads a size of 0 as "keep the input size".
    const long w = std::max(1L, std::lround(picture.width * scale));
    const long h = std::max(1L, std::lround(picture.height * scale));
    const long x = frameLeft + std::lround(picture.left * scale);
    const long y = frameTop + std::lround(picture.top * scale);
    // The crop comes before the scale, so its numbers are in unscaled frame pixels; it cuts away
    // the borders that would otherwise cover the picture below.
    const std::string crop = picture.Fills(width, height)
                                 ? std::string()
                                 : "crop=" + std::to_string(picture.width) + ":" + std::to_string(picture.height) +
                                       ":" + std::to_string(picture.left) + ":" + std::to_string(picture.top) + ",";
    // The gbrp format keeps the overlay in RGB; its default would blend in subsampled YUV.
    return from + crop + "scale=" + std::to_string(w) + ":" + std::to_string(h) +
           "[moved];[in0][moved]overlay=x=" + std::to_string(x) + ":y=" + std::to_string(y) + ":format=gbrp";
}

}  // namespace Recipebox
