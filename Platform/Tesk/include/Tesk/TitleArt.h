#pragma once
// How a title looks: its background filled, its text centred in its colour,
// set as the title says (BE::ITitleFormat) and, while its animation runs,
// on its way to its place. The thumbnails, the monitor and the exports all
// draw a title through here, so they agree on its font, size and place.
#include <cstdint>
#include <span>

#include "BE/IVideoClip.h"

namespace Tesk {

// An animation a title comes on with: its text starts a whole frame away
// (fromX, fromY: -1, 0 or 1 frame widths and heights) and slides to its
// place over kTitleAnimationSeconds, slowing as it arrives.
struct TitleAnimation {
    const char16_t* name;
    int fromX;
    int fromY;
};
inline constexpr double kTitleAnimationSeconds = 1.0;
// The animations the titler offers, in the order it offers them.
std::span<const TitleAnimation> TitleAnimations();

// Where the title's text stands at a time into the title (seconds; a
// negative time is the title at rest), as a fraction of the frame off its
// place. {0, 0} for a title without animation or once it has run.
struct TitleOffset {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const TitleOffset&) const = default;
};
TitleOffset TitleOffsetAt(const BE::ITitleText& title, double seconds);

// Where the title's picture (its background and text, a frame's size)
// stands in the frame, as the title clip's Motion puts it: scaled about its
// middle and its middle moved to a point (fractions of the frame). The
// default leaves it filling the frame.
struct TitleFrame {
    double scale = 1.0;
    double centreX = 0.5;
    double centreY = 0.5;
    bool operator==(const TitleFrame&) const = default;
};

// Draws the title into a premultiplied ARGB picture (native-endian 32-bit
// pixels, rows top-down, stride bytes a row) of width x height, which the
// caller cleared, its text at the offset, the whole where the frame puts
// it; false when the size is not drawable.
bool DrawTitleArt(const BE::ITitleText& title, std::uint8_t* pixels, int width, int height, int stride,
                  TitleOffset offset = {}, TitleFrame frame = {});

}  // namespace Tesk
