/*
 * Finds an effect's default parameters by a linear search through a fixed table of match names.
 * The comparison is exact, case included: "Fast Blur" gives the single row Blurriness 10, "fast
 * blur" gives nothing. The spans view constant arrays that last as long as the program, so callers
 * may keep them.
 */
#include "Varn/FilterParams.h"

#include <algorithm>
#include <array>

#include "Varn/EffectMaskParams.h"

namespace Varn {

namespace {
struct Named {
    std::u16string_view matchName;
    std::span<const FilterParam> params;
};

// Two names may share one table, as both blurs do. Each entry spells out Named because the array's
// type and length are deduced from the entries.
constexpr std::array kNamed{
    Named{u"Gaussian Blur", kBlurParams},
    Named{u"Fast Blur", kBlurParams},
    Named{u"Brightness & Contrast", kBrightnessParams},
    Named{u"Brightness", kBrightnessParams},
    Named{u"Saturation", kSaturationParams},
    Named{u"Hue Saturation", kHueSaturationParams},
    Named{u"Temperature & Tint", kTemperatureParams},
    Named{u"Luma Key", kLumaKeyParams},
    Named{u"Zentrix Key", kColourKeyParams},
    Named{u"Track Matte Key", kTrackMatteParams},
    Named{u"Crimson Mono", kColourPopParams},
    Named{u"Lens Distortion", kLensParams},
    Named{u"Exposure", kExposureParams},
    Named{u"Auto Color", kAutoColorParams},
    Named{u"Sharpen", kSharpenParams},
    Named{u"Extract", kExtractParams},
    Named{kMatchnameShakeReduction, {}},
    Named{kMatchnameEffectMasking, kEffectMaskParams},
    Named{u"QNDR Vibrance", kVibranceParams},
};
}  // namespace

std::span<const FilterParam> DefaultFilterParams(std::u16string_view matchName) {
    const auto it =
        std::find_if(kNamed.begin(), kNamed.end(), [&](const Named& named) { return named.matchName == matchName; });
    // An empty span has two meanings: the name is not listed, or it is listed without parameters,
    // as Shake Reduction is.
    return it == kNamed.end() ? std::span<const FilterParam>{} : it->params;
}

}  // namespace Varn
