// The time-lapse edit's media check over a long timeline: every item not
// known at the start is asked whether it is a plain video clip (goal: 10,000
// video items well under a millisecond).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "Coachline/KnownItems.h"
#include "Coachline/TimelapseBatch.h"

namespace {

void TimelapseMediaCheck(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BE::Testing::ProjectBuilder builder;
    for (int i = 0; i < count; ++i) builder.Clip("A", BE::kMediaType_Video, 0, i, i + 1);
    std::vector<BE::Ref<BE::ITrackItem>> items;
    const auto group = builder.Sequence()->GetTrackGroup(BE::kMediaType_Video);
    for (const auto& item : group->GetTrack(0)->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) items.push_back(item);
    for (auto _ : state) benchmark::DoNotOptimize(GEW::JudgeTimelapseBatch(items, GEW::KnownItems()));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(TimelapseMediaCheck)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
