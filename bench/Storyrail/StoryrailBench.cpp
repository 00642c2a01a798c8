// The storyboard model over a long sequence: a rebuild of every row, a
// delete-and-close-gap with its undo, and at 100, 1,000 and 10,000 clips the
// time mapping at the far end and the drop marker past the last cell.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/Serialization/XMLFile.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "LongStory.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "Tesk/WorkspaceEffectListInfo.h"
#include "Win/ShellFolders.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using BE::Testing::ProjectBuilder;
using storyrail_bench::LongStory;

// An effect layout of 300 names (150 quick, 150 expert) in a folder of the
// benchmark's own, read when the model is built.
void WriteEffectLayout() {
    // The path is the same on each call and create_directories accepts folders that exist, so a
    // later story simply writes the layout again.
    const auto folder = std::filesystem::temp_directory_path() / "storyrail-bench";
    std::filesystem::create_directories(folder / "Plug-ins" / "Adjust");
    Tesk::WorkspaceEffectListInfo::Register();
    // Makes 10 categories of 14 effects, which is 10 + 140 = 150 names for one room. Effects are
    // numbered across categories: entry 5 of category 3 is "Effect 47", from 3 * 14 + 5. The
    // prefix keeps the two rooms' names distinct.
    const auto categories = [](const char16_t* prefix) {
        std::vector<Tesk::WorkspaceEffectCategory> out;
        for (int c = 0; c < 10; ++c) {
            Tesk::WorkspaceEffectCategory category;
            category.name = prefix + qelcore::utility::UTF8to16("Category " + std::to_string(c));
            for (int e = 0; e < 14; ++e)
                category.entries.push_back(
                    {prefix + qelcore::utility::UTF8to16("Effect " + std::to_string(c * 14 + e)), false});
            out.push_back(std::move(category));
        }
        return out;
    };
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    // The callback writes the two rooms as items 0 and 1 of one list, the first with the Q names
    // and the second with the X names.
    writer->GetRootDataWriter()->WriteList("WorkspaceEffectTree", [&](BE::DataWriter& list) {
        using Record = Tesk::WorkspaceEffectListInfo;
        list.WriteObject(
            "Item",
            BE::ISerializeableRef(qelcore::classref::MakeRef<Record>(WSP::kBriskRoomID, categories(u"Q ")).get()), 0);
        list.WriteObject(
            "Item",
            BE::ISerializeableRef(qelcore::classref::MakeRef<Record>(WSP::kMasterRoomID, categories(u"X ")).get()), 1);
    });
    writer->WriteToFile(qelcore::utility::UTF8to16((folder / "Plug-ins" / "Adjust" / "Adjust.layout").string()));
    // Lookups of the common program files folder now lead to the benchmark's folder, where the
    // layout sits under Plug-ins/Adjust. The override stays in place for the rest of the run.
    Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, qelcore::utility::UTF8to16(folder.string()));
}

struct Story {
    int clips;
    ProjectBuilder builder;
    BE::Ref<StoryrailBay::StoryrailCommonInfo> model;
    // The layout has to be on disk and the folder override set before Activate initializes the
    // model, which reads them.
    explicit Story(int count) : clips(count), builder(LongStory(true, count)) {
        WriteEffectLayout();
        Activate();
    }
    // Can be called again on a living story: it makes this project and sequence current once more
    // and rebuilds the shared model from them. The project and sequence come first because the
    // rebuild works on whatever is active.
    void Activate() {
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        model = StoryrailBay::StoryrailCommonInfo::Instance();
        model->Initialize();
        model->SetBounds({0, 0, 1600, 320});
        model->RebuildTrackItems();
    }
};

// The story of that many clips, the active sequence; one at a time.
Story& TheStory(int clips = 1000) {
    static std::unique_ptr<Story> story;
    // The pointer is empty only on the first call of the run, so the teardown is registered once,
    // however often the story is replaced later.
    if (!story) storyrail_bench::AtTeardown([] { story.reset(); });
    // The library may call a benchmark function several times while it settles on an iteration
    // count. Keeping a story of the same size spares those calls the rebuild.
    if (!story || story->clips != clips) {
        // The old story goes before the new one is made. Assigning alone would construct the new
        // story first and destroy the old one after the new one had become active.
        story.reset();
        story = std::make_unique<Story>(clips);
    }
    return *story;
}

void BM_RebuildTrackItems(benchmark::State& state) {
    auto& story = TheStory();
    for (auto _ : state) story.model->RebuildTrackItems();
    // The counters are read after the timed loop and show how much one rebuild produces.
    state.counters["cells"] = double(story.model->GetVideoItems()->size());
    state.counters["effects"] = double(story.model->GetAllEffectNames().size());
}
BENCHMARK(BM_RebuildTrackItems)->Unit(benchmark::kMillisecond);

// 1,000 clips of two seconds, nothing else.
ProjectBuilder& PlainClips() {
    // The text comes from a lambda called on the spot, so it is composed once, when the static is
    // first initialized.
    static ProjectBuilder builder([] {
        std::ostringstream text;
        text << "V1:";
        for (int i = 0; i < 1000; ++i) text << " c" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
        return text.str();
    }());
    return builder;
}

void BM_RippleDeleteAndUndo(benchmark::State& state) {
    auto& builder = PlainClips();
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    const auto sequence = builder.Sequence();
    // c500 covers [1000,1002), so 499 clips follow it and have to move when the gap closes. The
    // reference is taken once and used in each pass.
    const auto clip = builder.Item("c500");
    for (auto _ : state) {
        // Selecting afresh means the delete acts on this one clip, whatever selection the previous
        // undo left behind.
        sequence->GetCurrentSelection()->Clear();
        sequence->GetCurrentSelection()->Add(clip);
        StoryrailBay::StoryrailBackend::RippleDeleteSelection(sequence);
        // Undoing inside the timed loop puts the clip back, so each pass starts from the same
        // 1,000 clips and the history does not pile up deletes.
        Dravo::Undo();
    }
    // The model's benchmarks read the long story.
    TheStory().Activate();
}
BENCHMARK(BM_RippleDeleteAndUndo)->Unit(benchmark::kMicrosecond);

void BM_TimeToPixelFarEnd(benchmark::State& state) {
    auto& story = TheStory(static_cast<int>(state.range(0)));
    // Half a second before the end, inside the last clip: 100 clips give 199.5, and c99 covers
    // [198,200).
    const auto time = BE::Testing::Seconds(2.0 * story.clips - 0.5);
    for (auto _ : state) benchmark::DoNotOptimize(story.model->TimeToPixel(time, false));
}
BENCHMARK(BM_TimeToPixelFarEnd)->Apply(storyrail_bench::StorySizes)->Unit(benchmark::kMicrosecond);

void BM_PixelToTimeFarEnd(benchmark::State& state) {
    auto& story = TheStory(static_cast<int>(state.range(0)));
    // Ten pixels into the last cell, so the lookup has to reach the end of the story at each size.
    const auto x = story.model->GetVideoItems()->back()->GetRect().x + 10;
    qelmediatypes::TickTime t;
    for (auto _ : state) benchmark::DoNotOptimize(story.model->PixelToTime(t, x));
}
BENCHMARK(BM_PixelToTimeFarEnd)->Apply(storyrail_bench::StorySizes)->Unit(benchmark::kMicrosecond);

void BM_InsertionMarkerFarEnd(benchmark::State& state) {
    auto& story = TheStory(static_cast<int>(state.range(0)));
    // The marker is asked for 400 pixels beyond this cell's right edge, where no cell lies under
    // the point.
    const auto last = story.model->GetVideoItems()->back()->GetRect();
    qelmediatypes::TickTime t;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            story.model->GetInsertionMarkerRect({last.x + last.width + 400, 10}, t, false, false, false));
}
BENCHMARK(BM_InsertionMarkerFarEnd)->Apply(storyrail_bench::StorySizes)->Unit(benchmark::kMicrosecond);

}  // namespace
