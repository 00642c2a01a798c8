// The storyboard view over 1,000 clips in a 1920x1080 window: a full repaint
// of the window (strip, rows, indicator), and a current-time move from the
// player's position message to the repainted indicator strips.
#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Player.h"
#include "Varn/PlayerMessages.h"
#include "Workspace/IWSPView.h"
#include "qelcore/messaging/Messaging.h"

namespace {

std::string Clips() {
    std::ostringstream text;
    text << "V1:";
    for (int i = 0; i < 1000; ++i) text << " c" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
    for (int i = 0; i < 998; i += 2) text << " {c" << i << "|c" << i + 1 << " 1 0.5}";
    text << "\nV3:";
    for (int i = 0; i < 100; ++i) text << " t" << i << '[' << 20 * i << ',' << 20 * i + 2 << ')';
    text << "\nA5:";
    for (int i = 0; i < 50; ++i) text << " m" << i << '[' << 40 * i << ',' << 40 * i + 40 << ')';
    return text.str();
}

struct Window {
    BE::Testing::ProjectBuilder builder{Clips()};
    qelcore::classref::InterfaceRef<> ref;
    StoryrailBay::StoryrailHandler* handler = nullptr;
    Window() {
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        StoryrailBay::CreateStoryrailHandler(ref);
        handler = dynamic_cast<StoryrailBay::StoryrailHandler*>(static_cast<WSP::IWSPView*>(ref.get()));
        handler->CreateTopLevel("Storyboard", Tuvex::Rect(0, 0, 1920, 1080));
        handler->Show(true);
        handler->Redraw();
    }
};

Window& TheWindow() {
    static Window window;
    return window;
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
    auto& window = TheWindow();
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
BENCHMARK(BM_CurrentTimeMove)->Unit(benchmark::kMicrosecond);

}  // namespace
