// The storyboard's commands: every status query with every clip of a story
// of 100, 1,000 and 10,000 clips selected; the "delete all previews" status
// over a preview folder of 10,000 entries; and emptying a folder of 100,000
// files against rm -rf of the same tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Dravo/Dravo.h"
#include "Dravo/Previews.h"
#include "LongStory.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailFiles.h"
#include "StoryrailBay/StoryrailView.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps the folders of benches running at the same time apart.
fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("storyrail-bench-" + std::to_string(::getpid()) + "-" + name);
}

void Fill(const fs::path& folder, int files) {
    fs::create_directories(folder);
    // Each temporary stream creates an empty file and closes it at once.
    for (int i = 0; i < files; ++i) std::ofstream(folder / ("f" + std::to_string(i)));
}

// The window over a story of that many clips, every clip selected; one at a
// time.
storyrail_bench::StoryboardWindow& AllSelected(int clips) {
    // Kept between calls, because the library may call a benchmark function several times and
    // building a large story is slow. Only a different clip count rebuilds it.
    static std::unique_ptr<storyrail_bench::StoryboardWindow> window;
    static int shown = 0;
    // Registered while no window exists yet, so switching sizes does not register it again. The
    // window then goes at teardown and not during static destruction.
    if (!window) storyrail_bench::AtTeardown([] { window.reset(); });
    if (!window || shown != clips) {
        // Frees the old window before the new one is built, so two never exist together.
        window.reset();
        window = std::make_unique<storyrail_bench::StoryboardWindow>(
            storyrail_bench::LongStory(true, clips), Tuvex::Rect(0, 0, 1920, 1080));  // not-an-id: pixels
        const auto selection = window->builder.Sequence()->GetCurrentSelection();
        for (const auto& item :
             window->builder.Track(BE::kMediaType_Video, 0)->GetTrackItems(BE::kListClipsAndGaps, false))
            if (item->GetType() == BE::kTrackItemType_Clip) selection->Add(item);
        shown = clips;
    }
    return *window;
}

// One iteration asks for every status command once, so the time shown is for the whole pass, not
// for a single query.
void BM_AllStatusQueriesAllClipsSelected(benchmark::State& state) {
    auto* view = AllSelected(static_cast<int>(state.range(0))).handler->GetStoryrailView();
    for (auto _ : state) {
        for (const int id : StoryrailBay::kStatusCommandIDs) {
            bool enabled = false, checked = false;
            Tuvex::MenuMark mark{};
            qelcore::utility::PlatformString text;
            benchmark::DoNotOptimize(view->FindCommandStatus(id, enabled, checked, mark, text));
        }
    }
}
BENCHMARK(BM_AllStatusQueriesAllClipsSelected)->Apply(storyrail_bench::StorySizes)->Unit(benchmark::kMicrosecond);

void BM_DeleteAllPreviewsStatus10000Entries(benchmark::State& state) {
    auto* view = AllSelected(1000).handler->GetStoryrailView();  // not-an-id: clips
    const fs::path folder = Scratch("previews");
    // Filled before the loop, so the timing covers the status query and not the making of files.
    Fill(folder, 10000);  // not-an-id: files
    Dravo::Testing::SetPreviewFolder(Dravo::kPreviewFolder_Video, qelcore::utility::UTF8to16(folder.string()));
    for (auto _ : state) {
        bool enabled = false, checked = false;
        Tuvex::MenuMark mark{};
        qelcore::utility::PlatformString text;
        view->FindCommandStatus(StoryrailBay::kCmdDeleteAllPreviews, enabled, checked, mark, text);
        benchmark::DoNotOptimize(enabled);
    }
    // Drops the preview folder set above before that folder is deleted, so later benchmarks do not
    // inherit it.
    Dravo::Testing::ResetPreviews();
    fs::remove_all(folder);
}
BENCHMARK(BM_DeleteAllPreviewsStatus10000Entries)->Unit(benchmark::kMicrosecond);

// Arg 0: DeleteDirectoryContents; 1: rm -rf of the folder's contents.
void BM_Empty100000Files(benchmark::State& state) {
    const fs::path folder = Scratch("empty");
    for (auto _ : state) {
        // Each iteration empties the tree, so it is refilled with 100,000 files off the clock.
        state.PauseTiming();
        Fill(folder / "a", 50000);  // not-an-id: files
        Fill(folder / "b", 50000);  // not-an-id: files
        state.ResumeTiming();
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(StoryrailBay::DeleteDirectoryContents(qelcore::utility::UTF8to16(folder.string())));
        } else {
            // Names the two subfolders, so the folder itself stays. The time includes starting a
            // shell and rm.
            const std::string command = "rm -rf '" + (folder / "a").string() + "' '" + (folder / "b").string() + "'";
            benchmark::DoNotOptimize(std::system(command.c_str()));
        }
    }
    fs::remove_all(folder);
}
// A fixed three iterations, since the untimed refill would otherwise be repeated for as many
// rounds as the library chose.
BENCHMARK(BM_Empty100000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
