#pragma once
// Colours and the theme's colour table.
#include <cstdint>

#include "Tuvex/GDIObjectID.h"

namespace Tuvex {

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    constexpr Color() = default;
    constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : red(r), green(g), blue(b), alpha(a) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Theme colour ids.
extern const GDIObjectID kColor_Black;
extern const GDIObjectID kColor_White;
extern const GDIObjectID kColor_Blue;
extern const GDIObjectID kColor_DarkGray;
extern const GDIObjectID kColor_Base;
extern const GDIObjectID kColor_WindowBackground;
extern const GDIObjectID kColor_CoachMarks;
extern const GDIObjectID kColor_CoachMarksBackground;
extern const GDIObjectID kColor_ReversibleBlack;
extern const GDIObjectID kColor_VornHighlight;
extern const GDIObjectID kColor_TimecodeBackground;
extern const GDIObjectID kColor_TimeCodeGradientTop;
extern const GDIObjectID kColor_TimeCodeGradientBottom;
extern const GDIObjectID kColor_TextDefault;
extern const GDIObjectID kColor_TextDisabled;
extern const GDIObjectID kColor_StoryrailContextualControlText;

// Resolves colour ids through the current theme.
class ColorManager {
public:
    // The colour of an id. An id the theme does not know is a contract
    // report and answers a neutral grey.
    static Color GetColor(const GDIObjectID& id);
    static bool HasColor(const GDIObjectID& id);
    // Whether the theme is light (dark text on light ground) rather than dark.
    static bool IsReversingColors();
    // Overall brightness of the theme, 0 (dark) to 100 (light).
    static int GetBrightness();
};

}  // namespace Tuvex
