#pragma once
// Widths of texts measured when the editor was built. A view that lays itself
// out by widths measured in a font it never draws (the title bar's bold
// fonts) would otherwise load that font at every start only to measure a few
// labels: the font library sorts the system's fonts for it, loads the face
// and shapes the texts. The build measures them once, with this library's own
// measuring (the build's tool calls Font::StringWidth), and the view adds the
// table before it measures.
//
// A table is used only with the text stack it was measured with: its stamp
// names the versions of pango, harfbuzz, fontconfig and cairo and each font
// file the measured fonts came from (its size and time); it is compared with
// the running process's once, at the first lookup, and a table whose stamp
// does not hold is never used (the texts are measured as always). A text the
// table does not hold (a translation, another scale) is measured.
#include <cstddef>
#include <span>
#include <string>

#include "Tuvex/Font.h"

namespace Tuvex {

struct KnownTextWidth {
    const char* family;
    double pixelSize;  // scaled, as Font::GetPixelSize
    bool bold;
    bool italic;
    const char* text;  // UTF-8
    double width;      // as Font::StringWidth measures it
};

struct KnownTextWidths {
    const char* stamp;
    const KnownTextWidth* widths;
    std::size_t count;
};

// Adds a table (static storage; adding one twice changes nothing).
void AddKnownTextWidths(const KnownTextWidths& table);

// The build's side: the stamp of the text stack as this process measures the
// fonts given (the font files they resolve to included).
std::string TextMeasuringStamp(std::span<const Font> fonts);

}  // namespace Tuvex
