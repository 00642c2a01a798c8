#pragma once
// The pixel platform's routines on caller-owned memory and pixel rows.
//
// Pixels are 4 bytes in memory order blue, green, red, alpha, with colour not
// premultiplied by alpha. Each buffer has its own row stride in bytes; the
// destination may be either source (the work is done pixel by pixel).
#include <cstddef>

extern "C" {
// Copies count bytes from source to destination; the ranges must not overlap.
void Pixmill_CopyMemory(void* destination, const void* source, std::size_t count);
}

namespace Pixmill {

// Compositing modes.
inline constexpr int kCompositeSourceOver = 4;

// Results.
inline constexpr int kOK = 0;
inline constexpr int kErrBadArgument = 1;
inline constexpr int kErrUnsupportedMode = 2;

}  // namespace Pixmill

// Lays top over bottom into destination, width x height pixels: the top
// pixel's alpha (or fully opaque when topHasAlpha is false) times opacity
// (clamped to 0..1) blends it over the bottom pixel. Returns Pixmill::kOK, or
// an error (null buffers, a pixel size other than 4, negative sizes, rows
// shorter than width pixels, an unknown mode) with nothing written.
int Pixmill_Composite(const void* top, int topRowBytes, int topBytesPerPixel, const void* bottom, int bottomRowBytes,
                      int bottomBytesPerPixel, void* destination, int destinationRowBytes,
                      int destinationBytesPerPixel, int width, int height, float opacity, int mode, bool topHasAlpha);
