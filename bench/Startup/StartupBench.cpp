// The editor's start-up: in this process from the routine's first step to
// "Run" and back, and as a user starts it, a whole process to its first
// picture, beside the floor that draws the same picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "EditorStartup.h"
#include "Fastwake.h"
#include "FileUtils/Utf.h"
#include "Plov/Plov.h"
#include "WholeProcess.h"

namespace {

void BM_RunEditorStartup(benchmark::State& state) {
    Plov::Initialize(4, Startup::kProductName, Startup::GetVersionText().c_str());
    std::u16string commandLine = u"--headless";
    for (auto _ : state) {
        const int result = Startup::RunEditorStartup(nullptr, nullptr, commandLine.data(), 10);
        if (result != 0) state.SkipWithError("the start-up library is missing beside the benchmark");
    }
}
BENCHMARK(BM_RunEditorStartup)->Unit(benchmark::kMicrosecond);

void BM_Utf8ToWide(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 64; ++i) text += "/home/user/Videos/Urlaub \xC3\xA9t\xC3\xA9 2026/clip-\xF0\x9F\x98\x80.mp4";
    for (auto _ : state) benchmark::DoNotOptimize(FU::WideToUtf8(FU::Utf8ToWide(text)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToWide);

// A folder of the bench's own, removed with what is in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& base) {
        std::string pattern = (base / "cw-startup-XXXXXX").string();
        if (::mkdtemp(pattern.data())) mPath = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

enum class Start {
    kUsual,  // the user's folders hold what an earlier start left: the home screen
    kFirst,  // an empty home folder: the quick workspace, and the layout saved
};

// Editor and floor run in turn, each a whole process, so the ratio of each
// pair's CPU times holds while the machine's speed drifts; the figures are
// medians. The time column is the editor's CPU time; the floor must have
// written the editor's picture byte for byte, or the pair is not a fair one.
void BM_StartBesideFloor(benchmark::State& state, Start start, const char* floorProgram) {
    const std::filesystem::path bin = StartupBench::BinaryFolder();
    const std::string editor = (bin / "Cutwright").string(), floor = (bin / floorProgram).string();
    const ScratchFolder work(std::filesystem::temp_directory_path());
    if (work.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string editorPicture = (work.Path() / "editor.png").string();
    const std::string floorPicture = (work.Path() / "floor.png").string();
    const std::string usualHome = (work.Path() / "home").string();
    std::filesystem::create_directories(usualHome);

    // One pair: the editor, then its floor, each in a home of the start's kind.
    int failures = 0;
    bool floorWithoutPicture = false;
    const auto runPair = [&](StartupBench::ProcessFigures& e, StartupBench::ProcessFigures& f) {
        for (auto* figures : {&e, &f}) {
            const ScratchFolder fresh(work.Path());
            const std::string home = start == Start::kFirst ? fresh.Path().string() : usualHome;
            *figures = figures == &e ? StartupBench::RunWholeProcess(editor, {"--headless", "--snapshot", editorPicture}, home)
                                     : StartupBench::RunWholeProcess(floor, {floorPicture}, home);
            failures += !figures->ran || figures->exitStatus != 0;
        }
        floorWithoutPicture = floorWithoutPicture || f.exitStatus == 3;
    };
    // Untimed: the usual start's folders made by a first start, and a warm-up
    // pair that brings both programs' files into the page cache.
    StartupBench::ProcessFigures editorRun, floorRun;
    if (start == Start::kUsual)
        failures += StartupBench::RunWholeProcess(editor, {"--headless"}, usualHome).exitStatus != 0;
    runPair(editorRun, floorRun);

    std::vector<double> editorCpu, floorCpu, ratios, editorSystem, floorSystem, editorPeak, floorPeak;
    for (auto _ : state) {
        runPair(editorRun, floorRun);
        state.SetIterationTime(editorRun.cpuSeconds);
        editorCpu.push_back(editorRun.cpuSeconds * 1e3);
        floorCpu.push_back(floorRun.cpuSeconds * 1e3);
        if (floorRun.cpuSeconds > 0) ratios.push_back(editorRun.cpuSeconds / floorRun.cpuSeconds);
        editorSystem.push_back(editorRun.systemSeconds * 1e3);
        floorSystem.push_back(floorRun.systemSeconds * 1e3);
        editorPeak.push_back(editorRun.peakMiB);
        floorPeak.push_back(floorRun.peakMiB);
    }
    if (floorWithoutPicture) {
        state.SkipWithError("the floor has no picture: the editor drew what a floor cannot draw (the benchmarks' "
                            "build said what, from startup_floor_picture)");
        return;
    }
    if (failures) {
        state.SkipWithError("the editor or its floor did not run to its end (are Cutwright and the floors built?)");
        return;
    }
    if (!StartupBench::SameFileBytes(editorPicture, floorPicture)) {
        state.SkipWithError("the floor no longer draws the editor's picture byte for byte: the pair is not fair");
        return;
    }
    state.counters["editor_cpu_ms"] = Median(editorCpu);
    state.counters["floor_cpu_ms"] = Median(floorCpu);
    state.counters["cpu_ratio"] = Median(ratios);
    state.counters["editor_sys_ms"] = Median(editorSystem);
    state.counters["floor_sys_ms"] = Median(floorSystem);
    state.counters["editor_peak_MiB"] = Median(editorPeak);
    state.counters["floor_peak_MiB"] = Median(floorPeak);
}
BENCHMARK_CAPTURE(BM_StartBesideFloor, usual, Start::kUsual, "startup_snapshot_floor")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);
BENCHMARK_CAPTURE(BM_StartBesideFloor, first, Start::kFirst, "startup_first_floor")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);

}  // namespace

BENCHMARK_MAIN();
