#pragma once
// Colour-space arithmetic on components of 0 to 1.
namespace Kasp {

// BT.601: y = 0.299 r + 0.587 g + 0.114 b; pb and pr are the scaled blue and
// red differences, each from -0.5 to 0.5.
void ColorRGBToYPbPr(float r, float g, float b, float& y, float& pb, float& pr);

// The hue of a colour difference as a fraction of a turn in [0, 1): the angle
// of (pb, pr), starting at the blue axis. Grey (0, 0) gives 0.
float ColorPbPrToHue(float pb, float pr);

}  // namespace Kasp
