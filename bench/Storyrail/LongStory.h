#pragma once
// What the storyboard benchmarks draw: a long story, and the storyboard's
// window over it.
#include <benchmark/benchmark.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "Tuvex/Types.h"
#include "Workspace/IWSPView.h"

namespace storyrail_bench {

// `clips` clips of two seconds (1,000 unless asked) with a transition on
// every other edit, a music clip per 20 clips and, when asked, a title per
// 10 clips.
inline std::string LongStory(bool titles = true, int clips = 1000) {
    std::ostringstream text;
    text << "V1:";
    for (int i = 0; i < clips; ++i) text << " c" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
    for (int i = 0; i + 2 < clips; i += 2) text << " {c" << i << "|c" << i + 1 << " 1 0.5}";
    if (titles) {
        text << "\nV3:";
        for (int i = 0; i < clips / 10; ++i) text << " t" << i << '[' << 20 * i << ',' << 20 * i + 2 << ')';
    }
    text << "\nA5:";
    for (int i = 0; i < clips / 20; ++i) text << " m" << i << '[' << 40 * i << ',' << 40 * i + 40 << ')';
    return text.str();
}

// What the benchmarks made, let go of by BenchMain.cpp after the run, while
// every library's statics still stand: closing the storyboard's model at
// exit would reach statics already destroyed.
inline std::vector<std::function<void()>>& Teardowns() {
    static std::vector<std::function<void()>> teardowns;
    return teardowns;
}
inline void AtTeardown(std::function<void()> teardown) { Teardowns().push_back(std::move(teardown)); }
inline void TearDownFixtures() {
    auto& teardowns = Teardowns();
    for (auto it = teardowns.rbegin(); it != teardowns.rend(); ++it) (*it)();
    teardowns.clear();
    StoryrailBay::ReleaseCommonInfo();
}

// The sizes of the benchmarks that follow a story's length.
inline void StorySizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Arg(10000); }

// The storyboard's window, shown, over the story as the active sequence.
struct StoryboardWindow {
    BE::Testing::ProjectBuilder builder;
    qelcore::classref::InterfaceRef<> ref;
    StoryrailBay::StoryrailHandler* handler = nullptr;

    StoryboardWindow(const std::string& story, const Tuvex::Rect& bounds) : builder(story) {
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        StoryrailBay::CreateStoryrailHandler(ref);
        handler = dynamic_cast<StoryrailBay::StoryrailHandler*>(static_cast<WSP::IWSPView*>(ref.get()));
        handler->CreateTopLevel("Storyboard", bounds);
        handler->Show(true);
    }
};

}  // namespace storyrail_bench
