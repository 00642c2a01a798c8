// The editor's start-up from the routine's first step to "Run" and back:
// crash-handler registration, platform configuration, loading the start-up
// library, its run with nothing to do, and the teardown.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "EditorStartup.h"
#include "Fastwake.h"
#include "FileUtils/Utf.h"
#include "Plov/Plov.h"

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

}  // namespace

BENCHMARK_MAIN();
