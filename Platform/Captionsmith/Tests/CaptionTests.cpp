// Captions made for the storyboard: one undo step putting a caption on the
// title track and its title in the bin, the refusals, the request the
// storyboard sends, and the caption in the frames the monitor and the
// exports show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BE/IMasterClip.h"
#include "BE/Testing/ModelTesting.h"
#include "BE/UndoHistoryNames.h"
#include "Captionsmith/Captions.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/SharedPlayer.h"
#include "Dravo/Stations.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tesk/Testing/StandIns.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace {

using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// Shares the set-up of the global project and active sequence, which the code under test reads by
// itself and doesn't get from its caller.
class Captions : public ::testing::Test {
protected:
    // AddCaption takes its sequence as an argument but its project from Dravo::GetProject, so
    // without this call it would refuse. The queued request also needs the active sequence.
    void Activate(ProjectBuilder& b) {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    // The project is global to the process; clearing it keeps one test's project from reaching the
    // next.
    void TearDown() override { Dravo::SetProject({}); }
    static std::size_t BinCount(ProjectBuilder& b) { return b.Project()->GetRootBin()->GetItems().size(); }

    Tesk::Testing::StandInScope mScope;
};

// The caption covers [2, 6.5), over clip B on the first track. At 4.5 seconds it is shorter than
// the five-second title, so the insert, the trim and the bin edit all take part in the one step.
TEST_F(Captions, ACaptionIsOneStepOnTheTitleTrackAndInTheBin) {
    ProjectBuilder b("V1: A[0,2) B[2,8)\n");
    Activate(b);
    const auto bin = BinCount(b);
    const auto caption = Captionsmith::AddCaption(b.Sequence(), Seconds(2), Seconds(4.5));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetStart(), Seconds(2));
    EXPECT_EQ(caption->GetDuration(), Seconds(4.5));
    EXPECT_EQ(caption->GetTrackIndex(), Captionsmith::kTitleTrackIndex);
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
    EXPECT_EQ(BinCount(b), bin + 1);
    const auto history = BE::GetUndoHistoryNames(b.Project());
    // A count of 1 shows that the three edits were recorded as a single step.
    ASSERT_EQ(history.current, 1u);
    EXPECT_EQ(qelcore::utility::UTF16to8(history.names.back()), "Add Caption");
    // One undo takes the caption and its title in the bin back.
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,8)\n");
    EXPECT_EQ(BinCount(b), bin);
}

// Each case breaks one condition of AddCaption and keeps the others valid, so a refusal can be put
// down to that condition. Timeline, bin and history are all compared, as a partial edit could show
// in just one of them.
TEST_F(Captions, NothingChangesWhereNoCaptionCanGo) {
    const struct {
        const char* what;
        const char* text;
        double at, seconds;
        bool keepTwoVideoTracks;
    } cases[] = {
        {"no length", "V1: A[0,2)", 0, 0, false},
        {"before the start", "V1: A[0,2)", -1, 1, false},
        {"a locked title track", "V1: A[0,2)\nV3!: T[4,5)", 0, 1, false},
        {"no title track", "V1: A[0,2)", 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b;
        // The tracks are limited before the clips are added. Two video tracks leave index 2, the
        // title track, out of range.
        if (c.keepTwoVideoTracks) b.KeepVideoTracks(2);
        b.Add(c.text);
        Activate(b);
        const auto before = Describe(b.Sequence());
        const auto bin = BinCount(b);
        EXPECT_FALSE(Captionsmith::AddCaption(b.Sequence(), Seconds(c.at), Seconds(c.seconds)));
        EXPECT_EQ(Describe(b.Sequence()), before);
        EXPECT_EQ(BinCount(b), bin);
        EXPECT_EQ(BE::GetUndoHistoryNames(b.Project()).current, 0u);
    }
}

// The player the storyboard moved to the clip's start.
class StillPlayer final : public Dravo::ISharedPlayer {
public:
    // The position is fixed by the test, so the place of the caption doesn't depend on playback.
    explicit StillPlayer(qelmediatypes::TickTime at) : mAt(at) {}
    qelmediatypes::TickTime GetCurrentPosition() const override { return mAt; }
    void SetPosition(qelmediatypes::TickTime time) override { mAt = time; }
    int GetPlaySpeed() const override { return 0; }
    void Play(int) override {}
    void StopPlayback() override {}

private:
    qelmediatypes::TickTime mAt;
};

// The request puts the caption at the current time, selects it and opens it
// in the titler; the frames then show its text over the clip, and only
// while it lasts.
TEST_F(Captions, TheStoryboardsRequestMakesACaptionThatTheFramesShow) {
    // Follows a request from its broadcast to the rendered frames. With the player at 3 seconds
    // and a length of 2 the caption must cover [3, 5), which lies inside clip B.
    ProjectBuilder b("V1: A[0,3) B[3,6)\n");
    Activate(b);
    const auto player = std::make_shared<StillPlayer>(Seconds(3));
    Dravo::RegisterSharedPlayer(b.Sequence(), player);
    Recipebox::Picture plain;
    // Rendered before the caption exists, as the picture that later frames are compared with.
    Recipebox::SyntheticMediaEngine(b.Sequence()).RenderFrame(Seconds(4), 320, 180, plain);

    Captionsmith::CaptionRequests requests;
    const BE::Ref<BE::INotification> notification{b.Sequence()};
    // Both catchers must be listening before the request goes out. The one on the title station
    // also receives the request itself, so messages are counted by type.
    qelcore::testing::MessageCatcher selections(notification->GetStationID());
    qelcore::testing::MessageCatcher titles(Dravo::kStation_TitleActivation);
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                         Dravo::AddCaptionInStoryrailWithDuration(Seconds(2)));
    EXPECT_EQ(titles.Count<Dravo::TitleTrackItemOpenedMessage>(), 0u) << "made before the click has finished";
    // Runs the queued call; up to here the request has only been put in the queue.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    const auto caption = b.Sequence()
                             ->GetTrackGroup(BE::kMediaType_Video)
                             ->GetTrack(2)
                             ->GetTrackItem(BE::kTrackItemType_Clip, Seconds(3));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetStart(), Seconds(3));
    EXPECT_EQ(caption->GetEnd(), Seconds(5));
    // Exactly one selection and one opening are expected, so a request answered twice would fail
    // here.
    ASSERT_EQ(selections.Count<Dravo::SelectClipInSequenceMessage>(), 1u);
    EXPECT_TRUE(selections.Last<Dravo::SelectClipInSequenceMessage>()->GetTrackItem() == caption);
    ASSERT_EQ(titles.Count<Dravo::TitleTrackItemOpenedMessage>(), 1u);
    EXPECT_TRUE(titles.Last<Dravo::TitleTrackItemOpenedMessage>()->GetTrackItem() == caption);

    Recipebox::SyntheticMediaEngine engine(b.Sequence());
    // Counts the pixel values that differ from the plain frame by more than 40. The margin lets
    // small differences pass, such as those between two moments of the same clip.
    const auto changed = [&](double seconds) {
        Recipebox::Picture frame;
        engine.RenderFrame(Seconds(seconds), 320, 180, frame);
        int n = 0;
        for (std::size_t i = 0; i < frame.pixels.size(); ++i)
            n += std::abs(int(frame.pixels[i]) - int(plain.pixels[i])) > 40 ? 1 : 0;
        return n;
    };
    // 4 seconds lies within the caption. 5.5 lies after its end but still in clip B, so the plain
    // frame, taken at 4, serves for both.
    EXPECT_GT(changed(4), 300) << "no caption text over the clip";
    EXPECT_EQ(changed(5.5), 0) << "the caption outlasts its two seconds";
}

}  // namespace
