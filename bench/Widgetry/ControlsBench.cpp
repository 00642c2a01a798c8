// The checkerboard and the colour-range control: filling a 4K checkerboard
// (against a plain copy of the same bytes), compositing a 4K buffer over it,
// and one paint of a 400 x 60 hue control.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Tuvex/DC.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Checkerboard.h"
#include "Widgetry/HSLRangeDefinitionControl.h"

namespace {

constexpr int kW = 3840, kH = 2160;

// The floor for filling: copying the same number of bytes into a fresh
// buffer of the same kind.
void BM_CopyOf4KBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> source(std::size_t(kW) * kH * 4, 1);
    for (auto _ : state) {
        int status = 0;
        Tuvex::OSBlittable32BitPixels target(kW, kH, &status);
        std::memcpy(target.Pixels(), source.data(), source.size());
        benchmark::DoNotOptimize(target.Pixels());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(source.size()));
}
BENCHMARK(BM_CopyOf4KBytes)->Unit(benchmark::kMillisecond);

void BM_Checkerboard4K(benchmark::State& state) {
    for (auto _ : state) {
        int status = 0;
        Tuvex::Checkerboard board(kW, kH, &status);
        benchmark::DoNotOptimize(board.Pixels());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kW) * kH * 4);
}
BENCHMARK(BM_Checkerboard4K)->Unit(benchmark::kMillisecond);

void BM_Composite4K(benchmark::State& state) {
    int status = 0;
    Tuvex::Checkerboard board(kW, kH, &status);
    std::vector<std::uint8_t> texture(std::size_t(kW) * kH * 4);
    for (std::size_t i = 0; i < texture.size(); ++i) texture[i] = std::uint8_t(i * 7);  // mixed alphas
    // In place, as the controls do; the result of one round is the next
    // round's input (opaque by then, which costs the same per pixel).
    for (auto _ : state) benchmark::DoNotOptimize(board.Composite(texture.data(), kW, kH, kW * 4));
}
BENCHMARK(BM_Composite4K)->Unit(benchmark::kMillisecond);

void BM_PaintHueControl(benchmark::State& state) {
    Tuvex::WindowImpl window;
    window.CreateTopLevel("Bench", Tuvex::Rect(0, 0, 420, 80));
    window.Show();
    Tuvex::HSLRangeDefinitionControl control(&window);
    control.CreateHueRangeDefinitionControl(&window, Tuvex::Rect(10, 10, 400, 60), 1);
    control.Show();
    control.SetValue(0.3f, 20, 5, 60, 5);
    Tuvex::DC dc(400, 60, 1.0f);
    control.GetView()->PaintTree(dc, Tuvex::Rect(0, 0, 400, 60));  // buffers made once
    for (auto _ : state) {
        control.GetView()->PaintTree(dc, Tuvex::Rect(0, 0, 400, 60));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintHueControl)->Unit(benchmark::kMicrosecond);

}  // namespace
