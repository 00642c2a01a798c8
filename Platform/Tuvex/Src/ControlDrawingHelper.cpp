/*
 * Fills 32-bit pixel buffers with hue and lightness gradients, and frames swatches on a DC. Each
 * Write method checks the buffer with Writable, computes one line of packed colours along the
 * gradient, and lets WriteLine repeat it across the other direction. The range versions add an
 * opacity from RangeAlpha, so positions outside the chosen range fade out. Float inputs pass
 * through Finite first.
 */
#include "Tuvex/ControlDrawingHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Tuvex/DC.h"

namespace Tuvex {

namespace {

constexpr Color kSwatchEdgeColor{0, 0, 0};

// Replaces NaN and infinity by 0; std::clamp would let a NaN through to the rounding in Pack.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Whether the rows can be written: a buffer, positive sizes, rows that hold
// the width.
bool Writable(const void* pixels, int width, int height, int rowBytes) {
    // Compared in 64 bits, since width * 4 overflows an int from 536,870,912 pixels on.
    return pixels && width > 0 && height > 0 && (long long)rowBytes >= (long long)width * 4;
}

// Blue is the low byte and alpha the high one, with colour not multiplied by alpha: Pack(1, 0.5,
// 0, 1) gives 0xFFFF8000.
std::uint32_t Pack(double r, double g, double b, double a) {
    auto byte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return byte(b) | (byte(g) << 8) | (byte(r) << 16) | (byte(a) << 24);
}

// HSL to RGB, hue in degrees (any value), saturation and lightness 0..1.
void HslToRgb(double hue, double s, double l, double& r, double& g, double& b) {
    hue = std::fmod(hue, 360.0);
    if (hue < 0) hue += 360.0;
    s = std::clamp(s, 0.0, 1.0);
    l = std::clamp(l, 0.0, 1.0);
    // For hue 90, saturation 1 and lightness 0.5, c is 1, h is 1.5 and x is 0.5; sector 1 then
    // gives red 0.5, green 1, blue 0.
    const double c = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
    const double h = hue / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r1 = 0, g1 = 0, b1 = 0;
    switch (int(h)) {
        case 0: r1 = c, g1 = x; break;
        case 1: r1 = x, g1 = c; break;
        case 2: g1 = c, b1 = x; break;
        case 3: g1 = x, b1 = c; break;
        case 4: r1 = x, b1 = c; break;
        // Sector 5, and also h equal to 6, which a tiny negative hue yields after rounding; x is
        // then 0 and the result is red.
        default: r1 = c, b1 = x; break;
    }
    const double m = l - c / 2.0;
    r = r1 + m, g = g1 + m, b = b1 + m;
}

std::uint8_t* Row(void* pixels, int rowBytes, int y) {
    return static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t(y) * rowBytes;
}

// Writes one line of colours (length = width when horizontal, else height)
// along the gradient's direction and repeats it across.
void WriteLine(void* pixels, int width, int height, int rowBytes, bool horizontal, const std::vector<std::uint32_t>& line) {
    if (horizontal) {
        // Writes width * 4 bytes of each row; padding up to rowBytes keeps its content.
        std::memcpy(Row(pixels, rowBytes, 0), line.data(), std::size_t(width) * 4);
        for (int y = 1; y < height; ++y) std::memcpy(Row(pixels, rowBytes, y), Row(pixels, rowBytes, 0), std::size_t(width) * 4);
        return;
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(Row(pixels, rowBytes, y));
        std::fill(row, row + width, line[std::size_t(y)]);
    }
}

// The opacity of position u (0..1) for a range; wrapping treats the
// positions as a circle.
double RangeAlpha(double u, double start, double startSoftness, double end, double endSoftness, bool wrap) {
    startSoftness = std::max(0.0, startSoftness);
    endSoftness = std::max(0.0, endSoftness);
    double below = start - u, above = u - end;  // distances outside each end
    if (wrap) {
        // On the circle the distances are taken modulo 1. With start 0.9, start softness 0.1, end
        // 0.1 and no end softness, u = 0.85 lies 0.05 below the start and gets opacity 0.5.
        below = std::fmod(below, 1.0);
        if (below < 0) below += 1.0;
        above = std::fmod(above, 1.0);
        if (above < 0) above += 1.0;
        // A start greater than the end means a range that runs across 1 back to 0.
        const bool inside = start <= end ? (u >= start && u <= end) : (u >= start || u <= end);
        if (inside) return 1.0;
    } else if (u >= start && u <= end) {
        return 1.0;
    }
    double a = 0.0;
    // The strict comparison with the softness also keeps a softness of 0 from dividing.
    if (below > 0 && below < startSoftness) a = std::max(a, 1.0 - below / startSoftness);
    if (above > 0 && above < endSoftness) a = std::max(a, 1.0 - above / endSoftness);
    return a;
}

// Column position of index i of n: 0 at the first, 1 at the last.
double Ramp(int i, int n) { return n > 1 ? double(i) / double(n - 1) : 0.0; }

}  // namespace

// The rect is shrunk by the one-unit frame, which leaves the caller the inside to fill.
void ControlDrawingHelper::DrawSwatchEdge(DC& dc, Rect* rect, int style) {
    if (!rect || rect->IsEmpty()) return;
    dc.FrameRect(*rect, kSwatchEdgeColor, 1.0f);
    *rect = rect->Inset(1, 1);
}

void ControlDrawingHelper::WriteHueGradient(void* pixels, int width, int height, int rowBytes, float rotationDegrees,
                                            float saturation, float lightness, bool horizontal) {
    if (!Writable(pixels, width, height, rowBytes)) return;
    const int n = horizontal ? width : height;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double r, g, b;
        // Divides by n, not n - 1, so the hue of the first position does not return at the end:
        // four positions give 0, 90, 180 and 270 degrees.
        HslToRgb(double(i) / n * 360.0 + Finite(rotationDegrees), Finite(saturation), Finite(lightness), r, g, b);
        line[std::size_t(i)] = Pack(r, g, b, 1.0);
    }
    WriteLine(pixels, width, height, rowBytes, horizontal, line);
}

void ControlDrawingHelper::WriteLumaGradient(void* pixels, int width, int height, int rowBytes) {
    if (!Writable(pixels, width, height, rowBytes)) return;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        // Ramp reaches both ends, black and white: width 3 gives 0, 128 and 255.
        const double v = Ramp(i, width);
        line[std::size_t(i)] = Pack(v, v, v, 1.0);
    }
    WriteLine(pixels, width, height, rowBytes, true, line);
}

void ControlDrawingHelper::WriteHueRangeGradient(void* pixels, int width, int height, int rowBytes, float start,
                                                 float startSoftness, float end, float endSoftness,
                                                 float rotationDegrees, float saturation, float lightness,
                                                 bool horizontal) {
    if (!Writable(pixels, width, height, rowBytes)) return;
    const int n = horizontal ? width : height;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double u = double(i) / n;
        double r, g, b;
        HslToRgb(u * 360.0 + Finite(rotationDegrees), Finite(saturation), Finite(lightness), r, g, b);
        // The range is measured along the strip, before the rotation is added to the hue.
        const double a =
            RangeAlpha(u, Finite(start), Finite(startSoftness), Finite(end), Finite(endSoftness), true);
        line[std::size_t(i)] = Pack(r, g, b, a);
    }
    WriteLine(pixels, width, height, rowBytes, horizontal, line);
}

void ControlDrawingHelper::WriteLumaRangeGradient(void* pixels, int width, int height, int rowBytes, float start,
                                                  float startSoftness, float end, float endSoftness) {
    if (!Writable(pixels, width, height, rowBytes)) return;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        const double u = Ramp(i, width);
        const double a =
            RangeAlpha(u, Finite(start), Finite(startSoftness), Finite(end), Finite(endSoftness), false);
        line[std::size_t(i)] = Pack(u, u, u, a);
    }
    WriteLine(pixels, width, height, rowBytes, true, line);
}

}  // namespace Tuvex
