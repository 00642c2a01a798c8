// The pixel algorithm. Every named value is a float; the steps that widen to
// double do so explicitly, then round back, so results do not depend on the
// compiler's choice of precision (the build also forbids contraction).
#include <algorithm>

#include "HueBoost.h"

namespace HueBoost {

namespace {

inline float D(double value) { return static_cast<float>(value); }

}  // namespace

namespace {

float Hue(float B, float G, float R, float MAX, float MIN, float MID) {
    float h = MAX == MIN ? 0.0f : (MID - MIN) / (MAX - MIN);
    if (std::max(B, G) > std::max(std::min(B, G), R)) h = D(2.0 - h);
    if (std::min(B, G) > R) h = D(4.0 - h);
    if (B > G) h = D(6.0 - h);
    return h;
}

// The hue weight of a positive amount: 1 from red to orange, 0 from yellow to
// magenta, ramps between.
float HueWeight(float h) {
    float u = D(h + 1.0);
    if (u >= 6.0f) u = D(u - 6.0);
    const float D1 = std::clamp(D(1.0 - double(1.0f - u)), 0.0f, 1.0f);
    const float E = std::clamp(D(1.0 - double((u - 1.5f) * 4.0f)), 0.0f, 1.0f);
    return std::min(D1, E);
}

// lo and hi (truncated) of a non-grey pixel; for x < 0 the weight is unused.
void LoHi(float MAX, float MIN, float Dm, float x, int& loI, int& hiI) {
    float Vp, Sp;
    if (x > 0) {
        const float mn = D(MIN / 255.0);
        const float V = D(MAX / 255.0);
        const float S = D((MAX - MIN) / 255.0) / V;
        const float Dp = D(double(Dm) * (1.0 - double(S * S)));
        const float F = D((double(Dp * x) + 1.0 - Dp) * x);
        const float b = std::min(1.0f, D(4.0 * V));
        const float C = D((2.0 - b) * b);
        const float r = D(double(S) * (1.0 - S));
        const float t = D((2.0 - r) * r);
        const float CF = C * F;
        const float tCF = t * CF;
        Vp = D((double(tCF) * 0.3 * (1.0 - V) + 1.0) * V);
        const float P = Dp * 0.4047619f;
        float K = (0.8333333f - P) * F;
        K = D(double(K) * (1.0 - mn));
        K = K * C;
        Sp = D(double(S) / (1.0 - double(K) * (1.0 - S)));
    } else {
        const float a = -x;
        const float V = D(MAX / 255.0);
        const float S = D((MAX - MIN) / 255.0) / V;
        const float b = std::min(1.0f, D(16.0 * V));
        const float w = D((2.0 - b) * b);
        const float r = D((1.0 - S) * S);
        const float t = D((2.0 - r) * r);
        const float wa = w * a;
        const float twa = t * wa;
        Vp = D((1.0 - double(twa) * (1.0 - V)) * V);
        const float aS = a * S;
        const float inner = D((double(aS) * (0.5 * S + 0.5) * w + (1.0 - a)) * S);
        Sp = D(double(inner) * (1.0 - 0.25 * a));
    }
    const float lo = (Vp - Sp * Vp) * 255.0f;
    const float hi = Vp * 255.0f;
    loI = static_cast<int>(lo);
    hiI = static_cast<int>(hi);
}

constexpr std::uint32_t kFilled = 0x10000;

}  // namespace

LoHiCache::LoHiCache() : entries_(2 * 65536, 0) {}

void VibrancePixel(const std::uint8_t* in, std::uint8_t* out, float x, LoHiCache* cache) {
    const float B = in[0], G = in[1], R = in[2];
    const float MAX = std::max({B, G, R});
    const float MIN = std::min({B, G, R});
    const float MID = B + G + R - MAX - MIN;
    float h = Hue(B, G, R, MAX, MIN, MID);

    int loI = static_cast<int>(MIN), hiI = static_cast<int>(MAX);
    if (MAX != MIN) {
        const float Dm = x > 0 ? HueWeight(h) : 0.0f;
        // lo and hi depend on the hue only through the weight; where it is
        // exactly 0 or 1 (most hues) they are a function of MAX and MIN.
        if (cache && (Dm == 0.0f || Dm == 1.0f)) {
            std::uint32_t& entry = cache->Entry(Dm == 1.0f, in[0], in[1], in[2]);
            if (!(entry & kFilled)) {
                LoHi(MAX, MIN, Dm, x, loI, hiI);
                entry = kFilled | std::uint32_t(loI) | (std::uint32_t(hiI) << 8);
            }
            loI = static_cast<int>(entry & 0xFF);
            hiI = static_cast<int>((entry >> 8) & 0xFF);
        } else {
            LoHi(MAX, MIN, Dm, x, loI, hiI);
        }
    }

    if (h > 6.0f) h = D(h - 6.0);
    if (h > 6.0f) h = D(h - 6.0);
    const bool f3 = h > 3.0f;
    if (f3) h = D(6.0 - h);
    const bool f2 = h > 2.0f;
    if (f2) h = D(4.0 - h);
    const bool f1 = h > 1.0f;
    if (f1) h = D(2.0 - h);
    const int midI = static_cast<int>(static_cast<float>(hiI - loI) * h + static_cast<float>(loI));

    int b = loI, g = midI, r = hiI;
    if (f1) std::swap(g, r);
    if (f2) std::swap(r, b);
    if (f3) std::swap(g, b);
    out[0] = static_cast<std::uint8_t>(b);
    out[1] = static_cast<std::uint8_t>(g);
    out[2] = static_cast<std::uint8_t>(r);
    out[3] = in[3];
}

void VibranceRow(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x, LoHiCache* cache) {
    for (std::int32_t i = 0; i < width; ++i, in += 4, out += 4) VibrancePixel(in, out, x, cache);
}

}  // namespace HueBoost
