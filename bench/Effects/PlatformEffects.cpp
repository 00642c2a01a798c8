#include "PlatformEffects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <map>
#include <numeric>
#include <span>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "BenchFrames.h"
#include "DravoMedia/ClipEffects.h"
#include "DravoMedia/FilterGraphs.h"
#include "FilterPeer.h"

namespace EffectsBench {

namespace {

struct Effect {
    const char* name;
    std::u16string matchName;
    std::map<std::u16string, float> params;
};

using Kind = Dravo::Media::EffectFilter::Kind;

// The values the guided edits suggest, or a plain middle setting.
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = {
        {"GaussianBlur", u"Gaussian Blur", {{u"Blurriness", 30}}},
        {"FastBlur", u"Fast Blur", {{u"Blurriness", 30}}},
        {"BrightnessContrast", u"Brightness & Contrast", {{u"Brightness", 30}, {u"Contrast", 20}}},
        {"Saturation", u"Saturation", {{u"Saturation", -50}}},
        {"HueSaturation", u"Hue Saturation", {{u"Hue", 30}, {u"Saturation", 20}, {u"Lightness", 10}}},
        {"TemperatureTint", u"Temperature & Tint", {{u"Temperature", 40}, {u"Tint", 20}}},
        {"CrimsonMono", u"Crimson Mono", {}},
        {"LensDistortion", u"Lens Distortion", {{u"Curvature", -40}}},
        {"Sharpen", u"Sharpen", {}},
        {"Extract", u"Extract", {}},
        // Keys over the picture below (the same frame stands for both).
        {"LumaKey", u"Luma Key", {{u"Threshold", 20}, {u"Cutoff", 10}}},
        {"ZentrixKey", u"Zentrix Key", {}},
        {"TrackMatteKey", u"Track Matte Key", {{u"Matte", 3}}},
    };
    return effects;
}

// The graph as the engine runs it, and how many pictures go in: the clip;
// or the picture below and the keyed clip; or those and the matte.
struct Graph {
    std::string description;
    std::size_t inputs = 1;
};

Graph GraphOf(const Effect& effect) {
    const auto filter = Dravo::Media::PlatformEffectFilter(
        effect.matchName,
        [&](const Dravo::Media::EffectParam& param) {
            const auto it = effect.params.find(std::u16string(param.name));
            return it == effect.params.end() ? param.fallback : it->second;
        },
        kFrameHeight);
    if (!filter) return {};
    switch (filter->kind) {
        case Kind::kKey: return {Dravo::Media::KeyGraph(filter->filter), 2};
        case Kind::kTrackMatte: return {Dravo::Media::MatteGraph(filter->filter), 3};
        case Kind::kPicture: break;
    }
    return {Dravo::Media::PictureGraph(filter->filter), 1};
}

// The realistic frame as the monitor's and the exports' RGB pictures hold it.
const std::vector<std::uint8_t>& RGBFrame() {
    static const std::vector<std::uint8_t> rgb = [] {
        const EffectHost::Layer& bgra = RealisticFrame();
        std::vector<std::uint8_t> out(std::size_t(kFrameWidth) * kFrameHeight * 3);
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                const std::uint8_t* p = bgra.Row(y) + std::size_t(x) * 4;
                std::uint8_t* q = &out[(std::size_t(y) * kFrameWidth + x) * 3];
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
            }
        return out;
    }();
    return rgb;
}

// Each run's times, ours and the direct graph's, by effect; both are timed
// in the same iteration, one after the other, so a busy machine weighs on
// both alike.
struct Samples {
    std::vector<double> ours, direct;
};
std::map<std::string, Samples>& Collected() {
    static std::map<std::string, Samples> samples;
    return samples;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void PairedBench(benchmark::State& state, const Effect& effect) {
    const Graph graph = GraphOf(effect);
    const std::vector<std::uint8_t>& rgb = RGBFrame();
    std::vector<std::uint8_t> picture = rgb;
    const Dravo::Media::PixelRows rows{picture.data(), kFrameWidth, kFrameHeight, std::ptrdiff_t(kFrameWidth) * 3};
    // The picture written over is the first input; the others are the frame as it is.
    const Dravo::Media::PixelRows frame{const_cast<std::uint8_t*>(rgb.data()), kFrameWidth, kFrameHeight,
                                        std::ptrdiff_t(kFrameWidth) * 3};
    const Dravo::Media::PixelRows all[] = {rows, frame, frame};
    const std::span<const Dravo::Media::PixelRows> inputs(all, graph.inputs);
    Dravo::Media::FilterGraphs graphs;
    const FilterPeer::Source source{rgb.data(), kFrameWidth, kFrameHeight, std::ptrdiff_t(kFrameWidth) * 3,
                                    int(AV_PIX_FMT_RGB24), 3};
    FilterPeer peer(std::vector<FilterPeer::Source>(graph.inputs, source), graph.description + ",format=rgb24");
    if (!peer.Ready()) {
        state.SkipWithError(peer.Error().c_str());
        return;
    }
    // The graph is built on the first frame and kept for the next, as the
    // peer's is built before its first run: neither build is timed.
    if (!graphs.Run(graph.description, inputs, rows)) {
        state.SkipWithError("effect failed");
        return;
    }
    Samples& samples = Collected()[effect.name];
    for (auto _ : state) {
        // The frame drawn afresh, as the engine draws it before its effects
        // run; the peer's copy of it made (neither timed).
        picture = rgb;
        if (!peer.Prepare()) state.SkipWithError("filter failed");
        const auto start = std::chrono::steady_clock::now();
        if (!graphs.Run(graph.description, inputs, rows)) state.SkipWithError("effect failed");
        const auto middle = std::chrono::steady_clock::now();
        if (!peer.Run()) state.SkipWithError("filter failed");
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(picture.data());
        samples.ours.push_back(Milliseconds(middle - start));
        samples.direct.push_back(Milliseconds(end - middle));
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    // The direct graph's mean beside ours in the console.
    state.counters["direct_ms"] =
        std::accumulate(samples.direct.end() - std::ptrdiff_t(state.iterations()), samples.direct.end(), 0.0) /
        double(state.iterations());
    state.SetItemsProcessed(state.iterations() * std::int64_t(kFrameWidth) * kFrameHeight);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

void RegisterPlatformEffects() {
    for (const Effect& effect : Effects()) {
        const std::string name = std::string("platform-vs-direct:") + effect.name;
        benchmark::RegisterBenchmark(name.c_str(), [&effect](benchmark::State& s) { PairedBench(s, effect); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
}

void PrintPlatformEffectsTable(const RatioReporter&) {
    std::printf("\n%-32s %-17s   %-17s   %-13s   %s\n", "platform effect (paired runs)", "ours min / median",
                "direct min / med", "ratio", "target");
    for (const Effect& effect : Effects()) {
        const auto it = Collected().find(effect.name);
        if (it == Collected().end() || it->second.ours.empty()) continue;
        const Samples& s = it->second;
        const double oursMin = *std::min_element(s.ours.begin(), s.ours.end());
        const double directMin = *std::min_element(s.direct.begin(), s.direct.end());
        const double oursMedian = Median(s.ours), directMedian = Median(s.direct);
        std::printf("%-32s %7.2f / %7.2f   %7.2f / %7.2f   %5.2f / %5.2f   <= 1.2\n", effect.name, oursMin, oursMedian,
                    directMin, directMedian, oursMin / directMin, oursMedian / directMedian);
    }
}

}  // namespace EffectsBench
