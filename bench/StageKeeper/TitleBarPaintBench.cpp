// One full paint of the title bar (its bar, strip and divider and every shown
// button) at 1920 wide, at the view scale the process runs at: run it with
// CW_VIEW_SCALE=1 and CW_VIEW_SCALE=2 (the lengths are scaled once, when the
// library loads).
#include <benchmark/benchmark.h>

#include <memory>

#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"

namespace {

void BM_TitleBarPaint(benchmark::State& state) {
    Tuvex::Testing::StubApplication app{u"TitleBarPaintBench"};
    Tuvex::WindowImpl main;
    main.CreateTopLevel("Main", Tuvex::Rect(0, 0, 1920, 200));
    main.Show(true);
    app.SetMainWindow(&main);
    auto bar = std::make_unique<WM::WorkspaceTitleBar>(nullptr);
    bar->Create(&main, {0, 0, 1920, WM::WorkspaceTitleBar::GetTitleBarHeight()});
    bar->Show(true);
    bar->SetGlimsaButtonHidden(false);
    bar->ToggleWSButtons(false);
    for (auto _ : state) {
        bar->Invalidate();
        bar->Redraw();
    }
    state.counters["scale"] = Tuvex::GetViewScaleFactor();
    bar.reset();
    main.Destroy();
}
BENCHMARK(BM_TitleBarPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
