// Drags over the storyboard: one drag-over step (the marker moved and the
// frame presented) over 1,000 clips at 1920x1080, the frozen picture a drag
// starts from over 500 clips, 200 captions and 50 music clips, and drag-overs
// of a dropped folder of 10,000 files once the drag has entered.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "LongStory.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "Tuvex/DC.h"
#include "Tuvex/DataTransfer.h"

namespace {

// The view's drag entry points, as the platform's drag loop calls them.
struct DragCalls : StoryrailBay::StoryrailView {
    using StoryrailBay::StoryrailView::DragEnterSelf;
    using StoryrailBay::StoryrailView::DragLeaveSelf;
    using StoryrailBay::StoryrailView::DragOverSelf;
};

std::int32_t Enter(StoryrailBay::StoryrailView& view, const Tuvex::DataObject& data, const Tuvex::Point& p) {
    return (view.*&DragCalls::DragEnterSelf)(data, Tuvex::kKeyModNone, p);
}
std::int32_t Over(StoryrailBay::StoryrailView& view, const Tuvex::DataObject& data, const Tuvex::Point& p) {
    return (view.*&DragCalls::DragOverSelf)(data, Tuvex::kKeyModNone, p);
}
void Leave(StoryrailBay::StoryrailView& view) { (view.*&DragCalls::DragLeaveSelf)(); }

// Points along the video row, a few pixels apart, clear of the edges that
// scroll the storyboard.
std::vector<Tuvex::Point> AlongTheVideoRow(StoryrailBay::StoryrailView& view) {
    const Tuvex::Rect row = view.GetVideoRow()->ClientRect(true);
    std::vector<Tuvex::Point> points;
    for (std::int32_t x = row.x + 200; x < row.x + row.width - 200; x += 7)
        points.emplace_back(x, row.y + row.height / 2);
    return points;
}

void BM_DragOverStep1000Clips1920x1080(benchmark::State& state) {
    storyrail_bench::StoryboardWindow window(storyrail_bench::LongStory(), Tuvex::Rect(0, 0, 1920, 1080));
    window.handler->Redraw();
    auto& view = *window.handler->GetStoryrailView();
    // The maker keeps the dragged list alive.
    Tesk::Testing::DragPayloadMaker maker;
    maker.Clips(Tuvex::kDataTypeName_MasterClipVector, {window.builder.Master("c0")});
    const auto payload = maker.Make();
    const Tuvex::DataObject data(&payload);
    const auto points = AlongTheVideoRow(view);
    if (Enter(view, data, points.front()) == 0) {
        state.SkipWithError("the drag was refused");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % points.size();
        benchmark::DoNotOptimize(Over(view, data, points[next]));
    }
    Leave(view);
}
BENCHMARK(BM_DragOverStep1000Clips1920x1080)->Unit(benchmark::kMicrosecond);

std::string CaptionedStory() {
    std::ostringstream text;
    text << "V1:";
    for (int i = 0; i < 500; ++i) text << " c" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
    text << "\nV3:";
    for (int i = 0; i < 200; ++i) text << " t" << i << '[' << 5 * i << ',' << 5 * i + 2 << ')';
    text << "\nA5:";
    for (int i = 0; i < 50; ++i) text << " m" << i << '[' << 20 * i << ',' << 20 * i + 20 << ')';
    return text.str();
}

void BM_ComposeDragBase500Clips200Captions50Music(benchmark::State& state) {
    storyrail_bench::StoryboardWindow window(CaptionedStory(), Tuvex::Rect(0, 0, 1920, 1080));
    window.handler->Redraw();
    auto& view = *window.handler->GetStoryrailView();
    std::unique_ptr<Tuvex::DC> dc;
    for (auto _ : state) {
        view.ComposeDragBase(dc);
        benchmark::DoNotOptimize(dc.get());
    }
}
BENCHMARK(BM_ComposeDragBase500Clips200Captions50Music)->Unit(benchmark::kMillisecond);

// A folder of 10,000 empty clips, made once, removed at exit.
struct TenThousandFiles {
    std::filesystem::path folder;
    TenThousandFiles() {
        folder = std::filesystem::temp_directory_path() / ("cw-drag-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 10000; ++i) std::ofstream(folder / ("clip" + std::to_string(i) + ".mp4"));
    }
    ~TenThousandFiles() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_DragOverAFolderOf10000Files(benchmark::State& state) {
    static const TenThousandFiles files;
    storyrail_bench::StoryboardWindow window(storyrail_bench::LongStory(false), Tuvex::Rect(0, 0, 1920, 1080));
    window.handler->Redraw();
    auto& view = *window.handler->GetStoryrailView();
    const auto payload = Tesk::Testing::DragPayloadMaker().Files({files.folder.u16string()}).Make(false);
    const Tuvex::DataObject data(&payload);
    const auto points = AlongTheVideoRow(view);
    if (Enter(view, data, points.front()) == 0) {
        state.SkipWithError("the drag was refused");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % points.size();
        benchmark::DoNotOptimize(Over(view, data, points[next]));
    }
    Leave(view);
}
BENCHMARK(BM_DragOverAFolderOf10000Files)->Unit(benchmark::kMicrosecond);

}  // namespace
