// The time bar's ruler scale: ticks and labels of a 1920-pixel ruler at
// 29.97 frames a second, at several zoom levels, into an off-screen context.
#include <benchmark/benchmark.h>

#include "Tuvex/DC.h"
#include "Widgetry/TimeBarControlAppearance.h"

namespace {

class BenchTimeBar final : public Tuvex::TimeBarControlAppearance {
public:
    BenchTimeBar() : TimeBarControlAppearance(nullptr) {
        LoadImages();
        LayOutTops();
        LayOutBiases();
        SetCreated(true);
    }
    void Refresh() override {}

protected:
    bool IsMouseCaptured() const override { return false; }
    std::int32_t GetClientWidth() const override { return 1920; }
};

// Frames per pixel: 1 (a frame a pixel) to a minute a pixel.
void BM_RulerScale1920(benchmark::State& state) {
    using qelmediatypes::TickTime;
    BenchTimeBar bar;
    bar.SetVideoTimecodeDisplay(qelmediatypes::kTimeDisplay_2997DropTimecode, {}, qelmediatypes::kFrameRate_VideoNTSC,
                                0);
    bar.SetTimeMin(TickTime(0));
    bar.SetTimeMax(TickTime::FromSeconds(4 * 3600));
    const double secondsPerPixel = double(state.range(0)) * 1001.0 / 30000.0;
    const TickTime span = TickTime::FromSeconds(secondsPerPixel * bar.GetScrollWidthInPixels());
    bar.SetZoomInOut(TickTime::FromSeconds(60), TickTime::FromSeconds(60) + span);
    Tuvex::DC dc(1920, bar.GetHeight(), 1.0f);
    for (auto _ : state) {
        bar.DrawRulerScale(dc, 0, 1920);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RulerScale1920)->Arg(1)->Arg(10)->Arg(100)->Arg(1800)->Unit(benchmark::kMillisecond);

}  // namespace
