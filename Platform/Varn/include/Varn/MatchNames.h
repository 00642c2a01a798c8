#pragma once
// Match names of the components every clip carries (its intrinsic ones)
// and of the built-in transitions.
namespace Varn {

inline constexpr char16_t kMatchnameMotion[] = u"Ravo.QNDR Motion";
inline constexpr char16_t kMatchnameOpacity[] = u"Ravo.QNDR Opacity";
inline constexpr char16_t kMatchnameVolume[] = u"Ravo.QNDR Volume";

inline constexpr char16_t kMatchnameCrossDissolve[] = u"Ravo.QNDR Cross Dissolve";
inline constexpr char16_t kMatchnameConstantPower[] = u"Ravo.QNDR Constant Power";
inline constexpr char16_t kMatchnameGradientWipe[] = u"Ravo.QNDR Gradient Wipe";

// The noise-reduction effect, which plays smoothly only once rendered.
inline constexpr char16_t kMatchnameReduceNoise[] = u"Ravo.QNDR Reduce Noise";

}  // namespace Varn
