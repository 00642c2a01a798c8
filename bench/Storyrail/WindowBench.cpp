// The storyboard window over 1,000 clips: one zoom-slider step (the model's
// rebuild and the scroll parameters) and painting every item of the rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "LongStory.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "Tesk/ViewMessages.h"
#include "Tuvex/DC.h"
#include "Workspace/IWSPView.h"
#include "qelcore/messaging/Messaging.h"

namespace {

// Times two costs that grow with the whole story: a zoom step and a paint of all its items. Both
// benchmarks share one window, made on first use over a story without titles and kept until
// teardown. The zoom step goes in as a broadcast message, the way a slider would send it, while
// the paint bypasses the window and draws the model's items into a separate drawing context.
struct Window : storyrail_bench::StoryboardWindow {
    Window() : StoryboardWindow(storyrail_bench::LongStory(false), Tuvex::Rect(0, 0, 1600, 320)) {}
};

Window& TheWindow() {
    static std::unique_ptr<Window> window;
    if (!window) {
        window = std::make_unique<Window>();
        // Registered only when the window is made, so the list gets one entry for it however many
        // calls follow.
        storyrail_bench::AtTeardown([] { window.reset(); });
    }
    return *window;
}

void BM_ZoomSliderStep(benchmark::State& state) {
    auto& window = TheWindow();
    const qelcore::utility::ImmutableString station("WCVFilterView");
    std::uint32_t position = 40;
    for (auto _ : state) {
        // The first step sends 41, the next 40, and so on. A repeated position would be no change
        // of zoom.
        position = position == 40 ? 41 : 40;
        qelcore::messaging::BroadcastMessage(station, Tesk::FilterViewZoomSliderChanged(0, position, 100));
    }
    state.counters["cells"] = double(StoryrailBay::GetCommonInfo()->GetVideoItems()->size());
    (void)window;
}
BENCHMARK(BM_ZoomSliderStep)->Unit(benchmark::kMillisecond);

void BM_PaintEveryItem(benchmark::State& state) {
    TheWindow();
    const auto model = StoryrailBay::GetCommonInfo();
    Tuvex::DC dc(1600, 320);
    std::size_t painted = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter reports one pass and not the sum over all iterations.
        painted = 0;
        for (const auto kind : {StoryrailBay::kRowVideo, StoryrailBay::kRowTitle, StoryrailBay::kRowAudio}) {
            const auto items = model->GetItemsOfKind(kind);
            for (const auto& item : *items) {
                // Items are painted without asking whether they are in view, so the cost covers
                // the full 1,000 clips.
                item->Paint(dc, {0, 0}, false, false, false, {});
                ++painted;
            }
        }
        // Transitions are fetched by a call of their own, apart from the three kinds above. The
        // story text has 499 of them, from c0|c1 to c996|c997.
        const auto transitions = model->GetTransitionItems(0);
        for (const auto& item : *transitions) {
            item->Paint(dc, {0, 0}, false, false, false, {});
            ++painted;
        }
    }
    state.counters["items"] = double(painted);
}
BENCHMARK(BM_PaintEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
