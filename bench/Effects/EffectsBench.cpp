// Each effect through the host's entry point on one 1920 x 1080 BGRA frame,
// beside libavfilter's nearest filters (colorkey, vibrance) on the same frame
// with one thread, and a plain copy of the frame as the floor. Slice figures
// run the same render on N threads (the host's bands), beside the copy made
// on N threads, and give the CPU time of all threads together. After the runs
// a table sets ours against the peer (ours / peer; below 1 is faster), the
// floor, and the one-thread render. The platform's effects, drawn as the
// editor draws them through libavfilter, come last beside the same graphs
// driven directly.
//
// --sweep first checks every vector path against the plain loops on all 2^24
// colours. CW_EFFECTS_ISA=sse2 measures the baseline vectors, =scalar the
// plain loops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BandThreads.h"
#include "BenchFrames.h"
#include "ColourSweep.h"
#include "EffectHost/Host.h"
#include "EffectHost/Layer.h"
#include "FilterPeer.h"
#include "PlatformEffects.h"
#include "RatioReporter.h"

namespace {

using EffectsBench::kFrameHeight;
using EffectsBench::kFrameWidth;
using FrameSource = const EffectHost::Layer& (*)();

struct NamedFrame {
    const char* name;
    FrameSource frame;
};
const NamedFrame kFrames[] = {{"realistic", EffectsBench::RealisticFrame}, {"random", EffectsBench::RandomFrame}};

std::unique_ptr<EffectHost::Host> Ready(const char* name) {
    auto module = EffectHost::PluginModule::Load(EffectHost::DefaultPluginFolder() / (std::string(name) + ".so"));
    if (!module) return nullptr;
    auto host = std::make_unique<EffectHost::Host>(module);
    if (host->GlobalSetup() != kErrNone || host->ParamsSetup() != kErrNone) return nullptr;
    return host;
}

void RenderLoop(benchmark::State& state, EffectHost::Host* host, const EffectHost::Layer& input, int slices) {
    if (!host) {
        state.SkipWithError("plug-in not found");
        return;
    }
    EffectHost::Layer output(input.Width(), input.Height());
    for (auto _ : state) {
        if (host->Render(input.View(), output.View(), slices) != kErrNone) state.SkipWithError("render failed");
        benchmark::DoNotOptimize(output.Storage().data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(input.Width()) * input.Height());
    host->GlobalSetdown();
}

struct KeyMode {
    const char* name;
    int smoothing;
    int maskOnly;
};
const KeyMode kKeyModes[] = {{"None", 1, 0}, {"Low", 2, 0}, {"High", 3, 0}, {"MaskOnly", 1, 0 + 1}};

void ChromaCutBench(benchmark::State& state, KeyMode mode, FrameSource frame, int slices) {
    auto host = Ready("ChromaCut");
    if (host) {
        host->SetFixedPercent(1, 50);
        host->SetFixedPercent(2, 20);
        host->SetValue(3, mode.smoothing);
        host->SetValue(4, mode.maskOnly);
    }
    RenderLoop(state, host.get(), frame(), slices);
}

void HueBoostBench(benchmark::State& state, int amount, FrameSource frame, int slices) {
    auto host = Ready("HueBoost");
    if (host) host->SetValue(1, amount);
    RenderLoop(state, host.get(), frame(), slices);
}

// The whole frame inside the rectangle: the mask's copy path.
void ZoneVeilBench(benchmark::State& state, FrameSource frame, int slices) {
    auto host = Ready("ZoneVeil");
    if (host) {
        const std::int32_t xs[] = {0, kFrameWidth, kFrameWidth, 0}, ys[] = {0, 0, kFrameHeight, kFrameHeight};
        for (int i = 0; i < 4; ++i) {
            host->Param(std::size_t(i + 1)).u.point.x = xs[i] << 16;
            host->Param(std::size_t(i + 1)).u.point.y = ys[i] << 16;
        }
    }
    RenderLoop(state, host.get(), frame(), slices);
}

void PeerBench(benchmark::State& state, std::string filter, FrameSource frame) {
    EffectsBench::FilterPeer peer(frame(), filter);
    if (!peer.Ready()) {
        state.SkipWithError(peer.Error().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool prepared = peer.Prepare();
        state.ResumeTiming();
        if (!prepared || !peer.Run()) state.SkipWithError("filter failed");
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kFrameWidth) * kFrameHeight);
}

void CopyBench(benchmark::State& state) {
    const EffectHost::Layer& input = EffectsBench::RealisticFrame();
    EffectHost::Layer output(input.Width(), input.Height());
    for (auto _ : state) {
        std::memcpy(output.Storage().data(), input.Storage().data(), input.Storage().size());
        benchmark::DoNotOptimize(output.Storage().data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kFrameWidth) * kFrameHeight);
}

// The frame copied on threads: one band each (slices 1 is the plain copy's
// equal, kept beside it as a check).
void SlicedCopyBench(benchmark::State& state, int threads) {
    const EffectHost::Layer& input = EffectsBench::RealisticFrame();
    EffectHost::Layer output(input.Width(), input.Height());
    const std::uint8_t* source = input.Storage().data();
    std::uint8_t* destination = output.Storage().data();
    const std::size_t bytes = input.Storage().size();
    EffectsBench::BandThreads bands(threads, [=](std::size_t index, std::size_t count) {
        EffectsBench::CopyBand(source, destination, bytes, index, count);
    });
    for (auto _ : state) {
        bands.Run();
        benchmark::DoNotOptimize(output.Storage().data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kFrameWidth) * kFrameHeight);
}

// Arithmetic alone on threads: the processors the machine gives this run.
void ArithmeticBench(benchmark::State& state, int threads, double (*band)(std::size_t, std::size_t)) {
    std::vector<double> results(std::size_t(threads > 0 ? threads : 1));
    EffectsBench::BandThreads bands(threads, [&results, band](std::size_t index, std::size_t count) {
        results[index] = band(index, count);
    });
    for (auto _ : state) {
        bands.Run();
        benchmark::DoNotOptimize(results.data());
    }
}

// Thread counts measured; the table sets each above one against one.
constexpr int kSliceCounts[] = {1, 2, 4, 8};

constexpr const char* kColorKey = "colorkey=color=0x00FF00:similarity=0.3:blend=0.1";
const std::pair<int, const char*> kVibrance[] = {{50, "vibrance=intensity=0.5"}, {-50, "vibrance=intensity=-0.5"}};

std::string AmountName(int amount) { return (amount > 0 ? "+" : "") + std::to_string(amount); }

void Register() {
    auto add = [](const std::string& name, auto&& fn) {
        auto* bench = benchmark::RegisterBenchmark(name.c_str(), fn);
        bench->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
        // A sliced render's CPU column is every thread's time together: set
        // beside the one-thread figure it shows what slicing adds in work,
        // which a loaded machine's wall clock hides.
        if (name.find("/slices:") != std::string::npos && !name.ends_with("/slices:1")) bench->MeasureProcessCPUTime();
    };
    add("memcpy", CopyBench);
    for (const int slices : kSliceCounts) {
        add("arithmetic/slices:" + std::to_string(slices),
            [=](benchmark::State& s) { ArithmeticBench(s, slices, EffectsBench::ArithmeticBand); });
        add("vectors/slices:" + std::to_string(slices),
            [=](benchmark::State& s) { ArithmeticBench(s, slices, EffectsBench::VectorArithmeticBand); });
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx2"))
            add("wide-vectors/slices:" + std::to_string(slices),
                [=](benchmark::State& s) { ArithmeticBench(s, slices, EffectsBench::WideVectorArithmeticBand); });
#endif
        if (slices > 1)
            add("memcpy/slices:" + std::to_string(slices), [=](benchmark::State& s) { SlicedCopyBench(s, slices); });
    }
    for (const NamedFrame& f : kFrames) {
        const std::string frame = f.name;
        add("colorkey/" + frame, [=](benchmark::State& s) { PeerBench(s, kColorKey, f.frame); });
        for (const auto& [amount, filter] : kVibrance)
            add("vibrance" + AmountName(amount) + "/" + frame,
                [=, filter = std::string(filter)](benchmark::State& s) { PeerBench(s, filter, f.frame); });
        for (const int slices : kSliceCounts) {
            const std::string tail = "/" + frame + "/slices:" + std::to_string(slices);
            for (const KeyMode& mode : kKeyModes)
                add(std::string("ChromaCut:") + mode.name + tail,
                    [=](benchmark::State& s) { ChromaCutBench(s, mode, f.frame, slices); });
            for (const auto& [amount, filter] : kVibrance)
                add("HueBoost" + AmountName(amount) + tail,
                    [=](benchmark::State& s) { HueBoostBench(s, amount, f.frame, slices); });
            add("ZoneVeil" + tail, [=](benchmark::State& s) { ZoneVeilBench(s, f.frame, slices); });
        }
    }
}

void PrintRow(const EffectsBench::RatioReporter& report, const std::string& ours, const std::string& other,
              const char* target) {
    EffectsBench::RatioReporter::Times a, b;
    if (!report.Find(ours, a) || !report.Find(other, b)) return;
    std::printf("%-40s %7.2f / %7.2f   %-26s %7.2f / %7.2f   %5.2f / %5.2f   %s\n", ours.c_str(), a.minMs, a.medianMs,
                other.c_str(), b.minMs, b.medianMs, a.minMs / b.minMs, a.medianMs / b.medianMs, target);
}

// A sliced render against the same render on one thread: wall clock, and
// every thread's CPU time against the one thread's (work slicing adds).
void PrintSliceRow(const EffectsBench::RatioReporter& report, const std::string& sliced, const std::string& single) {
    EffectsBench::RatioReporter::Times a, b;
    if (!report.Find(sliced, a) || !report.Find(single, b)) return;
    std::printf("%-40s %7.2f / %7.2f   %-26s %7.2f / %7.2f   %5.2f / %5.2f   <= 0.2   cpu %6.2f / %6.2f = %4.2f\n",
                sliced.c_str(), a.minMs, a.medianMs, single.c_str(), b.minMs, b.medianMs, a.minMs / b.minMs,
                a.medianMs / b.medianMs, a.cpuMinMs, b.cpuMinMs, a.cpuMinMs / b.cpuMinMs);
}

void PrintTable(const EffectsBench::RatioReporter& report) {
    std::printf("\n%-40s %-17s   %-26s %-17s   %-13s   %s\n", "ours", "min / median ms", "against", "min / median ms",
                "ratio", "target");
    for (const NamedFrame& f : kFrames) {
        const std::string frame = f.name, one = "/" + frame + "/slices:1";
        for (const KeyMode& mode : kKeyModes)
            PrintRow(report, std::string("ChromaCut:") + mode.name + one, "colorkey/" + frame, "<= 0.33");
        PrintRow(report, "HueBoost+50" + one, "vibrance+50/" + frame, "<= 0.67");
        PrintRow(report, "HueBoost-50" + one, "vibrance-50/" + frame, "<= 0.33");
        PrintRow(report, "ZoneVeil" + one, "memcpy", "<= 3");
        for (const int slices : kSliceCounts) {
            if (slices == 1) continue;
            const std::string many = "/" + frame + "/slices:" + std::to_string(slices);
            for (const KeyMode& mode : kKeyModes)
                PrintSliceRow(report, std::string("ChromaCut:") + mode.name + many,
                              std::string("ChromaCut:") + mode.name + one);
            for (const auto& [amount, filter] : kVibrance)
                PrintSliceRow(report, "HueBoost" + AmountName(amount) + many, "HueBoost" + AmountName(amount) + one);
            PrintSliceRow(report, "ZoneVeil" + many, "ZoneVeil" + one);
            if (&f == &kFrames[0]) {
                const std::string count = "/slices:" + std::to_string(slices);
                PrintSliceRow(report, "memcpy" + count, "memcpy");
                PrintSliceRow(report, "arithmetic" + count, "arithmetic/slices:1");
                PrintSliceRow(report, "vectors" + count, "vectors/slices:1");
                PrintSliceRow(report, "wide-vectors" + count, "wide-vectors/slices:1");
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    bool sweep = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--sweep") == 0)
            sweep = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    int failures = 0;
    if (sweep) failures = EffectsBench::SweepAllColours();
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    Register();
    EffectsBench::RegisterPlatformEffects();
    EffectsBench::RatioReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    PrintTable(report);
    EffectsBench::PrintPlatformEffectsTable(report);
    benchmark::Shutdown();
    return failures == 0 ? 0 : 1;
}
