/*
 * Gives the overlay's views one shared table of lengths, together with the colours and the font ID
 * they draw with. The table is filled at the first Get() and does not change afterwards, so a
 * later change of the view scale does not reach it.
 */
#pragma once
// The overlay's lengths at 100 %, scaled once by the view scale and
// truncated, and its colours.
#include "Tuvex/Color.h"
#include "Tuvex/Scale.h"

namespace GE::internal {

// The fraction is cut off, not rounded: 5 at a scale of 1.25 is 6.25 and becomes 6.
inline int Scaled(double length) { return int(length * Tuvex::GetViewScaleFactor()); }

struct InfoMetrics {
    int headerHeight = Scaled(40);
    int closeSize = Scaled(12);
    int textInset = Scaled(12);
    // Computed from headerHeight and closeSize, which must stay declared above it because members
    // are initialised in order of declaration. At 100 % it is (40 - 12) / 2 = 14.
    int closeMargin = (headerHeight - closeSize) / 2;
    int windowWidth = Scaled(395);
    int windowHeight = Scaled(225);
    // Content view.
    int stripHeight = Scaled(40);
    int nextRightMargin = Scaled(12);
    int backNextGap = 7;  // not scaled
    int progressHeight = Scaled(8);
    int progressLeft = Scaled(12);
    int progressBackGap = Scaled(12);
    int progressFromBottom = Scaled(24);
    int textLeft = Scaled(12);
    int textRight = Scaled(4);
    int textTop = Scaled(10);
    int textBottom = Scaled(6);
    int errorBandMargin = Scaled(5);
    int errorIconMargin = Scaled(4);
    // Text view.
    int scrollBarWidth = Scaled(5);
    int pictureGap = Scaled(12);
    int textViewBottomMargin = Scaled(10);
    int scrollStep = Scaled(20);
    int twoScaled = Scaled(2);
    int threeScaled = Scaled(3);

    static const InfoMetrics& Get() {
        static const InfoMetrics metrics;
        return metrics;
    }
};

inline const Tuvex::GDIObjectID& ButtonBackgroundColor() {
    static const Tuvex::GDIObjectID id("colors.kasp.coachmarksbackground.rollover");
    return id;
}
inline const Tuvex::GDIObjectID& LinkColor() {
    static const Tuvex::GDIObjectID id("colors.kasp.light.blue");
    return id;
}
inline const Tuvex::GDIObjectID& DescriptionFontID() {
    static const Tuvex::GDIObjectID id("fonts.kasp.normal.medium");
    return id;
}
inline constexpr Tuvex::Color kStripColor{0xF2, 0xF2, 0xF2};
inline constexpr Tuvex::Color kErrorBandColor{0xBB, 0x37, 0x37};
inline constexpr Tuvex::Color kHeadingColor{0x22, 0x22, 0x22};
inline constexpr Tuvex::Color kTextColor{0, 0, 0};
inline constexpr Tuvex::Color kTextSecondColor{0x0A, 0x0A, 0x0A};

}  // namespace GE::internal
