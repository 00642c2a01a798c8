#pragma once
// The checker pattern shown behind transparent pixels: an opaque off-screen
// bitmap filled once, when it is made.
#include "Kasp/ParamColor.h"
#include "Tuvex/Blittable32BitPixels.h"

namespace Tuvex {

class Checkerboard : public OSBlittable32BitPixels {
public:
    static constexpr Kasp::ParamColor<unsigned char> kDefaultFirstColor{128, 128, 128};
    static constexpr Kasp::ParamColor<unsigned char> kDefaultSecondColor{112, 112, 112};
    static constexpr int kDefaultTileSize = 10;

    // Grey 128 and 112 in 10 x 10 tiles.
    Checkerboard(int width, int height, int* status);
    // Pixel (x, y) has the first colour when x / tileWidth + y / tileHeight is
    // even. A tile size of 0 (or less) spans the whole bitmap that way.
    Checkerboard(int width, int height, int* status, const Kasp::ParamColor<unsigned char>& first,
                 const Kasp::ParamColor<unsigned char>& second, int tileWidth, int tileHeight);
    ~Checkerboard() override;

    // Lays the other buffer (32-bit pixels, its own row stride) over the
    // pattern, in place, so its transparent pixels show the checks. False,
    // with the buffer untouched, for a buffer without pixels or one larger
    // than the checkerboard in either direction.
    bool Composite(void* pixels, int width, int height, int rowBytes);

private:
    void Fill(const Kasp::ParamColor<unsigned char>& first, const Kasp::ParamColor<unsigned char>& second,
              int tileWidth, int tileHeight);
};

}  // namespace Tuvex
