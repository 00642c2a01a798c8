// The graphics panels' preset list: creating the presets window for 1,000
// presets (thumbnails answered later, as the platform renders them), and
// one full repaint of 100 rendered thumbnails.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <png.h>

#include "BE/IProject.h"
#include "Dravo/Dravo.h"
#include "Dravo/Testing/ToolBEs.h"
#include "Dravo/ToolBE.h"
#include "KitPanel/PresetsView.h"
#include "Tesk/MediaListView.h"
#include "Tesk/Testing/RenderFrames.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;

// Sets up what a presets window needs: a project with an active sequence, a tool back end filled
// with the given number of presets, and a shown host window. The project and sequence are global
// state, so the destructor clears them again and two scenes should not be alive together.
struct Scene {
    Scene(int presets, Tesk::Testing::RenderFrameAnswer answer) {
        Tesk::Testing::ResetRenderFrames();
        Tesk::Testing::SetRenderFrameAnswer(answer);
        project = BE::ProjectFactory::CreateProject(u"Bench");
        Dravo::SetProject(project);
        Dravo::SetActiveSequence(project->CreateSequence(u"Sequence 1"));
        // The process id keeps runs going on at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("kitpanel-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // One 320 x 180 picture of four bytes a pixel, 230400 bytes in all, each 200; every preset
        // names this same file.
        std::vector<std::uint8_t> pixels(320 * 180 * 4, 200);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 320;
        image.height = 180;
        image.format = PNG_FORMAT_RGBA;
        png_image_write_to_file(&image, (folder / "g.png").c_str(), 0, pixels.data(), 0, nullptr);
        backEnd = qelcore::classref::CreateClassInstanceRef<Dravo::IToolBE>(Dravo::kImageToolBEClassID);
        // A reference to the back end's own state, so the presets are in place before a view is
        // built on it.
        auto& state = *Dravo::Testing::GetToolBEState(qelcore::classref::InterfaceRef<>(backEnd));
        const auto reference = qelcore::utility::UTF8to16((folder / "graphics.ref").string());
        for (int i = 0; i < presets; ++i)
            state.presets.push_back(BE::Ref<>(Dravo::Testing::MakeToolBEPreset(u"Graphic", u"none.xml", u"g.png", reference)));
        state.currentIndex = 0;
        host.CreateTopLevel("Titler", Tuvex::Rect(0, 0, 1600, 1200));
        host.Show(true);
    }
    // The window goes first, while the project and back end still exist. Removing the folder must
    // not throw from a destructor, hence the error code.
    ~Scene() {
        host.Destroy();
        Dravo::SetActiveSequence({});
        Dravo::SetProject({});
        Tesk::Testing::ResetRenderFrames();
        qelcore::threads::ClearMainThreadQueue();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Members are built in this order and destroyed in reverse, so the application outlives the
    // host window.
    Tuvex::Testing::StubApplication app{u"PresetsBench"};
    BE::Ref<BE::IProject> project;
    fs::path folder;
    qelcore::classref::InterfaceRef<Dravo::IToolBE> backEnd;
    Tuvex::WindowImpl host;
};

void BM_CreatePresetsWindow1000(benchmark::State& state) {
    Scene scene(1000, Tesk::Testing::RenderFrameAnswer::kLater);
    for (auto _ : state) {
        KitPanel::PresetsView view(&scene.host, scene.backEnd);
        view.Create("ImageToolPresetsView", static_cast<Tuvex::OSWindow*>(&scene.host), Tuvex::Rect(0, 0, 480, 600));
        view.Show(true);
        benchmark::DoNotOptimize(view.GetListView()->GetEntries().size());
        // Destroying the window is not timed, but the view object's own construction and
        // destructor are.
        state.PauseTiming();
        view.Destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreatePresetsWindow1000)->Unit(benchmark::kMillisecond);

void BM_RepaintHundredThumbnails(benchmark::State& state) {
    Scene scene(100, Tesk::Testing::RenderFrameAnswer::kNow);
    // Declared after the scene, so it is gone before the host it points to.
    KitPanel::PresetsView view(&scene.host, scene.backEnd);
    // Ten columns of ten rows: every thumbnail visible.
    view.Create("ImageToolPresetsView", static_cast<Tuvex::OSWindow*>(&scene.host), Tuvex::Rect(0, 0, 1600, 1200));
    view.Show(true);
    Tuvex::Testing::Desktop::Get().UpdateAll();  // the first paint renders the thumbnails
    for (auto _ : state) {
        // Marks the list as needing paint, so that UpdateAll has the thumbnails to draw again in
        // each iteration.
        view.GetListView()->Invalidate();
        benchmark::DoNotOptimize(Tuvex::Testing::Desktop::Get().UpdateAll());
    }
    // Counts 100 items per repaint, which makes the reported rate thumbnails per second.
    state.SetItemsProcessed(state.iterations() * 100);
    view.Destroy();
}
BENCHMARK(BM_RepaintHundredThumbnails)->Unit(benchmark::kMillisecond);

}  // namespace
