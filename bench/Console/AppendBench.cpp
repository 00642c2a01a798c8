// UI-thread time of one append to the console's output area that already
// holds 500 texts, for texts of several sizes (it should not grow with the
// size of what is there).
#include <benchmark/benchmark.h>

#include <string>

#include "PromptBay/ConsoleView.h"
#include "Tuvex/WindowImpl.h"

namespace {

void BM_AppendOutputWith500Texts(benchmark::State& state) {
    Tuvex::WindowImpl host;
    host.CreateTopLevel("Bench", Tuvex::Rect(0, 0, 800, 400));
    auto panel = std::make_unique<PromptBay::ConsoleView>(&host, "console");
    panel->Create("ConsoleView", &host, Tuvex::Rect(0, 0, 800, 400));
    const std::string filler(static_cast<std::size_t>(state.range(0)), 'f');
    const std::string text = std::string(78, 'x') + "\r\n";
    auto refill = [&] {
        panel->ClearOutput();
        for (int i = 0; i < 500; ++i) PromptBay::ConsoleView::AppendOutput(panel.get(), filler + "\r\n");
    };
    refill();
    for (auto _ : state) {
        PromptBay::ConsoleView::AppendOutput(panel.get(), text);
        state.PauseTiming();
        refill();  // back to 500 texts: each timed append sees the same area
        state.ResumeTiming();
    }
    panel.reset();
    host.Destroy();
}
BENCHMARK(BM_AppendOutputWith500Texts)->Arg(78)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
