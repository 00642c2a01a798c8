/*
 * Renders an image holding every 24-bit colour through two effect plug-ins and compares the
 * results of their instruction-set paths pixel by pixel. For each setting, the environment
 * variable CW_EFFECTS_ISA picks the path before a render: first the scalar reference, then the two
 * vector sets against it. One host per plug-in serves all its settings, between its setup calls
 * and GlobalSetdown. The mismatch counts add up to the return value, so zero means that both
 * plug-ins loaded and all renders agreed.
 */
#include "ColourSweep.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "EffectHost/Host.h"
#include "EffectHost/Layer.h"

namespace EffectsBench {

namespace {

// All 2^24 colours, one per pixel, with alphas that vary along with them.
EffectHost::Layer AllColours() {
    EffectHost::Layer frame(4096, 4096);
    for (std::uint32_t c = 0; c < (1u << 24); ++c) {
        std::uint8_t* p = frame.Pixel(static_cast<int>(c % 4096), static_cast<int>(c / 4096));
        p[0] = static_cast<std::uint8_t>(c);
        p[1] = static_cast<std::uint8_t>(c >> 8);
        p[2] = static_cast<std::uint8_t>(c >> 16);
        // As 37 is odd, each run of 256 consecutive colours takes every alpha once: colour 1 gets
        // 37, colour 7 gets 259 - 256 = 3.
        p[3] = static_cast<std::uint8_t>(c * 37u);
    }
    return frame;
}

// Gives null when the module doesn't load or either setup call fails; the caller counts that as
// one mismatch.
std::unique_ptr<EffectHost::Host> SweepHost(const char* name) {
    auto module = EffectHost::PluginModule::Load(EffectHost::DefaultPluginFolder() / (std::string(name) + ".so"));
    if (!module) return nullptr;
    auto host = std::make_unique<EffectHost::Host>(module);
    host->SetHostID(EffectHost::kHostIDVnTe);
    if (host->GlobalSetup() != kErrNone || host->ParamsSetup() != kErrNone) return nullptr;
    return host;
}

// Renders with each set in turn and counts the vector sets that differ from the plain loops.
int CompareSets(EffectHost::Host& host, const EffectHost::Layer& input, const std::string& label) {
    EffectHost::Layer expected(input.Width(), input.Height()), actual(input.Width(), input.Height());
    setenv("CW_EFFECTS_ISA", "scalar", 1);
    const EffectErr plain = host.Render(input.View(), expected.View());
    int mismatches = 0;
    std::string line = label + ":";
    for (const char* set : {"sse2", "best"}) {
        setenv("CW_EFFECTS_ISA", set, 1);
        // A failed render also counts as a difference. If the scalar render failed there is
        // nothing to compare with, so both sets are reported as DIFFERS and the result is 2.
        const bool same = plain == kErrNone && host.Render(input.View(), actual.View()) == kErrNone &&
                          actual.SamePixels(expected);
        line += std::string(" ") + set + (same ? " equal" : " DIFFERS");
        mismatches += same ? 0 : 1;
    }
    // Otherwise later renders in this process would inherit "best" from the last pass.
    unsetenv("CW_EFFECTS_ISA");
    std::printf("%s\n", line.c_str());
    return mismatches;
}

}  // namespace

int SweepAllColours() {
    const EffectHost::Layer colours = AllColours();
    int mismatches = 0;
    if (auto host = SweepHost("HueBoost")) {
        for (const int amount : {-100, -50, -37, -1, 1, 37, 50, 100}) {
            host->SetValue(1, amount);
            mismatches += CompareSets(*host, colours, "HueBoost " + std::to_string(amount) + ", all 2^24 colours");
        }
        host->GlobalSetdown();
    } else {
        std::printf("HueBoost not loaded\n");
        // A plug-in that can't be loaded must fail the sweep rather than pass with nothing
        // compared.
        ++mismatches;
    }
    if (auto host = SweepHost("ChromaCut")) {
        // Pairs for parameters 1 and 2, with the first above, below and equal to the second, and
        // both zero. With three smoothings and mask on or off, that makes 6 * 3 * 2 = 36 settings,
        // each compared for two sets.
        const int settings[][2] = {{50, 20}, {20, 50}, {40, 40}, {0, 0}, {100, 0}, {73, 31}};
        for (const auto& s : settings)
            for (const int smoothing : {1, 2, 3})
                for (const int maskOnly : {0, 1}) {
                    host->SetFixedPercent(1, s[0]);
                    host->SetFixedPercent(2, s[1]);
                    host->SetValue(3, smoothing);
                    host->SetValue(4, maskOnly);
                    mismatches += CompareSets(*host, colours,
                                              "ChromaCut " + std::to_string(s[0]) + "/" + std::to_string(s[1]) +
                                                  " smoothing " + std::to_string(smoothing) +
                                                  (maskOnly ? " mask only" : "") + ", all 2^24 colours");
                }
        host->GlobalSetdown();
    } else {
        std::printf("ChromaCut not loaded\n");
        ++mismatches;
    }
    return mismatches;
}

}  // namespace EffectsBench
