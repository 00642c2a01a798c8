// The video row: painting the cells of a long story with 20 of them in view
// (100 to 10,000 clips: the cost must follow the visible cells, not the
// story), retiring a thumbnail completion among 10,000 waiting requests, and
// a hover move over 1,000 items.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "Dravo/Dravo.h"
#include "LongStory.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailThumbnailRequests.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tuvex/DC.h"
#include "Tuvex/Testing/EventDriver.h"

namespace {

// Measures the video row through a real window and its request table on its own. Clips writes a
// gapless sequence, so a count of 2 gives "V1: c0[0,2) c1[2,4)", and Story shows that text in a
// window whose width is set in cells. The paint and hover benchmarks each build a Story, take the
// row from its handler and do their setup before the timed loop. The completion benchmark needs no
// window: it fills the table through a generator that never delivers, then swaps one request per
// pass.
std::string Clips(int count) {
    std::ostringstream text;
    text << "V1:";
    for (int i = 0; i < count; ++i) text << " c" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
    return text.str();
}

// A storyboard window as wide as 20 cells.
struct Story {
    std::unique_ptr<storyrail_bench::StoryboardWindow> window;
    explicit Story(int clips) {
        window = std::make_unique<storyrail_bench::StoryboardWindow>(Clips(clips), Tuvex::Rect(0, 0, 400, 320));
        // The cell width is asked of the model once the window exists, so the window opens at 400
        // and is then resized. A cell of 60 pixels would make it 1200 wide.
        const auto cell = std::int32_t(StoryrailBay::GetCommonInfo()->GetCellWidth());
        window->handler->SetBounds(Tuvex::Rect(0, 0, 20 * cell, 320));
        window->handler->Redraw();
    }
    ~Story() {
        // The handler is a raw pointer into what ref holds, so the window must be destroyed before
        // the reference is reset.
        if (window->handler->IsCreated()) window->handler->Destroy();
        window->ref.Reset();
        Dravo::SetProject({});
    }
};

void BM_PaintItems(benchmark::State& state) {
    Story story(int(state.range(0)));
    auto* row = story.window->handler->GetStoryrailView()->GetVideoRow();
    const Tuvex::Rect client = row->ClientRect();
    Tuvex::DC dc(client.width, client.height, 1.0f);
    // Thumbnails made once are ready from then on, as in the editor.
    row->PaintItems(dc, true, false, false, false);
    for (auto _ : state) row->PaintItems(dc, true, false, false, false);
    std::size_t visible = 0;
    // The row itself judges visibility, so the counter shows whether the number of cells in view
    // stays level as the story grows.
    for (const auto& item : *StoryrailBay::GetCommonInfo()->GetVideoItems())
        visible += row->IsRectVisible(item->GetRect());
    state.counters["visible"] = double(visible);
}
BENCHMARK(BM_PaintItems)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A generator whose every answer waits.
class WaitingGenerator final : public qelcore::classref::UnknownImpl<Tesk::IThumbnailGenerator> {
public:
    std::int32_t RequestThumbnail(const qelcore::classref::InterfaceRef<>&, const qelmediatypes::TickTime*,
                                  const qelcore::utility::ImmutableString&, void*, Frix::VideoFrameRef& frame,
                                  std::int64_t& token) override {
        // No picture and a pending answer leave the request waiting until Complete is called for
        // it. Each request gets the same token, 0, so the token cannot tell them apart.
        frame.Reset();
        token = 0;
        return Tesk::kThumbnail_Pending;
    }
    void Reset() override {}
};

void BM_CompletionAmong10000Pending(benchmark::State& state) {
    BE::Testing::ProjectBuilder builder("V1: a[0,2)");
    const auto item = builder.Item("a");
    WaitingGenerator generator;
    StoryrailBay::StoryrailThumbnailRequests requests;
    const qelcore::utility::ImmutableString station("bench.thumbnails");
    const auto noStatic = [](const qelcore::classref::InterfaceRef<>&) { return false; };
    std::int64_t frame = 0;
    // The counter doubles as the requested time, giving 10,000 different ticks from 0 to 9999. It
    // lives outside the loop so that later requests carry on from 10000.
    for (; frame < 10000; ++frame)
        requests.Request(generator, {}, item, qelmediatypes::TickTime(frame), {}, station, noStatic);
    // Retiring by this number relies on the table numbering its requests from 1 in the order they
    // were made.
    std::uint64_t oldest = 1;
    for (auto _ : state) {
        // Retire the oldest and wait for one more: the table stays at 10,000.
        benchmark::DoNotOptimize(requests.Complete(StoryrailBay::StoryrailThumbnailRequests::CookieOf(oldest++)));
        // The first pass retires request 1 and asks for tick 10000, the next retires 2 and asks
        // for 10001, so no time is asked for twice.
        requests.Request(generator, {}, item, qelmediatypes::TickTime(frame++), {}, station, noStatic);
    }
    state.counters["pending"] = double(requests.Count());
}
BENCHMARK(BM_CompletionAmong10000Pending)->Unit(benchmark::kNanosecond);

void BM_HoverMove1000Items(benchmark::State& state) {
    Story story(1000);
    auto* row = story.window->handler->GetStoryrailView()->GetVideoRow();
    const auto cells = StoryrailBay::GetCommonInfo()->GetVideoItems();
    const auto scroll = StoryrailBay::GetCommonInfo()->scrollOffset();
    const Tuvex::Rect a = (*cells)[1]->GetRect();
    const Tuvex::Rect b = (*cells)[2]->GetRect();
    // The scroll is added because item rectangles leave it out. The points fall in the second and
    // third cells, at mid-width and a third of the height.
    Tuvex::Point points[2] = {{a.x + a.width / 2 + scroll, a.y + a.height / 3},
                              {b.x + b.width / 2 + scroll, b.y + b.height / 3}};
    for (auto& p : points) row->ClientToScreen(p);
    std::size_t next = 0;
    for (auto _ : state) {
        // Alternating the two points makes the hovered cell change on each move.
        next ^= 1;
        Tuvex::Testing::EventDriver::MouseMove(points[next]);
    }
    state.counters["items"] = double(cells->size());
}
BENCHMARK(BM_HoverMove1000Items)->Unit(benchmark::kMicrosecond);

}  // namespace
