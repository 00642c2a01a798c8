// The playback, work-area and edit-time calls the views make, each with
// the answer they rely on, on one small project.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SharedPlayer.h"
#include "Tesk/AsyncCaller.h"
#include "Tesk/Player.h"
#include "Tesk/Queries.h"
#include "Tesk/Testing/StandIns.h"
#include "Tesk/Trimwise.h"
#include "Tuvex/PlayerControl.h"
#include "qelcore/threads/MainThread.h"

namespace {
using BE::Testing::FormatTime;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

// The invalid time is caught before formatting and written as a word, so a row can tell an unset
// work point from time 0.
std::string Time(TickTime t) { return t == kTime_Invalid ? "invalid" : FormatTime(t); }
std::string Flag(bool b) { return b ? "true" : "false"; }
// Runs the work queued for the main thread until none is left. What the async caller is asked to
// do takes effect here, not in the call.
void Pump() { qelcore::threads::PumpMainThreadQueueUntilIdle(); }

// V1: A[0,2) B[2,4), active, with its player at 1 s.
struct World {
    ProjectBuilder b{"V1: A[0,2) B[2,4)"};
    std::shared_ptr<Tesk::Player> player;
    // The project and active sequence are set before the player is made, because several calls
    // under test name no sequence and work on the active one.
    World() {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
        Tesk::SequencePlayer::Create(b.Sequence(), Dravo::GetProject(), player);
        player->SetPosition(Seconds(1));
    }
    const BE::Ref<BE::ISequence>& Seq() const { return b.Sequence(); }
};

// One call and its answer as text: call labels a failure, run does the work on a new World, and
// answer is what run must return.
struct Row {
    const char* call;
    std::function<std::string(World&)> run;
    const char* answer;
};

// The rows do not depend on their order, since the loop below builds a new World for each. Rows
// that check several results join them with spaces.
const Row kRows[] = {
    {"SequencePlayer::Create twice: one player",
     [](World& w) {
         // The second Create is given no project and still succeeds with 0, handing back the
         // player World made for this sequence.
         std::shared_ptr<Tesk::SequencePlayer> again;
         const int r = Tesk::SequencePlayer::Create(w.Seq(), {}, again);
         return std::to_string(r) + " " + Flag(again == w.player);
     },
     "0 true"},
    {"SequencePlayer::Create without a sequence",
     [](World&) {
         // Without a sequence the result is -1 and the pointer stays empty.
         std::shared_ptr<Tesk::Player> p;
         return std::to_string(Tesk::SequencePlayer::Create({}, {}, p)) + " " + Flag(p != nullptr);
     },
     "-1 false"},
    {"SequencePlayer::GetSequence", [](World& w) { return Flag(w.player->GetSequence().IsSameObject(w.Seq())); },
     "true"},
    {"Player::SetPosition past the end, GetCurrentPosition",
     [](World& w) {
         // The sequence ends with B at 4 s, so a position of 9 s is held to 4.
         w.player->SetPosition(Seconds(9));
         return Time(w.player->GetCurrentPosition());
     },
     "4"},
    {"Player::IsStopped, IsScrubbing at rest",
     [](World& w) { return Flag(w.player->IsStopped()) + " " + Flag(w.player->IsScrubbing()); }, "true false"},
    {"Tuvex::PlayerControl::StopAllPlayers",
     [](World& w) {
         // Plays first, so that there is something for StopAllPlayers to stop.
         w.player->Play();
         Tuvex::PlayerControl::StopAllPlayers();
         return Flag(w.player->IsStopped());
     },
     "true"},
    {"Player::GetIPlayer ready", [](World& w) { return Flag(w.player->GetIPlayer()->IsReadyForPlayback()); },
     "true"},
    {"Dravo::HasSharedPlayer, Tesk::HasSharedPlayer",
     [](World& w) { return Flag(Dravo::HasSharedPlayer(w.Seq())) + " " + Flag(Tesk::HasSharedPlayer(w.Seq())); },
     "true true"},
    {"GetSingleSelectedClipAtCTI with A selected",
     [](World& w) {
         // The player stands at 1 s, inside A[0,2), so the selected A is the clip found.
         w.Seq()->GetCurrentSelection()->Add(w.b.Item("A"));
         return Flag(Tesk::GetSingleSelectedClipAtCTI(w.Seq(), w.player->GetCurrentPosition()) == w.b.Item("A"));
     },
     "true"},
    {"SequenceActions::GetNextEditTime, GetPreviousEditTime",
     [](World& w) {
         // Neither call is given a time. From the player's 1 s the next edit is the cut at 2 and
         // the previous one the start at 0.
         return Time(Dravo::SequenceActions::GetNextEditTime(w.Seq())) + " " +
                Time(Dravo::SequenceActions::GetPreviousEditTime(w.Seq()));
     },
     "2 0"},
    {"Trimwise::GetNextEditTime without sections",
     [](World& w) {
         TickTime t = kTime_Invalid;
         return Flag(Tesk::Trimwise::GetNextEditTime(w.Seq(), t));
     },
     "false"},
    {"GetWorkInPoint, GetWorkOutPoint, GetWorkBarAdjustedValue unset",
     [](World& w) {
         return Time(Dravo::SequenceActions::GetWorkInPoint(w.Seq())) + " " +
                Time(Dravo::SequenceActions::GetWorkOutPoint(w.Seq())) + " " +
                Flag(Dravo::SequenceActions::GetWorkBarAdjustedValue(w.Seq()));
     },
     "invalid invalid false"},
    {"AsyncCaller::SetAsyncWorkInOutTime(0, end): applied on the main thread",
     [](World& w) {
         Tesk::AsyncCaller::Instance()->SetAsyncWorkInOutTime(TickTime(), w.Seq()->GetEnd());
         // Read before pumping to show that the call only queues the change: the out point is
         // still invalid here and becomes 4 afterwards.
         std::string before = Time(Dravo::SequenceActions::GetWorkOutPoint(w.Seq()));
         Pump();
         return before + " " + Time(Dravo::SequenceActions::GetWorkInPoint(w.Seq())) + " " +
                Time(Dravo::SequenceActions::GetWorkOutPoint(w.Seq()));
     },
     "invalid 0 4"},
    {"AsyncCaller::SetAsyncWorkInTime negative",
     [](World& w) {
         // A negative in point is ignored, so the work area stays unset after the queue has run.
         Tesk::AsyncCaller::Instance()->SetAsyncWorkInTime(Seconds(-1));
         Pump();
         return Time(Dravo::SequenceActions::GetWorkInPoint(w.Seq()));
     },
     "invalid"},
    {"AsyncCaller::AutoFitAdjustmentLayerStoryrail",
     [](World&) {
         Tesk::AsyncCaller::Instance()->AutoFitAdjustmentLayerStoryrail();
         Pump();
         return std::to_string(Tesk::Testing::GetAutoFitCount());
     },
     "1"},
    {"AsyncCaller::Instance absent",
     [](World&) {
         // The setting is not undone in the row; this loop and the next test each open a
         // StandInScope of their own.
         Tesk::Testing::SetAsyncCallerAbsent(true);
         return Flag(bool(Tesk::AsyncCaller::Instance()));
     },
     "false"},
};

TEST(PlaybackCallTable, CallsAndAnswers) {
    for (const auto& row : kRows) {
        Tesk::Testing::StandInScope scope;
        World world;
        EXPECT_EQ(row.run(world), row.answer) << row.call;
    }
}

// The storyboard's open and close: the work area is fitted to the sequence
// on opening and the one it had is handed back on closing, after the
// sequence stopped being the active one.
TEST(PlaybackCallTable, WorkAreaHandedBackAfterClose) {
    Tesk::Testing::StandInScope scope;
    World w;
    namespace SA = Dravo::SequenceActions;
    // Points of 1 and 3 differ from the fitted 0 and 4, so each later check can tell which work
    // area is in force.
    ASSERT_TRUE(SA::SetWorkInPoint(w.Seq(), Seconds(1)));
    ASSERT_TRUE(SA::SetWorkOutPoint(w.Seq(), Seconds(3)));
    // Set so that the end of the test can see that neither fitting nor handing back clears it.
    SA::SetWorkBarAdjustedValue(w.Seq(), true);
    // Saved before the fitting overwrites them, as they are the values handed back below.
    const TickTime in = SA::GetWorkInPoint(w.Seq()), out = SA::GetWorkOutPoint(w.Seq());
    auto caller = Tesk::AsyncCaller::Instance();
    caller->SetAsyncWorkInOutTime(TickTime(), w.Seq()->GetEnd());
    Pump();
    EXPECT_EQ(Time(SA::GetWorkInPoint(w.Seq())) + " " + Time(SA::GetWorkOutPoint(w.Seq())), "0 4");
    // The sequence is no longer active when the next two calls are made, and they name no
    // sequence. The caller must still reach the one it fitted, or the work area would stay at 0
    // and 4.
    Dravo::SetActiveSequence({});
    caller->SetAsyncWorkInTime(in);
    caller->SetAsyncWorkOutTime(out);
    Pump();
    EXPECT_EQ(Time(SA::GetWorkInPoint(w.Seq())) + " " + Time(SA::GetWorkOutPoint(w.Seq())), "1 3");
    EXPECT_TRUE(SA::GetWorkBarAdjustedValue(w.Seq()));
    EXPECT_FALSE(w.b.Project()->IsChanged());  // no edit: no undo step, nothing to save
    BE::Ref<BE::IExecutor> executor{w.b.Project()};
    EXPECT_FALSE(executor->CanUndo());
}

}  // namespace
