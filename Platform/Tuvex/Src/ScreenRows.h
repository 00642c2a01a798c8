#pragma once
// The screen's rows put together from the windows' own pixels: the desktop's
// colour, then each window over it, bottom first, as the drawing library
// composes them (its rounding), at the windows' own size and on whole pixels.
#include <cstdint>
#include <vector>

#include "Tuvex/Color.h"
#include "Tuvex/PixelBuffer.h"

namespace Tuvex::internal {

class ScreenRows {
public:
    struct Layer {
        const PixelBuffer* pixels = nullptr;
        int left = 0;  // device pixels
        int top = 0;
    };
    // ground must be opaque.
    ScreenRows(int width, const Color& ground, std::vector<Layer> layers);

    // Row y of the screen, width pixels, premultiplied 0xAARRGGBB.
    void Compose(int y, std::uint32_t* row) const;

private:
    int mWidth;
    std::uint32_t mGround;
    std::vector<Layer> mLayers;
};

}  // namespace Tuvex::internal
