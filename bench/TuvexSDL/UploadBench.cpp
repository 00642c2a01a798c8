// Repainting a window on the desktop and uploading its pixels: the whole of a
// 1920x1080 window, and one invalid 200x100 rectangle of it. Runs on DISPLAY
// when set, else on a private Xvfb.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowBackend.h"
#include "Tuvex/WindowImpl.h"
#include "TuvexSDL/SDLBackend.h"
#include "Xvfb.h"
#include "qelcore/threads/MainThread.h"

namespace {

// Times the way from an invalid area to pixels on a display, through the SDL backend and the UI
// loop. The main function prepares the display, installs the backend, builds one Scene and lends
// it to the benchmarks through a global pointer. Each pass invalidates an area and runs the loop
// until idle, which covers both the repaint and the upload. Teardown runs in reverse: scene,
// backend, then the display server.
class Tile : public Tuvex::SubView {
public:
    explicit Tile(int index) : mIndex(index) {}

protected:
    void PaintSelf(Tuvex::DC& dc) override {
        const Tuvex::Rect r = ClientRect();
        dc.FillRect(r, Tuvex::Color(std::uint8_t(40 + mIndex % 160), 90, std::uint8_t(200 - mIndex % 120)));
        dc.FrameRect(r, Tuvex::Color(20, 20, 20));
    }

private:
    int mIndex;
};

struct Scene {
    Tuvex::WindowImpl window;
    std::vector<std::unique_ptr<Tile>> tiles;

    Scene() {
        window.CreateTopLevel("Upload", Tuvex::Rect(0, 0, 1920, 1080));
        for (int i = 0; i < 200; ++i) {
            tiles.push_back(std::make_unique<Tile>(i));
            // The grid is 20 by 10 at a pitch of 96 by 108, which spans the window exactly. Tile
            // 47 sits in column 7 of row 2, at x 672 and y 216.
            tiles.back()->Create(&window, Tuvex::Rect((i % 20) * 96, (i / 20) * 108, 90, 100));
            tiles.back()->Show();
        }
        window.Show();
        // Works off the first paint here, so it does not fall into the first measured pass.
        Tuvex::UILoop::RunUntilIdle();
    }
    ~Scene() {
        // Tiles are children of the window, so they are taken down first.
        for (auto& t : tiles) t->Destroy();
        window.Destroy();
    }
};

// Set only while the benchmarks run, and owned by main.
Scene* gScene = nullptr;

void BM_FullRepaintAndUpload1920x1080(benchmark::State& state) {
    for (auto _ : state) {
        gScene->window.Invalidate();
        Tuvex::UILoop::RunUntilIdle();
    }
}
BENCHMARK(BM_FullRepaintAndUpload1920x1080)->Unit(benchmark::kMillisecond);

void BM_RepaintAndUpload200x100(benchmark::State& state) {
    for (auto _ : state) {
        // This area touches six tiles: columns 7 to 9 in rows 3 and 4.
        gScene->window.InvalidateRect(Tuvex::Rect(700, 400, 200, 100));
        Tuvex::UILoop::RunUntilIdle();
    }
}
BENCHMARK(BM_RepaintAndUpload200x100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Lives until main returns, so a server started below outlasts the scene and the backend.
    tuvexsdl_test::Xvfb server("1920x1080x24");
    if (!std::getenv("DISPLAY")) {
        std::string why;
        if (!server.Start(why)) {
            std::fprintf(stderr, "bench_tuvexsdl_upload: %s\n", why.c_str());
            return 1;
        }
        // Must be set before the backend is created, which needs a display to connect to.
        setenv("DISPLAY", server.Display().c_str(), 1);
    }
    qelcore::threads::SetMainThread();
    std::string why;
    auto backend = TuvexSDL::CreateBackend(why);
    if (!backend) {
        std::fprintf(stderr, "bench_tuvexsdl_upload: %s\n", why.c_str());
        return 1;
    }
    Tuvex::SetWindowBackend(std::move(backend));
    {
        // The inner scope destroys the scene while its backend is still installed.
        Scene scene;
        gScene = &scene;
        benchmark::RunSpecifiedBenchmarks();
        gScene = nullptr;
    }
    Tuvex::SetWindowBackend(nullptr);
    benchmark::Shutdown();
    return 0;
}
