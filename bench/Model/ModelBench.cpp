// The model at 1k, 10k and 100k clips: building a track one edit at a time,
// a ripple delete with its undo, the memory an edit leaves in the history,
// and listing and Describe as the floor every view pays.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/SequenceActions.h"
#include "Varn/EffectModules.h"
#include "qelcore/threads/MainThread.h"

// Bytes the program holds through operator new (the allocator's own caches
// would hide small steps from its statistics).
static std::atomic<std::int64_t> gLiveBytes{0};

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    gLiveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    gLiveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {
using namespace BE;

std::string ManyClips(int count) {
    std::ostringstream v;
    v << "V1:";
    for (int i = 0; i < count; ++i) v << " c" << i << '[' << i << ',' << i + 1 << ')';
    return v.str();
}

// One built sequence per size, shared by the benchmarks that only read it
// or put it back as it was.
BE::Testing::ProjectBuilder& Builder(int count) {
    static std::map<int, std::unique_ptr<BE::Testing::ProjectBuilder>> builders;
    auto& b = builders[count];
    if (!b) b = std::make_unique<BE::Testing::ProjectBuilder>(ManyClips(count));
    return *b;
}

std::size_t HeapInUse() { return static_cast<std::size_t>(gLiveBytes.load()); }

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000); }

// Appends `count` one-second clips at the end of the first video track, one
// undoable edit each (a paste of a one-clip clipboard); with transitions, each
// new clip also gets a half-second transition on its edit with the one
// before, another undoable edit.
void AddClipsOneEditEach(benchmark::State& state, bool withTransitions) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BE::Testing::ProjectBuilder source("V1: x[0,1)");
        BE::Testing::ProjectBuilder target;
        auto seq = target.Sequence();
        Ref<ISequenceEditor> editor{seq};
        Ref<IExecutor> exec{seq};
        auto pick = TrackItemSelectionFactory::CreateSelection();
        pick->Add(source.Item("x"));
        auto clipboard = Ref<ISequenceEditor>{source.Sequence()}->CopyItems(pick);
        const Ref<ITrack> track{seq->GetTrackGroup(kMediaType_Video)->GetTrack(0)};
        const auto module = Varn::GetDefaultTransitionModule(kMediaType_Video);
        const TickTime half = BE::Testing::Seconds(0.5);
        state.ResumeTiming();
        TickTime at;
        int applied = 0;
        for (int i = 0; i < count; ++i) {
            exec->ExecuteAction(editor->CreateInsertCopiesAction(clipboard, at, true), 8, u"Paste", true);
            if (withTransitions && i > 0)
                applied += Dravo::SequenceActions::ApplyTransition(seq, track, module, at, half, 0.5f, false, false,
                                                                   false);
            at = at + qelmediatypes::kTime_OneSecond;
            if ((i & 1023) == 0) qelcore::threads::ClearMainThreadQueue();
        }
        state.PauseTiming();
        if (seq->GetEnd() != at) state.SkipWithError("the clips did not all land");
        if (withTransitions && applied != count - 1) state.SkipWithError("the transitions did not all land");
        qelcore::threads::ClearMainThreadQueue();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
void BM_AddClipsOneEditEach(benchmark::State& state) { AddClipsOneEditEach(state, false); }
BENCHMARK(BM_AddClipsOneEditEach)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_AddClipsAndTransitionsOneEditEach(benchmark::State& state) { AddClipsOneEditEach(state, true); }
BENCHMARK(BM_AddClipsAndTransitionsOneEditEach)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Removes the middle clip with ripple (half the track moves), then undoes it;
// the sequence must be as before afterwards.
void RippleDeleteMiddleAndUndo(benchmark::State& state, BE::Testing::ProjectBuilder& b, int count) {
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    auto selection = TrackItemSelectionFactory::CreateSelection();
    selection->Add(b.Item("c" + std::to_string(count / 2)));
    const std::string before = BE::Testing::Describe(seq);
    for (auto _ : state) {
        Dravo::SequenceActions::RemoveItems(seq, selection, true);
        exec->Undo();
        state.PauseTiming();
        qelcore::threads::ClearMainThreadQueue();
        state.ResumeTiming();
    }
    if (BE::Testing::Describe(seq) != before) state.SkipWithError("the undo did not put the sequence back");
}

void BM_RippleDeleteAndUndo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RippleDeleteMiddleAndUndo(state, Builder(count), count);
}
BENCHMARK(BM_RippleDeleteAndUndo)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The same with a transition on every other edit (499 among 1,000 clips),
// which the edit's commit checks.
void BM_RippleDeleteAndUndoWithTransitions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<BE::Testing::ProjectBuilder>> builders;
    auto& b = builders[count];
    if (!b) {
        std::ostringstream text;
        text << ManyClips(count);
        for (int i = 0; i + 1 < count; i += 2) text << " {c" << i << "|c" << i + 1 << " 0.5 0.5}";
        b = std::make_unique<BE::Testing::ProjectBuilder>(text.str());
    }
    RippleDeleteMiddleAndUndo(state, *b, count);
}
BENCHMARK(BM_RippleDeleteAndUndoWithTransitions)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// What one edit leaves in the history: a ripple delete of the middle clip
// (which moves half the track) and a split of one clip (which changes two),
// measured as heap still in use after the step, from an empty history.
void BM_UndoMemoryPerEdit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto& b = Builder(count);
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    Ref<ISequenceEditor> editor{seq};
    auto selection = TrackItemSelectionFactory::CreateSelection();
    selection->Add(b.Item("c" + std::to_string(count / 2)));
    const auto measure = [&](const std::function<void()>& edit) {
        exec->GetUndoStack()->Reset();
        qelcore::threads::ClearMainThreadQueue();
        const std::size_t before = HeapInUse();
        edit();
        const double used = static_cast<double>(HeapInUse()) - static_cast<double>(before);
        exec->Undo();
        exec->GetUndoStack()->Reset();
        qelcore::threads::ClearMainThreadQueue();
        return used;
    };
    double ripple = 0;
    double split = 0;
    for (auto _ : state) {
        ripple = measure([&] { Dravo::SequenceActions::RemoveItems(seq, selection, true); });
        split = measure([&] {
            exec->ExecuteAction(
                editor->CreateSplitAction(qelmediatypes::kTime_OneSecond * 3 / 2, kMediaType_Video, 0, false), 3,
                u"Split", true);
        });
    }
    state.counters["ripple_bytes"] = ripple;
    state.counters["split_bytes"] = split;
}
BENCHMARK(BM_UndoMemoryPerEdit)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->Iterations(1);

// The storyboard's two edits on a 1,000-clip sequence: inserting a new clip
// in the middle, and moving a clip from the middle to the end, each undone.
void BM_InsertAndUndo(benchmark::State& state) {
    auto& b = Builder(1000);
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    auto items = TrackItemSelectionFactory::CreateSelection({b.Master("c0")}, seq->GetVideoFrameRate(), {}, true, true,
                                                            seq, false);
    for (auto _ : state) {
        Dravo::SequenceActions::AddItems(seq, items, qelmediatypes::kTime_OneSecond * 500, 0, 0, true, true, false,
                                         true, false, {}, false, false, {}, false, false);
        exec->Undo();
        state.PauseTiming();
        qelcore::threads::ClearMainThreadQueue();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertAndUndo)->Unit(benchmark::kMicrosecond);

void BM_MoveAndUndo(benchmark::State& state) {
    auto& b = Builder(1000);
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    auto selection = TrackItemSelectionFactory::CreateSelection();
    selection->Add(b.Item("c500"));
    Ref<ISequenceEditor> editor{seq};
    for (auto _ : state) {
        exec->ExecuteAction(editor->CreateMoveAction(selection, qelmediatypes::kTime_OneSecond * 500, 0, 0, true, true,
                                                     true, false, kMediaType_Video),
                            Dravo::SequenceActions::kAction_MoveItems, u"Extract & Insert Selection", true);
        exec->Undo();
        state.PauseTiming();
        qelcore::threads::ClearMainThreadQueue();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoveAndUndo)->Unit(benchmark::kMicrosecond);

void BM_ListTrack(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto track = Builder(count).Track(kMediaType_Video, 0);
    for (auto _ : state) benchmark::DoNotOptimize(track->GetTrackItems(kListClipsAndGaps, true));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ListTrack)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_Describe(benchmark::State& state) {
    auto seq = Builder(static_cast<int>(state.range(0))).Sequence();
    for (auto _ : state) benchmark::DoNotOptimize(BE::Testing::Describe(seq));
}
BENCHMARK(BM_Describe)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
