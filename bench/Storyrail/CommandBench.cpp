// The storyboard's commands: every status query with all 1,000 clips of a
// long story selected; the "delete all previews" status over a preview folder
// of 10,000 entries; and emptying a folder of 100,000 files against rm -rf
// of the same tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "BE/ISelection.h"
#include "Dravo/Dravo.h"
#include "Dravo/Previews.h"
#include "LongStory.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailFiles.h"
#include "StoryrailBay/StoryrailView.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;

struct Window : storyrail_bench::StoryboardWindow {
    Window() : StoryboardWindow(storyrail_bench::LongStory(), Tuvex::Rect(0, 0, 1920, 1080)) {  // not-an-id: pixels
        const auto selection = builder.Sequence()->GetCurrentSelection();
        for (int i = 0; i < 1000; ++i) selection->Add(builder.Item("c" + std::to_string(i)));  // not-an-id: a count
    }
};

Window& TheWindow() {
    static Window window;
    return window;
}

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("storyrail-bench-" + std::to_string(::getpid()) + "-" + name);
}

void Fill(const fs::path& folder, int files) {
    fs::create_directories(folder);
    for (int i = 0; i < files; ++i) std::ofstream(folder / ("f" + std::to_string(i)));
}

void BM_AllStatusQueries1000ClipsSelected(benchmark::State& state) {
    auto* view = TheWindow().handler->GetStoryrailView();
    for (auto _ : state) {
        for (const int id : StoryrailBay::kStatusCommandIDs) {
            bool enabled = false, checked = false;
            Tuvex::MenuMark mark{};
            qelcore::utility::PlatformString text;
            benchmark::DoNotOptimize(view->FindCommandStatus(id, enabled, checked, mark, text));
        }
    }
}
BENCHMARK(BM_AllStatusQueries1000ClipsSelected)->Unit(benchmark::kMicrosecond);

void BM_DeleteAllPreviewsStatus10000Entries(benchmark::State& state) {
    auto* view = TheWindow().handler->GetStoryrailView();
    const fs::path folder = Scratch("previews");
    Fill(folder, 10000);  // not-an-id: files
    Dravo::Testing::SetPreviewFolder(Dravo::kPreviewFolder_Video, qelcore::utility::UTF8to16(folder.string()));
    for (auto _ : state) {
        bool enabled = false, checked = false;
        Tuvex::MenuMark mark{};
        qelcore::utility::PlatformString text;
        view->FindCommandStatus(StoryrailBay::kCmdDeleteAllPreviews, enabled, checked, mark, text);
        benchmark::DoNotOptimize(enabled);
    }
    Dravo::Testing::ResetPreviews();
    fs::remove_all(folder);
}
BENCHMARK(BM_DeleteAllPreviewsStatus10000Entries)->Unit(benchmark::kMicrosecond);

// Arg 0: DeleteDirectoryContents; 1: rm -rf of the folder's contents.
void BM_Empty100000Files(benchmark::State& state) {
    const fs::path folder = Scratch("empty");
    for (auto _ : state) {
        state.PauseTiming();
        Fill(folder / "a", 50000);  // not-an-id: files
        Fill(folder / "b", 50000);  // not-an-id: files
        state.ResumeTiming();
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(StoryrailBay::DeleteDirectoryContents(qelcore::utility::UTF8to16(folder.string())));
        } else {
            const std::string command = "rm -rf '" + (folder / "a").string() + "' '" + (folder / "b").string() + "'";
            benchmark::DoNotOptimize(std::system(command.c_str()));
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_Empty100000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
