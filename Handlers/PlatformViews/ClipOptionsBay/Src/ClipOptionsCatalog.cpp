#include "ClipOptionsBay/ClipOptionsCatalog.h"

#include "Varn/MatchNames.h"

namespace ClipOptionsBay {

namespace {
constexpr const char* kEffectCategories[] = {"Advanced Adjustments", "Blur & Sharpen", "Distort",
                                             "Glitzmoor Looks", "Keying"};
enum : int { kAdvanced, kBlur, kDistort, kLooks, kKeying };

// The platform's effects go by their names; the system's own three by the
// match names their plug-ins carry, which the effect host looks up.
constexpr CatalogItem kEffects[] = {
    {u"Extract", u"Extract", kAdvanced},
    {u"Fast Blur", u"Fast Blur", kBlur},
    {u"Gaussian Blur", u"Gaussian Blur", kBlur},
    {u"Track Matte Key", u"Track Matte Key", kKeying},
    {u"Luma Key", u"Luma Key", kKeying},
    {u"Zentrix Key", u"Zentrix Key", kKeying},
    {u"Lens Distortion", u"Lens Distortion", kDistort},
    {u"Crimson Mono", u"Crimson Mono", kLooks},
    {u"Green Screen Key", u"QNDR Legacy Key GreenScreen", kKeying},
    {u"Effect Mask", u"QNDR Effect Masking", kAdvanced},
    {u"Vibrance", u"QNDR Vibrance", kAdvanced},
};

// The media layer's video transitions.
constexpr CatalogItem kTransitions[] = {
    {u"Cross Dissolve", Varn::kMatchnameCrossDissolve},
    {u"Gradient Wipe", Varn::kMatchnameGradientWipe},
};
}  // namespace

std::span<const char* const> EffectCategories() { return kEffectCategories; }
std::span<const CatalogItem> EffectsCatalog() { return kEffects; }
std::span<const CatalogItem> TransitionsCatalog() { return kTransitions; }

}  // namespace ClipOptionsBay
