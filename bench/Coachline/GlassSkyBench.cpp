// The glass-pane and animated-sky media steps over a long timeline (goal:
// 10,000 video items well under a millisecond each): the scan that puts the
// playhead behind all content, and the sky edit's media test.
#include <benchmark/benchmark.h>

#include <vector>

#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "Coachline/KnownItems.h"
#include "Coachline/Playhead.h"
#include "Coachline/SkyMedia.h"
#include "Dravo/Dravo.h"

namespace {

BE::Testing::ProjectBuilder GlassSkyTimeline(int count) {
    BE::Testing::ProjectBuilder builder;
    for (int i = 0; i < count; ++i) builder.Clip("A", BE::kMediaType_Video, 0, i, i + 1);
    return builder;
}

void PlayheadPastContentScan(benchmark::State& state) {
    const auto builder = GlassSkyTimeline(static_cast<int>(state.range(0)));
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    for (auto _ : state) GEW::PlayheadPastContent();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}
BENCHMARK(PlayheadPastContentScan)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SkyMediaTest(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto builder = GlassSkyTimeline(count);
    std::vector<BE::Ref<BE::ITrackItem>> items;
    const auto group = builder.Sequence()->GetTrackGroup(BE::kMediaType_Video);
    for (const auto& item : group->GetTrack(0)->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) items.push_back(item);
    // All but the last known, so the test looks at the one new item.
    const GEW::KnownItems known(std::vector<BE::Ref<BE::ITrackItem>>(items.begin(), items.end() - 1));
    for (auto _ : state) benchmark::DoNotOptimize(GEW::JudgeSkyMedia(items, known));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SkyMediaTest)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
