// Painting and snapshotting a full-screen window with 500 child views, each a
// filled rectangle with a frame and a line of text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Tuvex/DC.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/utility/UTF.h"

namespace {

// Measures what the view framework costs when a window holds many small children. Each Scene
// builds its own window and fills it with tiles that paint themselves in PaintSelf. The benchmarks
// then differ in what they ask of the desktop: a snapshot of the window, an update after the whole
// window was invalidated, or an update after a single tile was. The last two first run one update
// outside the timing, so the initial paint is not counted.
class Tile : public Tuvex::SubView {
public:
    explicit Tile(int index) : mIndex(index), mText(qelcore::utility::UTF8to16("Clip " + std::to_string(index))) {}

protected:
    void PaintSelf(Tuvex::DC& dc) override {
        const Tuvex::Rect r = ClientRect();
        // The remainders keep both channels within a byte: red runs from 40 to 199 and blue from
        // 81 to 200. Tile 250 gets red 130 and blue 190.
        dc.FillRect(r, Tuvex::Color(std::uint8_t(40 + mIndex % 160), 90, std::uint8_t(200 - mIndex % 120)));
        dc.FrameRect(r, Tuvex::Color(20, 20, 20));
        // Looked up at the first paint and then shared by all tiles.
        static const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal"));
        dc.DrawString(font, r.Inset(4, 4), mText, Tuvex::Color(240, 240, 240), Tuvex::Align::kLeft,
                      Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEllipsisEnd);
    }

private:
    int mIndex;
    Tuvex::PlatformString mText;
};

struct Scene {
    Tuvex::WindowImpl window;
    // Declared after the window, so the tiles are destroyed before the window they were created
    // in.
    std::vector<std::unique_ptr<Tile>> tiles;

    Scene() {
        window.CreateTopLevel("Bench", Tuvex::Rect(0, 0, 1920, 1080));
        window.SetBackgroundColorID(Tuvex::kColor_WindowBackground);
        window.Show();
        // 25 x 20 grid of 76 x 52 tiles.
        for (int i = 0; i < 500; ++i) {
            auto tile = std::make_unique<Tile>(i);
            // Tile 27 is in column 2 of row 1, at x 156 and y 57. The last one ends at 1900 by
            // 1060, so the whole grid fits in the window.
            tile->Create(&window, Tuvex::Rect(4 + (i % 25) * 76, 4 + (i / 25) * 53, 72, 49));
            tile->Show();
            tiles.push_back(std::move(tile));
        }
    }
};

void BM_PaintAndSnapshotFullScreenWindow(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        Tuvex::PixelBuffer frame = Tuvex::Testing::Desktop::Get().SnapshotWindow(scene.window);
        benchmark::DoNotOptimize(frame.Data());
    }
    // Counting tiles as items makes the report give tiles per second.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PaintAndSnapshotFullScreenWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same paint without the snapshot's copy of the pixels: compare with
// BM_PlainCairoPango500Tiles (PlainCairoFloor.cpp), the floor.
void BM_PaintFullScreenWindow(benchmark::State& state) {
    Scene scene;
    Tuvex::Testing::Desktop::Get().UpdateAll();
    for (auto _ : state) {
        // Without this the update would find nothing to repaint after the first pass.
        scene.window.Invalidate();
        benchmark::DoNotOptimize(Tuvex::Testing::Desktop::Get().UpdateAll());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PaintFullScreenWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RepaintOneInvalidTile(benchmark::State& state) {
    Scene scene;
    Tuvex::Testing::Desktop::Get().UpdateAll();
    for (auto _ : state) {
        // Tile 250 is the first in row 10, at x 4 and y 534.
        scene.tiles[250]->Invalidate();
        benchmark::DoNotOptimize(Tuvex::Testing::Desktop::Get().UpdateAll());
    }
}
BENCHMARK(BM_RepaintOneInvalidTile)->Unit(benchmark::kMicrosecond);

}  // namespace
