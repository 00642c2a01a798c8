/*
 * Paints a frame in one colour and centres a number on it in seven-segment digits. CanvasOf checks
 * the frame's memory and wraps it in a Canvas, DrawDigit turns a digit into rectangles, and Fill
 * does the actual writing. Coordinates run from the top down; Fill alone turns them into the
 * frame's bottom-up rows. A frame whose memory fails the checks is left untouched.
 */
#include "TestPattern.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Frix/VideoFrameMemory.h"

namespace Tesk {
namespace {

// Segments a..g of each digit as bits 0..6.
constexpr std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Holds a bare pointer into the frame's memory, so the frame must outlive it.
struct Canvas {
    std::uint8_t* base;
    std::uint32_t rowBytes;
    std::int32_t width;
    std::int32_t height;

    void Fill(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t argb) const {
        // Clips to the canvas, so callers may pass rectangles that stick out: x = -2 with w = 5
        // fills columns 0 to 2. A rectangle wholly outside leaves the loops empty.
        const std::int32_t l = std::max(0, x), t = std::max(0, y);
        const std::int32_t r = std::min(width, x + w), b = std::min(height, y + h);
        for (std::int32_t row = t; row < b; ++row) {
            std::uint8_t* p = base + static_cast<std::ptrdiff_t>(height - 1 - row) * rowBytes + 4 * l;
            for (std::int32_t c = l; c < r; ++c, p += 4) {
                // The low byte of the colour is blue, giving the memory order B, G, R, A.
                p[0] = static_cast<std::uint8_t>(argb);
                p[1] = static_cast<std::uint8_t>(argb >> 8);
                p[2] = static_cast<std::uint8_t>(argb >> 16);
                p[3] = static_cast<std::uint8_t>(argb >> 24);
            }
        }
    }
};

// t is the thickness of a segment. A positive edge grows each segment by that much on all four
// sides for the outline; 0 draws the plain digit.
void DrawDigit(const Canvas& canvas, int digit, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
               std::int32_t t, std::int32_t edge, std::uint32_t color) {
    // Top of the middle bar. With h = 80 and t = 10 it lies at y + 35; the upper side bars end at
    // y + 40 and the lower ones start at y + 35, so they overlap and leave no gap.
    const std::int32_t mid = y + (h - t) / 2;
    // The order must match the bits of kSegments, since the loop below uses one index for both.
    const struct { std::int32_t x, y, w, h; } seg[7] = {
        {x, y, w, t},                  // a
        {x + w - t, y, t, h / 2},      // b
        {x + w - t, mid, t, h - (mid - y)},  // c
        {x, y + h - t, w, t},          // d
        {x, mid, t, h - (mid - y)},    // e
        {x, y, t, h / 2},              // f
        {x, mid, w, t},                // g
    };
    for (int s = 0; s < 7; ++s)
        if (kSegments[digit] & (1u << s))
            canvas.Fill(seg[s].x - edge, seg[s].y - edge, seg[s].w + 2 * edge, seg[s].h + 2 * edge, color);
}

std::optional<Canvas> CanvasOf(const Frix::VideoFrameRef& frame) {
    if (!frame) return std::nullopt;
    auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    const qelcore::geom::Rect bounds = frame->GetBounds();
    // Fill trusts the canvas size, so each row must hold 4 bytes per pixel (2560 for a width of
    // 640) and all rows together must fit in the memory.
    if (!memory || !rows || bounds.IsEmpty() || !memory->GetBaseAddress() ||
        rows->GetRowBytes() < 4u * static_cast<std::uint32_t>(bounds.width) ||
        static_cast<std::size_t>(rows->GetRowBytes()) * static_cast<std::size_t>(bounds.height) > memory->GetMemorySize())
        return std::nullopt;
    return Canvas{memory->GetBaseAddress(), rows->GetRowBytes(), bounds.width, bounds.height};
}

}  // namespace

void FillFrame(const Frix::VideoFrameRef& frame, std::uint32_t color) {
    if (const auto canvas = CanvasOf(frame)) canvas->Fill(0, 0, canvas->width, canvas->height, color);
}

void DrawTestPattern(const Frix::VideoFrameRef& frame, std::uint32_t color, std::int64_t number) {
    const auto found = CanvasOf(frame);
    if (!found) return;
    const Canvas& canvas = *found;
    const qelcore::geom::Rect bounds = frame->GetBounds();
    canvas.Fill(0, 0, bounds.width, bounds.height, color);

    // Negative numbers are shown as 0, which also keeps a minus sign out of the digit lookup.
    const std::string digits = std::to_string(std::max<std::int64_t>(0, number));
    const auto n = static_cast<std::int32_t>(digits.size());
    // Digits 60% of the height, narrowed when the number would not fit.
    std::int32_t h = bounds.height * 3 / 5;
    std::int32_t w = h / 2;
    const std::int32_t fitWidth = bounds.width * 9 / 10;
    // n digits with gaps of a third of a digit take about w * (4n - 1) / 3, which the next step
    // solves for w. At 320 by 240, five digits start at w = 72 and need 456 of the 288 allowed; w
    // becomes 288 * 3 / 19 = 45, h becomes 90, and the total is 285.
    if (n * w + (n - 1) * (w / 3) > fitWidth) {
        w = std::max(1, fitWidth * 3 / (4 * n - 1));
        h = std::min(h, 2 * w);
    }
    const std::int32_t gap = w / 3;
    // The lower limit of 1 keeps strokes and outline visible on very small frames.
    const std::int32_t t = std::max(1, h / 8);
    const std::int32_t edge = std::max(1, t / 3);
    const std::int32_t total = n * w + (n - 1) * gap;
    const std::int32_t x0 = (bounds.width - total) / 2, y0 = (bounds.height - h) / 2;
    // All the dark outlines go first and the white digits in a second pass, so the outline of one
    // digit can't cover the white of its neighbour.
    for (std::int32_t i = 0; i < n; ++i)
        DrawDigit(canvas, digits[static_cast<std::size_t>(i)] - '0', x0 + i * (w + gap), y0, w, h, t, edge, 0xFF202020u);
    for (std::int32_t i = 0; i < n; ++i)
        DrawDigit(canvas, digits[static_cast<std::size_t>(i)] - '0', x0 + i * (w + gap), y0, w, h, t, 0, 0xFFFFFFFFu);
}

}  // namespace Tesk
