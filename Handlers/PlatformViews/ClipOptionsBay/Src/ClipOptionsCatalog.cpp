#include "ClipOptionsBay/ClipOptionsCatalog.h"

#include "Varn/MatchNames.h"

namespace ClipOptionsBay {

namespace {
// The platform's effects go by their names; the system's own three by the
// match names their plug-ins carry, which the effect host looks up.
constexpr CatalogItem kEffects[] = {
    {u"Extract", u"Extract"},
    {u"Fast Blur", u"Fast Blur"},
    {u"Gaussian Blur", u"Gaussian Blur"},
    {u"Track Matte Key", u"Track Matte Key"},
    {u"Luma Key", u"Luma Key"},
    {u"Zentrix Key", u"Zentrix Key"},
    {u"Lens Distortion", u"Lens Distortion"},
    {u"Crimson Mono", u"Crimson Mono"},
    {u"Green Screen Key", u"QNDR Legacy Key GreenScreen"},
    {u"Effect Mask", u"QNDR Effect Masking"},
    {u"Vibrance", u"QNDR Vibrance"},
};

// The media layer's video transitions.
constexpr CatalogItem kTransitions[] = {
    {u"Cross Dissolve", Varn::kMatchnameCrossDissolve},
    {u"Gradient Wipe", Varn::kMatchnameGradientWipe},
};
}  // namespace

std::span<const CatalogItem> EffectsCatalog() { return kEffects; }
std::span<const CatalogItem> TransitionsCatalog() { return kTransitions; }

}  // namespace ClipOptionsBay
