// A long random run of edits, undos and redos keeps the model sound, and
// undoing everything gives back the sequence it started from.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "BE/IClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
namespace SA = Dravo::SequenceActions;

std::string FiftyClips() {
    // Clips of 1 to 4 s with a gap now and then; every third has linked audio.
    std::ostringstream v, a;
    double t = 0;
    v << "V1:";
    a << "A1:";
    for (int i = 0; i < 50; ++i) {
        const double length = 1 + (i % 4);
        const std::string name = "c" + std::to_string(i);
        v << ' ' << name << '[' << t << ',' << t + length << ')';
        if (i % 3 == 0) {
            v << '^' << i + 1;
            a << " a" << i << '[' << t << ',' << t + length << ")^" << i + 1;
        }
        t += length + (i % 7 == 6 ? 0.5 : 0);
    }
    v << " {c0|c1 0.5 0.5} {c10|c11 1 0.5} {c20| 0.5 0}";
    return v.str() + "\n" + a.str() + "\n";
}

TEST(EditStorm, RandomEditsKeepTheModelSoundAndUndoRestoresAll) {
    qelcore::testing::ContractRecorder reports;  // the model's own checks after each action
    ProjectBuilder b(FiftyClips());
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    const std::string first = Describe(seq);
    ASSERT_TRUE(BE::Testing::CheckInvariants(seq).empty());

    std::mt19937 rng(20240611u);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const auto clipsOf = [&](const MediaType& type, std::int32_t index) {
        std::vector<Ref<ITrackItem>> out;
        for (const auto& i : seq->GetTrackGroup(type)->GetTrack(index)->GetTrackItems(kListClipsAndGaps, false))
            if (i->GetType() == kTrackItemType_Clip) out.push_back(i);
        return out;
    };

    for (int step = 0; step < 10000; ++step) {
        const auto video = clipsOf(kMediaType_Video, 0);
        const int op = pick(100);
        if (op < 15 && !video.empty()) {  // remove one to three clips, with or without ripple
            auto sel = TrackItemSelectionFactory::CreateSelection();
            for (int k = 1 + pick(3); k > 0; --k) sel->Add(video[static_cast<std::size_t>(pick(int(video.size())))]);
            if (pick(2)) {
                const auto audio = clipsOf(kMediaType_Audio, 0);
                if (!audio.empty()) sel->Add(audio[static_cast<std::size_t>(pick(int(audio.size())))]);
            }
            SA::RemoveItems(seq, sel, pick(2) == 0);
        } else if (op < 40 && !video.empty()) {  // split, often linked, at a frame inside a clip
            const auto& c = video[static_cast<std::size_t>(pick(int(video.size())))];
            const auto frames = (c->GetDuration().GetTicks() / seq->GetVideoFrameRate().GetTicksPerFrame());
            const TickTime at = c->GetStart().AddFrames(pick(int(frames) + 1), seq->GetVideoFrameRate());
            Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
            compound->AddAction(SA::SplitClipAction(seq, at, kMediaType_Video, 0, false, pick(3) != 0));
            SA::ExecuteSplitClipActions(seq, compound, at, {});
        } else if (op < 55 && !video.empty()) {  // a transition at a clip's start or end
            const auto& c = video[static_cast<std::size_t>(pick(int(video.size())))];
            const float alignments[] = {0.0f, 0.5f, 1.0f};
            SA::ApplyTransition(seq, Ref<ITrack>{b.Track(kMediaType_Video, 0)}, {}, pick(2) ? c->GetEnd() : c->GetStart(),
                                Seconds(0.25 * (1 + pick(6))), alignments[pick(3)], false, true, true);
        } else if (op < 62) {  // remove a transition
            const auto ts = b.Track(kMediaType_Video, 0)->GetTrackItems(kListTransitions, false);
            if (!ts.empty()) SA::RemoveTransition(seq, ts[static_cast<std::size_t>(pick(int(ts.size())))]);
        } else if (op < 64 && !video.empty()) {  // rotate
            Ref<IComponentOwner> owner{video[static_cast<std::size_t>(pick(int(video.size())))]};
            Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
            compound->AddAction(owner->GetComponentChain()->CreateRotateAction(pick(2) == 0));
            Dravo::ExecuteAction(exec, Ref<IAction>{compound}, SA::kAction_Rotate, u"Rotate");
        } else if (op < 68 && !video.empty()) {  // a write outside the history between the steps
            Ref<IComponentOwner> owner{video[static_cast<std::size_t>(pick(int(video.size())))]};
            ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(exec, owner->GetComponentChain()->CreateRotateAction(pick(2) == 0),
                                                        false));
        } else if (op < 74 && !video.empty()) {
            // Paste a clip at a time from the whole range: before zero, at
            // the end of time or just inside it, or somewhere in the first
            // minute. What would leave the limits is refused.
            auto sel = TrackItemSelectionFactory::CreateSelection();
            sel->Add(video[static_cast<std::size_t>(pick(int(video.size())))]);
            auto copies = Ref<ISequenceEditor>{seq}->CopyItems(sel);
            TickTime at;
            switch (pick(5)) {
                case 0: at = TickTime() - Seconds(1 + pick(100)); break;
                case 1: at = qelmediatypes::kTime_Max - Seconds(pick(4)); break;
                case 2: at = qelmediatypes::kTime_Min; break;
                default: at = TickTime().AddFrames(pick(1800), seq->GetVideoFrameRate()); break;
            }
            const bool done = exec->ExecuteAction(Ref<ISequenceEditor>{seq}->CreateInsertCopiesAction(copies, at, pick(2) == 0),
                                                  SA::kAction_Paste, u"Paste", true);
            if (at < TickTime()) {
                ASSERT_FALSE(done) << "step " << step;
            }
        } else if (op < 88) {
            exec->Undo();
        } else {
            exec->Redo();
        }
        const auto errors = BE::Testing::CheckInvariants(seq);
        ASSERT_TRUE(errors.empty()) << "step " << step << ": " << errors.front() << "\n" << Describe(seq);
        if (step % 256 == 0) qelcore::threads::ClearMainThreadQueue();
    }
    // The run did edit: many steps stand, and the sequence moved on; the
    // writes outside the history left it whole.
    EXPECT_GT(exec->GetUndoStack()->GetUndoCount(), 100u);
    EXPECT_NE(Describe(seq), first);
    while (exec->Undo()) {
    }
    EXPECT_EQ(Describe(seq), first);
    EXPECT_TRUE(BE::Testing::CheckInvariants(seq).empty());
    EXPECT_EQ(reports.Count(), 0u);
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace
