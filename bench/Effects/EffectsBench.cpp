// One 1920x1080 8-bit BGRA frame through each effect's entry point, via the
// host; slice figures run the same render as N bands on N threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "EffectHost/Host.h"
#include "EffectHost/Layer.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

const EffectHost::Layer& Frame() {
    static const EffectHost::Layer frame = [] {
        EffectHost::Layer layer(kWidth, kHeight);
        std::mt19937 random(7);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* p = layer.Pixel(x, y);
                const bool subject = std::hypot(x - 800.0, y - 540.0) < 360 || (x > 1300 && x < 1700 && y > 200);
                const auto n = static_cast<std::uint8_t>(random() % 24);
                if (subject) {
                    p[0] = static_cast<std::uint8_t>(60 + n + x % 64);
                    p[1] = static_cast<std::uint8_t>(100 + n + y % 48);
                    p[2] = static_cast<std::uint8_t>(180 + n);
                } else {
                    p[0] = static_cast<std::uint8_t>(30 + n);
                    p[1] = static_cast<std::uint8_t>(200 + n);
                    p[2] = static_cast<std::uint8_t>(40 + n);
                }
                p[3] = 255;
            }
        return layer;
    }();
    return frame;
}

std::unique_ptr<EffectHost::Host> Ready(const char* name) {
    auto module = EffectHost::PluginModule::Load(EffectHost::DefaultPluginFolder() / (std::string(name) + ".so"));
    if (!module) return nullptr;
    auto host = std::make_unique<EffectHost::Host>(module);
    if (host->GlobalSetup() != kErrNone || host->ParamsSetup() != kErrNone) return nullptr;
    return host;
}

void Run(benchmark::State& state, EffectHost::Host* host, int slices) {
    if (!host) {
        state.SkipWithError("plug-in not found");
        return;
    }
    EffectHost::Layer output(kWidth, kHeight);
    for (auto _ : state) {
        const EffectErr result = host->Render(Frame().View(), output.View(), slices);
        if (result != kErrNone) state.SkipWithError("render failed");
        benchmark::DoNotOptimize(output.Storage().data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    host->GlobalSetdown();
}

// args: smoothing (1 None, 2 Low, 3 High), mask only, slices
void BM_ChromaCut(benchmark::State& state) {
    auto host = Ready("ChromaCut");
    if (host) {
        host->SetFixedPercent(1, 50);
        host->SetFixedPercent(2, 20);
        host->SetValue(3, static_cast<std::int32_t>(state.range(0)));
        host->SetValue(4, static_cast<std::int32_t>(state.range(1)));
    }
    Run(state, host.get(), static_cast<int>(state.range(2)));
}
BENCHMARK(BM_ChromaCut)
    ->ArgNames({"smoothing", "maskOnly", "slices"})
    ->Args({1, 0, 1})->Args({2, 0, 1})->Args({3, 0, 1})->Args({1, 1, 1})
    ->Args({1, 0, 2})->Args({1, 0, 4})->Args({1, 0, 8})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// args: amount, slices
void BM_HueBoost(benchmark::State& state) {
    auto host = Ready("HueBoost");
    if (host) host->SetValue(1, static_cast<std::int32_t>(state.range(0)));
    Run(state, host.get(), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_HueBoost)
    ->ArgNames({"amount", "slices"})
    ->Args({50, 1})->Args({-50, 1})->Args({0, 1})
    ->Args({50, 2})->Args({50, 4})->Args({50, 8})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The mask's copy path: args rectangle (0 full frame, 1 half), width, height,
// pixel size (4 "bgra", 16 "BGra").
void BM_ZoneVeil(benchmark::State& state) {
    const auto width = static_cast<std::int32_t>(state.range(1));
    const auto height = static_cast<std::int32_t>(state.range(2));
    const EffectPixelFormat format = state.range(3) == 16 ? EffectFormatCode("BGra") : EffectHost::kFormatBGRA;
    auto host = Ready("ZoneVeil");
    if (!host) {
        state.SkipWithError("plug-in not found");
        return;
    }
    const bool half = state.range(0) == 1;
    const std::int32_t left = half ? width / 4 : 0, top = half ? height / 4 : 0;
    const std::int32_t right = half ? left + width / 2 : width, bottom = half ? top + height / 2 : height;
    const std::int32_t xs[] = {left, right, right, left}, ys[] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        host->Param(std::size_t(i + 1)).u.point.x = xs[i] << 16;
        host->Param(std::size_t(i + 1)).u.point.y = ys[i] << 16;
    }
    EffectHost::Layer input(width, height, format), output(width, height, format);
    std::fill(input.Storage().begin(), input.Storage().end(), std::uint8_t(0x5A));
    for (auto _ : state) {
        if (host->Render(input.View(), output.View()) != kErrNone) state.SkipWithError("render failed");
        benchmark::DoNotOptimize(output.Storage().data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
    host->GlobalSetdown();
}
BENCHMARK(BM_ZoneVeil)
    ->ArgNames({"half", "width", "height", "pixelSize"})
    ->Args({0, 1920, 1080, 4})->Args({1, 1920, 1080, 4})->Args({0, 3840, 2160, 4})->Args({0, 1920, 1080, 16})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
