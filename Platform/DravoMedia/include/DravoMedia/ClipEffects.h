#pragma once
// The platform's video effects as libavfilter filters: what a clip's effect
// component of a match name draws, its parameters read by name (a parameter
// the component lacks takes its default). Effects that change the clip's own
// picture chain into one filter; a key makes parts of the clip transparent
// over the tracks below it; the track matte key shows the clip through the
// picture of another track, which is then not drawn itself. A match name not
// listed here draws nothing (the clip is shown unchanged).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Varn/FilterParams.h"

namespace Dravo::Media {

// A parameter of an effect: its name on the component and its default.
using EffectParam = Varn::FilterParam;

struct EffectFilter {
    enum class Kind {
        kPicture,     // filter: from the clip's RGB picture to its changed picture
        kKey,         // filter: from the clip's RGB picture to that picture with alpha
        kTrackMatte,  // filter: from the matte's RGB picture to the clip's opacity as grey
    };
    Kind kind = Kind::kPicture;
    // Empty when the parameters leave the picture as it is.
    std::string filter;
    // kTrackMatte: the matte's video track, counted from 0 ('Video 1').
    std::int32_t matteTrack = -1;
};

// A parameter's value by name (the default when the component lacks it).
using EffectParamReader = std::function<float(const EffectParam& param)>;

// The parameters an effect reads, with their defaults; empty for a match
// name that is not one of the platform's effects.
std::span<const EffectParam> PlatformEffectParams(std::u16string_view matchName);

// The filter of a platform effect with its parameters; none for a match name
// that is not one. Lengths in pixels are measured on a frame 1080 rows high
// and scaled to frameHeight.
std::optional<EffectFilter> PlatformEffectFilter(std::u16string_view matchName, const EffectParamReader& read,
                                                 std::int32_t frameHeight);

// Filter descriptions for FilterGraphs::Run: the clip [in0] through a
// chain of picture filters; the clip [in1] keyed by a key filter over the
// picture below it [in0]; the clip [in1] over [in0] through a matte [in2].
std::string PictureGraph(const std::string& chain);
std::string KeyGraph(const std::string& key);
std::string MatteGraph(const std::string& matte);
// A Gradient Wipe at progress (0 to 1) from the outgoing clip [in0] to the
// incoming one [in1], led by the image [in2]: the incoming clip shows where
// the image's luminance lies below the progress (dark parts first), with a
// soft edge of kGradientWipeSoftness levels.
inline constexpr int kGradientWipeSoftness = 32;
std::string GradientWipeGraph(double progress);

}  // namespace Dravo::Media
