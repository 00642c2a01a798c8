#pragma once
// A start-up picture as its floor draws it: the desktop's colour, then what
// the editor's windows show, each thing drawn once and straight onto the
// screen, in screen coordinates, with the pictures as the PNG bytes the editor
// decodes. The tables are written by startup_floor_picture from the editor's
// own drawing, so the floor draws the editor's picture byte for byte without
// any of the editor's code.
#include <cstddef>

namespace StartupFloor {

enum class Kind : unsigned char {
    kClip,     // rect: the clip of what follows
    kFill,     // rect in color, color's alpha times opacity
    kFrame,    // rect outlined inside, lineWidth wide
    kLine,     // from (x, y) to (x + width, y + height), lineWidth wide
    kGradient, // rect from color to second, top to bottom when vertical, else left to right
    kInvert,   // rect's colours inverted
    kImage,    // picture scaled to rect, at opacity
    kTile,     // picture repeated over rect
    kText,     // text in font from (textX, textY), clipped to rect; its shadow first when shadow
    kPolygon,  // the outline through pointCount points from firstPoint
    kGroup,    // what follows up to its kGroupEnd is drawn apart (over rect, transparent to begin with)
    kGroupEnd, // and then put over the screen at opacity, as the editor shows a view's off-screen buffer
};

struct Rgba {
    unsigned char red, green, blue, alpha;
};

struct Op {
    Kind kind;
    int x, y, width, height;
    Rgba color;
    double opacity;
    Rgba second;
    float lineWidth;
    bool vertical;
    int picture;
    const char* text;
    int font;
    double textX, textY;
    bool shadow;
    double shadowX, shadowY;
    double shadowOpacity;
    int firstPoint, pointCount;
};

struct Font {
    const char* family;
    double pixelSize;
    bool bold, italic;
};

// A picture as the PNG bytes the editor decodes; or, for one the editor
// derived from another (a dimmed state), its premultiplied pixels.
struct Png {
    const unsigned char* bytes;
    std::size_t size;
    const unsigned int* pixels;
    int width, height;
};

struct Picture {
    int screenWidth, screenHeight;
    Rgba desktop;
    const Op* ops;
    std::size_t opCount;
    const Png* pngs;
    std::size_t pngCount;
    const Font* fonts;
    std::size_t fontCount;
    const int* points;  // x, y pairs
    // Why there is no picture (the editor drew what a floor cannot draw), or null.
    const char* problem;
};

// The picture this floor draws (its generated table).
extern const Picture kPicture;

}  // namespace StartupFloor
