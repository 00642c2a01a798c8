#pragma once
// The opacity of a guided-edit frame at each 70 ms tick of one pulse.
#include <array>

namespace WCV {

inline constexpr std::array<float, 12> kBlinkTable{1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.7f,
                                                   0.6f, 0.7f, 0.8f, 1.0f, 1.0f, 1.0f};

}  // namespace WCV
