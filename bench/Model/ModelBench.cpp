// Listing, Describe, and a ripple delete with its undo, on a 10,000-clip sequence.
#include <benchmark/benchmark.h>

#include <sstream>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;

std::string ManyClips(int count) {
    std::ostringstream v;
    v << "V1:";
    for (int i = 0; i < count; ++i) v << " c" << i << '[' << i << ',' << i + 1 << ')';
    return v.str();
}

BE::Testing::ProjectBuilder& Builder() {
    static BE::Testing::ProjectBuilder builder(ManyClips(10000));
    return builder;
}

void BM_ListTrack(benchmark::State& state) {
    auto track = Builder().Track(kMediaType_Video, 0);
    for (auto _ : state) benchmark::DoNotOptimize(track->GetTrackItems(kListClipsAndGaps, true));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ListTrack)->Unit(benchmark::kMicrosecond);

void BM_Describe(benchmark::State& state) {
    auto seq = Builder().Sequence();
    for (auto _ : state) benchmark::DoNotOptimize(BE::Testing::Describe(seq));
}
BENCHMARK(BM_Describe)->Unit(benchmark::kMillisecond);

void BM_RippleDeleteAndUndo(benchmark::State& state) {
    auto seq = Builder().Sequence();
    Ref<IExecutor> exec{seq};
    auto selection = TrackItemSelectionFactory::CreateSelection();
    selection->Add(Builder().Item("c5000"));
    for (auto _ : state) {
        Dravo::SequenceActions::RemoveItems(seq, selection, true);
        exec->Undo();
        qelcore::threads::ClearMainThreadQueue();
    }
}
BENCHMARK(BM_RippleDeleteAndUndo)->Unit(benchmark::kMillisecond);
}  // namespace
