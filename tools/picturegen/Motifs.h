#pragma once
// The picture motifs: simple line icons and control pieces in one style
// (round joins, a stroke that grows with the size, a flat accent colour).
#include <cairo.h>

#include <string>
#include <vector>

namespace picturegen {

struct Rgb {
    double r, g, b;
};

// The colour of a state: 'N' normal, 'R' hover, 'S' pressed/selected,
// 'D' disabled.
Rgb StateColor(char state);

// Draws a motif into a w x h area; false for an unknown motif.
bool DrawMotif(cairo_t* cr, const std::string& motif, int w, int h, char state);
std::vector<std::string> MotifNames();

}  // namespace picturegen
