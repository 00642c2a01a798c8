// The title and audio rows: painting an audio row of 2,000 blocks (only the
// blocks in the client area cost drawing) and a hover move over a title row
// of 1,000 captions (the read-only question asked once per move).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "BE/IProject.h"
#include "Dravo/Dravo.h"
#include "LongStory.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailTitleTrackItem.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tuvex/DC.h"
#include "Tuvex/Testing/EventDriver.h"

namespace {

// A storyboard window 1920 wide over the story (clips named in captions are
// title media), taken down with the project.
struct RowStory {
    // The builder is declared first and so destroyed last, after the references to the view made
    // over its project.
    BE::Testing::ProjectBuilder builder;
    qelcore::classref::InterfaceRef<> ref;
    StoryrailBay::StoryrailHandler* handler = nullptr;

    // Media for t0, t1 and so on is described before the story text that uses those names is
    // added. With captions at 0 the loop does nothing and no name becomes a title.
    RowStory(const std::string& story, int captions) {
        BE::MediaDescription title;
        title.content = BE::ContentType::kTitle;
        title.hasAudio = false;
        for (int i = 0; i < captions; ++i) builder.SetMedia("t" + std::to_string(i), title);
        builder.Add(story);
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        StoryrailBay::CreateStoryrailHandler(ref);
        // The raw pointer aims into the object that ref holds and adds no reference of its own, so
        // it is usable only until ref is reset.
        handler = dynamic_cast<StoryrailBay::StoryrailHandler*>(static_cast<WSP::IWSPView*>(ref.get()));
        handler->CreateTopLevel("Storyboard", Tuvex::Rect(0, 0, 1920, 320));
        handler->Show(true);
        handler->Redraw();
    }
    // The order matters: the window is destroyed while the handler is still held, then the
    // reference goes, and only then is the project replaced by an empty one.
    ~RowStory() {
        if (handler->IsCreated()) handler->Destroy();
        ref.Reset();
        Dravo::SetProject({});
    }
};

void BM_AudioRowPaint2000Blocks(benchmark::State& state) {
    std::ostringstream text;
    // One clip spans the whole audio row: the last block, m1999, is [3998,4000), which ends where
    // c does.
    text << "V1: c[0,4000)\nA5:";
    for (int i = 0; i < 2000; ++i) text << " m" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
    RowStory story(text.str(), 0);
    auto* row = story.handler->GetStoryrailView()->GetAudioRow();
    const Tuvex::Rect client = row->ClientRect();
    Tuvex::DC dc(client.width, client.height, 1.0f);
    // One paint ahead of the loop keeps first-time work out of the measurement.
    row->PaintItems(dc, true, false, false, false);
    for (auto _ : state) row->PaintItems(dc, true, false, false, false);
    const auto blocks = StoryrailBay::GetCommonInfo()->GetAudioItems();
    std::size_t inView = 0;
    // The comparison adds 0 or 1, so the sum counts the blocks that start left of the client
    // area's right end.
    for (const auto& block : *blocks) inView += block->GetRect().x < client.x + client.width;
    state.counters["blocks"] = double(blocks->size());
    state.counters["inView"] = double(inView);
}
BENCHMARK(BM_AudioRowPaint2000Blocks)->Unit(benchmark::kMillisecond);

void BM_TitleRowHoverMove1000Captions(benchmark::State& state) {
    std::ostringstream text;
    text << "V1:";
    for (int i = 0; i < 1000; ++i) text << " c" << i << '[' << 2 * i << ',' << 2 * i + 2 << ')';
    text << "\nV3:";
    // Captions last one second and start every two, so gaps separate them: t1 is [2,3) and t2 is
    // [4,5).
    for (int i = 0; i < 1000; ++i) text << " t" << i << '[' << 2 * i << ',' << 2 * i + 1 << ')';
    RowStory story(text.str(), 1000);
    auto* row = story.handler->GetStoryrailView()->GetTitleRow();
    const auto titles = StoryrailBay::GetCommonInfo()->GetTitleItems();
    const auto scroll = StoryrailBay::GetCommonInfo()->scrollOffset();
    const Tuvex::Rect a = (*titles)[1]->GetRect();
    const Tuvex::Rect b = (*titles)[2]->GetRect();
    // Item rectangles do not include the scroll, so it is added to reach client coordinates. Each
    // point lies halfway across its caption and a third of the way down.
    Tuvex::Point points[2] = {{a.x + a.width / 2 + scroll, a.y + a.height / 3},
                              {b.x + b.width / 2 + scroll, b.y + b.height / 3}};
    // The conversion is made in place and before the loop, since the event driver takes screen
    // points.
    for (auto& p : points) row->ClientToScreen(p);
    std::size_t next = 0;
    for (auto _ : state) {
        // Flips between 1 and 0, so each move lands on the other caption than the one before.
        next ^= 1;
        Tuvex::Testing::EventDriver::MouseMove(points[next]);
    }
    std::size_t editable = 0;
    // Only items whose kind is 1 are counted, so the counter can be lower than the size of the
    // list.
    for (const auto& t : *titles) editable += t->GetTitleKind() == 1;
    state.counters["captions"] = double(editable);
}
BENCHMARK(BM_TitleRowHoverMove1000Captions)->Unit(benchmark::kMicrosecond);

}  // namespace
