// The storyboard view in a 1920x1080 window: a full repaint of the window
// (strip, rows, indicator) over 1,000 clips, and a current-time move from the
// player's position message to the repainted indicator strips over 100,
// 1,000 and 10,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "Dravo/Dravo.h"
#include "LongStory.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Player.h"
#include "Varn/PlayerMessages.h"
#include "Workspace/IWSPView.h"
#include "qelcore/messaging/Messaging.h"

namespace {

struct Window : storyrail_bench::StoryboardWindow {
    Window() : StoryboardWindow(storyrail_bench::LongStory(), Tuvex::Rect(0, 0, 1920, 1080)) { handler->Redraw(); }
};

Window& TheWindow() {
    static std::unique_ptr<Window> window;
    if (!window) {
        window = std::make_unique<Window>();
        storyrail_bench::AtTeardown([] { window.reset(); });
    }
    return *window;
}

// The window over a story of that many clips; one at a time.
storyrail_bench::StoryboardWindow& SizedWindow(int clips) {
    static std::unique_ptr<storyrail_bench::StoryboardWindow> window;
    static int shown = 0;
    if (!window) storyrail_bench::AtTeardown([] { window.reset(); });
    if (!window || shown != clips) {
        window.reset();
        window = std::make_unique<storyrail_bench::StoryboardWindow>(storyrail_bench::LongStory(true, clips),
                                                                     Tuvex::Rect(0, 0, 1920, 1080));
        window->handler->Redraw();
        shown = clips;
    }
    return *window;
}

void BM_FullRepaint1000Clips1920x1080(benchmark::State& state) {
    auto& window = TheWindow();
    auto* view = window.handler->GetStoryrailView();
    for (auto _ : state) {
        view->FullRefresh();
        window.handler->Invalidate();
        window.handler->Redraw();
    }
    state.counters["cells"] = double(StoryrailBay::GetCommonInfo()->GetVideoItems()->size());
}
BENCHMARK(BM_FullRepaint1000Clips1920x1080)->Unit(benchmark::kMillisecond);

void BM_CurrentTimeMove(benchmark::State& state) {
    auto& window = SizedWindow(static_cast<int>(state.range(0)));
    const auto player = StoryrailBay::GetCommonInfo()->GetPlayer();
    if (!player) {
        state.SkipWithError("no player");
        return;
    }
    const auto station = player->GetStationID();
    const auto model = StoryrailBay::GetCommonInfo();
    // Times a pixel apart within the visible part, clear of the edges that
    // would scroll the storyboard.
    std::vector<qelmediatypes::TickTime> times;
    for (std::int32_t x = 200; x < 1700; x += 3) {
        qelmediatypes::TickTime time;
        model->PixelToTime(time, x - model->scrollOffset());
        times.push_back(time);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % times.size();
        qelcore::messaging::BroadcastMessage(station,
                                             Varn::PlayerPositionChangedMessage(times[next], player->GetPlayerID()));
        window.handler->Redraw();
    }
    state.counters["scroll"] = double(model->scrollOffset());
}
BENCHMARK(BM_CurrentTimeMove)->Apply(storyrail_bench::StorySizes)->Unit(benchmark::kMicrosecond);

}  // namespace
