#pragma once
// What the storyboard benchmarks draw: a long story, and the storyboard's
// window over it.
#include <sstream>
#include <string>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "Tuvex/Types.h"
#include "Workspace/IWSPView.h"

namespace storyrail_bench {

// 1,000 clips of two seconds with a transition on every other edit, 50 music
// clips and, when asked, 100 titles.
inline std::string LongStory(bool titles = true) {
    std::ostringstream text;
    text << "V1:";
    for (int i = 0; i < 1000; ++i) text << " c" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
    for (int i = 0; i < 998; i += 2) text << " {c" << i << "|c" << i + 1 << " 1 0.5}";
    if (titles) {
        text << "\nV3:";
        for (int i = 0; i < 100; ++i) text << " t" << i << '[' << 20 * i << ',' << 20 * i + 2 << ')';
    }
    text << "\nA5:";
    for (int i = 0; i < 50; ++i) text << " m" << i << '[' << 40 * i << ',' << 40 * i + 40 << ')';
    return text.str();
}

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
