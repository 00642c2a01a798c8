// One reset puts the stand-ins back as a fresh process has them.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Player.h"
#include "Tesk/SequenceMarkers.h"
#include "Tesk/Testing/StandIns.h"
#include "Tesk/ZoomLimiter.h"
#include "qelcore/threads/MainThread.h"

namespace {

TEST(StandInTest, ResetClearsEveryPiece) {
    BE::Testing::ProjectBuilder b("V1: A[0,2)");
    // Declared outside the block so that the old player survives the scope and can still be asked
    // whether it plays.
    std::shared_ptr<Tesk::Player> player;
    {
        Tesk::Testing::StandInScope scope;
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
        b.Sequence()->GetCurrentSelection()->Add(b.Item("A"));
        Dravo::Sequence(b.Sequence()).CopyItems();
        Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), player);
        player->Play();
        Tesk::Module::Initialize();
        Tesk::Testing::SetCommonZoomLimiterAbsent(true);
        // Left in the queue on purpose, so the reset has a waiting call to drop.
        qelcore::threads::AsyncCallFromMainThread([] {});
        // A marker added through the dialogs, the editor cancelled: the add is taken back.
        auto markers = BE::Ref<BE::IDVDMarkerOwner>{b.Sequence()}->GetDVDMarkers();
        Tesk::SequenceMarkers dialogs;
        ASSERT_TRUE(dialogs.AddDVDMarker(markers, BE::Testing::Seconds(1), false, 0, false));
        Tesk::Testing::SetMarkerEditorAnswer(0);
        EXPECT_EQ(dialogs.EditSequenceDVDMarker(markers, BE::Testing::Seconds(1), b.Sequence(), true, false), 0);
        EXPECT_EQ(Tesk::Testing::GetMarkerEditorOpenCount(), 1);
    }
    EXPECT_FALSE(Dravo::GetProject());
    EXPECT_FALSE(Dravo::GetActiveSequence());
    EXPECT_FALSE(Dravo::Sequence(b.Sequence()).GetClipboardTrackItemSelection());
    EXPECT_FALSE(player->IsPlaying());
    std::shared_ptr<Tesk::Player> again;
    Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), again);
    // The old player is still held, so its address cannot be reused and a different pointer means
    // a new player.
    EXPECT_NE(again, player);
    EXPECT_FALSE(Tesk::Module::IsInitialized());
    EXPECT_TRUE(Tesk::CommonZoomLimiter::Instance());
    EXPECT_EQ(qelcore::threads::GetPendingMainThreadCallCount(), 0u);
    EXPECT_EQ(Tesk::Testing::GetMarkerEditorOpenCount(), 0);
    Tesk::Testing::ResetStandIns();
}

}  // namespace
