#pragma once
// The effects mask's rectangle: the edges of the area where the clip under
// the mask takes its effects, in percent of the frame's width and height.
// A mask clip carries them in a component of the system's effect-mask match
// name; a mask without it covers the middle of the frame.
#include <string_view>

#include "Varn/FilterParams.h"

namespace Varn {

inline constexpr std::u16string_view kMatchnameEffectMasking = u"QNDR Effect Masking";
inline constexpr std::u16string_view kMaskLeft = u"Left";
inline constexpr std::u16string_view kMaskTop = u"Top";
inline constexpr std::u16string_view kMaskRight = u"Right";
inline constexpr std::u16string_view kMaskBottom = u"Bottom";
inline constexpr FilterParam kEffectMaskParams[] = {
    {kMaskLeft, 25.0f}, {kMaskTop, 25.0f}, {kMaskRight, 75.0f}, {kMaskBottom, 75.0f}};

}  // namespace Varn
