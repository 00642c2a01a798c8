/*
 * Works out in plain scalar code what a keyed layer and a vibrance-adjusted layer should hold, so
 * tests can compare plug-in output byte for byte. For keying, KeyReference has KeyPixel turn
 * greenness into a strength, write the pixel and report a mask entry, then smooths along the
 * mask's edge in up to two passes. For vibrance, the layer overload hands each pixel to the Pixel
 * overload, which changes saturation and value and rebuilds the channels from the hue. Integer
 * truncation and float narrowing are part of the expected result, so the order of the arithmetic
 * matters.
 */
#pragma once
// Plain references of the keying and vibrance effects, written from their
// descriptions, for comparing the plug-ins' output.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "EffectHost/Layer.h"

namespace EffectTest {

using EffectHost::Layer;

// The shift drops the fraction of the 16.16 percentage and the division truncates again: 50 << 16
// gives 127, 20 << 16 gives 51.
inline int Level(std::int32_t fixed) {
    const int percent = std::clamp(static_cast<int>(static_cast<std::int16_t>(fixed >> 16)), 0, 100);
    return 255 * percent / 100;
}

inline int Strength(int i, int T, int C) {
    // When T equals C the two early returns cover every i, so the division never sees zero; with
    // both at 0 any greenness gives 255. For T = 127 and C = 51, i = 75 gives 24 * 255 / 76 = 80.
    if (T >= C) {
        if (i >= T) return 255;
        if (i <= C) return 0;
        return (i - C) * 255 / (T - C);
    }
    // With T below C the ramp runs the other way: low greenness is keyed fully and high greenness
    // is kept.
    if (i >= C) return 0;
    if (i <= T) return 255;
    return 255 - (i - T) * 255 / (C - T);
}

// Blue plays no part. Green 210 with red 35 gives 210 * 220 / 256 = 180; the result can't exceed
// 254.
inline int Greenness(const std::uint8_t* p) { return p[1] * (255 - p[2]) / 256; }

struct Settings {
    std::int32_t threshold;  // 16.16
    std::int32_t cutoff;
    // One-based choice: 1 runs no smoothing pass, 2 runs one and 3 runs two.
    std::int32_t smoothing = 1;
    bool maskOnly = false;
};

// Keys one pixel; returns whether the mask would keep it.
inline bool KeyPixel(const std::uint8_t* in, std::uint8_t* out, const Settings& s, bool withMask) {
    const int k = Strength(Greenness(in), Level(s.threshold), Level(s.cutoff));
    if (s.maskOnly) {
        const int v = 255 - k;
        out[0] = out[1] = out[2] = static_cast<std::uint8_t>(v);
        out[3] = static_cast<std::uint8_t>(in[3] * v / 255);
        return k < 255;
    }
    std::copy(in, in + 4, out);
    // Without smoothing a fully transparent pixel stays as copied. With smoothing it must go on,
    // because its colour and mask entry feed its neighbours.
    if (!withMask && in[3] == 0) return true;
    if (k == 255) {
        // Only alpha is cleared; the colour stays and can bleed into neighbours during smoothing.
        out[3] = 0;
        return false;
    }
    // Green is capped at red for every pixel that gets here, even at strength 0.
    out[1] = std::min(in[1], in[2]);
    out[3] = static_cast<std::uint8_t>((255 - k) * in[3] / 255);
    return true;
}

inline Layer KeyReference(const Layer& input, const Settings& s) {
    const int w = input.Width(), h = input.Height();
    Layer out(w, h);
    const int passes = std::clamp(s.smoothing - 1, 0, 2);
    std::vector<int> mask(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[std::size_t(y * w + x)] = KeyPixel(input.Pixel(x, y), out.Pixel(x, y), s, passes > 0) ? 31 : 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass reads from copies, so a pixel already blended in this pass can't affect the
        // next one.
        const Layer before = out;
        const std::vector<int> maskBefore = mask;
        // Coordinates are clamped, so at the border a missing neighbour is the edge pixel itself.
        auto cell = [&](int x, int y) { return maskBefore[std::size_t(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))]; };
        auto px = [&](int x, int y) { return before.Pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int set = (cell(x, y) != 0) + (cell(x, y - 1) != 0) + (cell(x, y + 1) != 0) +
                                (cell(x - 1, y) != 0) + (cell(x + 1, y) != 0);
                // Only pixels on the mask's edge are blended; a cross wholly inside or wholly
                // outside is left alone.
                if (set == 0 || set == 5) continue;
                for (int c = 0; c < 4; ++c) {
                    const int u = px(x, y - 1)[c], d = px(x, y + 1)[c], l = px(x - 1, y)[c], r = px(x + 1, y)[c];
                    // Each halving truncates before the sums, so five neighbours of 255 give 127 +
                    // 127 = 254, not 255.
                    out.Pixel(x, y)[c] =
                        static_cast<std::uint8_t>(px(x, y)[c] / 2 + ((u / 2 + d / 2) / 2 + (l / 2 + r / 2) / 2) / 2);
                }
                // Marking the blended pixel as kept widens the edge for a second pass.
                mask[std::size_t(y * w + x)] = 31;
            }
    }
    return out;
}

using Pixel = std::array<int, 4>;  // B, G, R, A

// Marks where a double result is rounded to float; moving or dropping a call can shift a channel
// by one after truncation.
inline float F(double v) { return static_cast<float>(v); }

inline Pixel VibranceReference(const Pixel& in, int amount) {
    const float x = std::clamp(F(amount / 100.0), -1.0f, 1.0f);
    const float b = float(in[0]), g = float(in[1]), r = float(in[2]);
    const float hiC = std::max(b, std::max(g, r)), loC = std::min(b, std::min(g, r));
    float mid = g;
    if ((b >= g && b <= r) || (b <= g && b >= r)) mid = b;
    else if ((r >= g && r <= b) || (r <= g && r >= b)) mid = r;
    float h = 0;
    // The fraction within a hue sector; the three folds below turn it into 0..6, with red at 0,
    // green at 2 and blue at 4.
    if (hiC != loC) h = (mid - loC) / (hiC - loC);
    if (std::max(b, g) > std::max(std::min(b, g), r)) h = F(2.0 - double(h));
    if (std::min(b, g) > r) h = F(4.0 - double(h));
    if (b > g) h = F(6.0 - double(h));
    float lo = loC, hi = hiC;
    // Greys skip this block and come out unchanged, which also keeps black from dividing by V = 0.
    if (hiC != loC) {
        const float V = F(double(hiC) / 255.0);
        const float S = F(double(hiC - loC) / 255.0) / V;
        float newV, newS;
        if (x > 0) {
            const float mn = F(double(loC) / 255.0);
            float u = F(double(h) + 1.0);
            if (u >= 6) u = F(double(u) - 6.0);
            float d1 = F(1.0 - double(1.0f - u));
            // The smaller of d1 and e is a hue weight: full from red to halfway to yellow, fading
            // to 0 at magenta and at h = 0.75. Low saturation strengthens dd, which holds the
            // boost back.
            d1 = std::min(1.0f, std::max(0.0f, d1));
            float e = F(1.0 - double((u - 1.5f) * 4.0f));
            e = std::min(1.0f, std::max(0.0f, e));
            const float dd = F(double(std::min(d1, e)) * (1.0 - double(S * S)));
            const float f = F((double(dd * x) + 1.0 - double(dd)) * double(x));
            const float bb = std::min(1.0f, F(4.0 * double(V)));
            const float c = F((2.0 - double(bb)) * double(bb));
            const float rr = F(double(S) * (1.0 - double(S)));
            const float t = F((2.0 - double(rr)) * double(rr));
            const float cf = c * f;
            const float tcf = t * cf;
            newV = F((double(tcf) * 0.3 * (1.0 - double(V)) + 1.0) * double(V));
            float k = (0.8333333f - dd * 0.4047619f) * f;
            k = F(double(k) * (1.0 - double(mn)));
            k = k * c;
            // k stays below 1, so the divisor is positive, and S = 1 stays 1.
            newS = F(double(S) / (1.0 - double(k) * (1.0 - double(S))));
        } else {
            // Amount 0 comes here too, with a = 0 leaving S and V as they were. At -100 pure red
            // (0, 0, 255) keeps S = 0.75 and becomes (63, 63, 255).
            const float a = -x;
            const float bb = std::min(1.0f, F(16.0 * double(V)));
            const float w = F((2.0 - double(bb)) * double(bb));
            const float rr = F((1.0 - double(S)) * double(S));
            const float t = F((2.0 - double(rr)) * double(rr));
            const float wa = w * a;
            const float twa = t * wa;
            newV = F((1.0 - double(twa) * (1.0 - double(V))) * double(V));
            const float as = a * S;
            const float inner = F((double(as) * (0.5 * double(S) + 0.5) * double(w) + (1.0 - double(a))) * double(S));
            newS = F(double(inner) * (1.0 - 0.25 * double(a)));
        }
        lo = (newV - newS * newV) * 255.0f;
        hi = newV * 255.0f;
    }
    const int loI = int(lo), hiI = int(hi);
    for (int i = 0; i < 2 && h > 6; ++i) h = F(double(h) - 6.0);
    // Undoes the folds in reverse order until h is a fraction from 0 to 1; the swaps below then
    // put the channels back. Blue, h = 4, folds to 2 and then 0, and the f1 and f3 swaps carry hiI
    // from red to green to blue.
    const bool f3 = h > 3;
    if (f3) h = F(6.0 - double(h));
    const bool f2 = h > 2;
    if (f2) h = F(4.0 - double(h));
    const bool f1 = h > 1;
    if (f1) h = F(2.0 - double(h));
    const int midI = int(float(hiI - loI) * h + float(loI));
    Pixel out{loI, midI, hiI, in[3]};
    if (f1) std::swap(out[1], out[2]);
    if (f2) std::swap(out[2], out[0]);
    if (f3) std::swap(out[1], out[0]);
    return out;
}

// A whole BGRA layer through the vibrance reference.
inline Layer VibranceReference(const Layer& input, int amount) {
    Layer out(input.Width(), input.Height());
    for (int y = 0; y < input.Height(); ++y)
        for (int x = 0; x < input.Width(); ++x) {
            const std::uint8_t* p = input.Pixel(x, y);
            const Pixel o = VibranceReference(Pixel{p[0], p[1], p[2], p[3]}, amount);
            for (int c = 0; c < 4; ++c) out.Pixel(x, y)[c] = static_cast<std::uint8_t>(o[c]);
        }
    return out;
}

}  // namespace EffectTest
