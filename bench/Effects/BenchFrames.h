#pragma once
// The 1920 x 1080 BGRA frames every effect and its peer run on.
#include "EffectHost/Layer.h"

namespace EffectsBench {

inline constexpr int kFrameWidth = 1920, kFrameHeight = 1080;

// A subject over a green screen: gradients, mild noise and a soft edge
// between the two, as a keyed shot has.
const EffectHost::Layer& RealisticFrame();
// Every byte random: no branch or table guess ever settles.
const EffectHost::Layer& RandomFrame();

}  // namespace EffectsBench
