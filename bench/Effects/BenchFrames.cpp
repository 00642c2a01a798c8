/*
 * Builds two test images on first use and shares them read-only afterwards: one of smooth subjects
 * on a green background, one of noise. Fixed seeds give the same pixels in every run.
 */
#include "BenchFrames.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace EffectsBench {

const EffectHost::Layer& RealisticFrame() {
    static const EffectHost::Layer frame = [] {
        EffectHost::Layer layer(kFrameWidth, kFrameHeight);
        std::mt19937 random(7);
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                std::uint8_t* p = layer.Pixel(x, y);
                // 1 inside the subject (a disc and a bar), 0 on the screen, a ramp of 24 pixels between.
                const double disc = 360.0 - std::hypot(x - 800.0, y - 540.0);
                const double bar = std::min({double(x - 1300), double(1700 - x), double(y - 200)});
                const double subject = std::clamp((std::max(disc, bar) + 12) / 24, 0.0, 1.0);
                // One noise value, 0 to 11, is added to all three colours. The largest sum, 150 +
                // 90 + 11 = 251, still fits a byte.
                const int n = int(random() % 12);
                const double fx = double(x) / kFrameWidth, fy = double(y) / kFrameHeight;
                const double subjectB = 60 + 80 * fx + n, subjectG = 90 + 70 * fy + n, subjectR = 150 + 90 * fx * fy + n;
                const double screenB = 30 + 20 * fy + n, screenG = 170 + 60 * fx + n, screenR = 40 + 25 * fy + n;
                p[0] = static_cast<std::uint8_t>(subject * subjectB + (1 - subject) * screenB);
                p[1] = static_cast<std::uint8_t>(subject * subjectG + (1 - subject) * screenG);
                p[2] = static_cast<std::uint8_t>(subject * subjectR + (1 - subject) * screenR);
                p[3] = 255;
            }
        return layer;
    }();
    return frame;
}

const EffectHost::Layer& RandomFrame() {
    static const EffectHost::Layer frame = [] {
        EffectHost::Layer layer(kFrameWidth, kFrameHeight);
        std::mt19937 random(11);
        // Keeps the low 8 bits of each draw, for alpha as well as colour.
        for (auto& byte : layer.Storage()) byte = static_cast<std::uint8_t>(random());
        return layer;
    }();
    return frame;
}

}  // namespace EffectsBench
