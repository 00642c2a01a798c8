// The narration panel inside the editor: Record and Stop with a scripted
// microphone save a new WAV beside the project and put it on the narration
// track at the playhead as one undo step; without a microphone the panel
// says so; the narration edit's recording and review steps light Record
// and Play and end when they are used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "BE/IClip.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/IProject.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SharedPlayer.h"
#include "EditorBench/EditorBench.h"
#include "NarrationBay/NarrationControls.h"
#include "NarrationBay/NarrationView.h"
#include "NarrationBay/NarrationWav.h"
#include "TestMain/TempFolder.h"
#include "Tuvex/WindowBackend.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;
using EditorBench::Bench;
using NarrationBay::NarrationView;
using qelmediatypes::TickTime;

// A microphone that hands over what the test put in it, as fast as asked.
struct Microphone {
    // One float is one frame, as the input is opened with one channel. Take removes samples from
    // the front, so what is left has not been read yet.
    std::vector<float> pending;
    int rate = 0;
    int channels = 0;
};

// Stands in for the window system and notes the rate and channel count the panel asks for. The
// inputs it opens share the one Microphone, so a test can add sound after the panel has opened its
// input.
class MicrophoneBackend final : public Tuvex::WindowBackend {
public:
    explicit MicrophoneBackend(std::shared_ptr<Microphone> microphone) : mMicrophone(std::move(microphone)) {}
    void WindowCreated(Tuvex::OSWindow&) override {}
    void WindowDestroyed(Tuvex::OSWindow&) override {}
    void WindowPainted(Tuvex::OSWindow&, const Tuvex::PixelBuffer&, const Tuvex::Rect&) override {}
    std::unique_ptr<Tuvex::SoundInput> OpenSoundInput(int sampleRate, int channels) override {
        mMicrophone->rate = sampleRate;
        mMicrophone->channels = channels;
        struct Input final : Tuvex::SoundInput {
            std::shared_ptr<Microphone> m;
            explicit Input(std::shared_ptr<Microphone> microphone) : m(std::move(microphone)) {}
            std::int64_t Take(float* samples, std::int64_t maxFrames) override {
                // Gives no more than is pending and 0 once that is used up, which ends the panel's
                // read loops. With 24000 samples pending and chunks of 4800, five calls return a
                // full chunk and the sixth returns 0.
                const auto n = std::min<std::int64_t>(maxFrames, static_cast<std::int64_t>(m->pending.size()));
                std::copy_n(m->pending.begin(), n, samples);
                m->pending.erase(m->pending.begin(), m->pending.begin() + n);
                return n;
            }
        };
        return std::make_unique<Input>(mMicrophone);
    }

private:
    std::shared_ptr<Microphone> mMicrophone;
};

// The microphone for the test's length, then the headless backend again.
struct MicrophoneInstalled {
    // Initialised before the constructor body runs, so the backend made there already shares this
    // microphone with the test.
    std::shared_ptr<Microphone> microphone = std::make_shared<Microphone>();
    MicrophoneInstalled() { Tuvex::SetWindowBackend(std::make_unique<MicrophoneBackend>(microphone)); }
    ~MicrophoneInstalled() { Tuvex::SetWindowBackend(nullptr); }
    // A copy's destructor would take the backend away while the first object still needs it.
    MicrophoneInstalled(const MicrophoneInstalled&) = delete;
    MicrophoneInstalled& operator=(const MicrophoneInstalled&) = delete;
};

Tuvex::Point Centre(Tuvex::ViewBase& view) {
    Tuvex::Rect r = view.ClientRect();
    Tuvex::Point p(r.x + r.width / 2, r.y + r.height / 2);
    view.ClientToScreen(p);
    // ClientToScreen has changed p in place, so this is the screen position of the control's
    // middle.
    return p;
}

Tuvex::ViewBase& Control(NarrationView& view, const char* name) {
    Tuvex::ViewBase* found = GE::FindNamedControl(view, name);
    EXPECT_NE(found, nullptr) << name;
    // On a miss the failure is already noted; returning the panel itself gives the caller a valid
    // reference, so the test goes on instead of dereferencing null.
    return found ? *found : static_cast<Tuvex::ViewBase&>(view);
}

// Clicks a control as a user does, not as the second half of a double click.
void ClickOnce(Bench& bench, NarrationView& view, const char* control) {
    bench.Advance(1000);  // not-an-id: past the double-click time, in milliseconds
    bench.Click(Centre(Control(view, control)));
}

// Record, and the countdown run out: the recording has started.
void RecordAfterTheCountdown(Bench& bench, NarrationView& view) {
    ClickOnce(bench, view, NarrationBay::kControl_Record);
    EXPECT_TRUE(view.IsCountingDown());
    EXPECT_FALSE(view.IsRecording()) << "nothing is kept during the countdown";
    // The third one-second tick falls at 3000 ms, and the extra 100 ms lets it arrive. Sound
    // pending before this point is thrown away by the countdown, so the tests fill the microphone
    // only after this helper returns.
    bench.Advance(3000 + 100);  // not-an-id: the 3-2-1 countdown, in milliseconds
    EXPECT_FALSE(view.IsCountingDown());
}

std::string Status(const NarrationView& view) { return qelcore::utility::UTF16to8(view.GetStatus().GetString()); }

// The Expert workspace, the project saved in the folder, and the panel
// opened as the Tools panel's Narration opens it.
NarrationView* OpenPanel(Bench& bench, const fs::path& folder) {
    EXPECT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    // Sets the path only, and no project file appears: later checks expect the folder to be empty.
    // Recordings are then saved beside this path.
    Dravo::GetProject()->SetProjectPath(qelcore::utility::UTF8to16((folder / "Trip.cwp").string()));
    bench.Command(WSP::kCmdNarration);
    bench.Settle();
    auto* view = dynamic_cast<NarrationView*>(bench.FindView(WSP::kAudioNarrationViewID));
    // A panel that is missing, of another type or hidden gives null, which the tests assert
    // against before they use it.
    return view && view->IsVisible() ? view : nullptr;
}

// Returns clips without the gaps between them. A sequence with no narration track gives an empty
// list, so it can be asked before the first recording and after an undo.
std::vector<BE::Ref<BE::ITrackItem>> NarrationClips() {
    std::vector<BE::Ref<BE::ITrackItem>> clips;
    const auto track = Dravo::SequenceActions::GetNarrationTrack(Dravo::GetActiveSequence());
    if (!track) return clips;
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false))
        if (item->GetType() == BE::kTrackItemType_Clip) clips.push_back(item);
    return clips;
}

// A 440 Hz sine at 0.4 of full level: 1.5 seconds give 72000 samples. The known level lets a test
// check the peak in the saved file.
std::vector<float> Tone(double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 48000));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / 48000));
    return samples;
}

// Reads the data length from bytes 40 to 43 of the header, lowest byte first. The buffer starts as
// zeros, so a file that cannot be read gives 0.
std::uintmax_t DataBytes(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    unsigned char h[44] = {};
    in.read(reinterpret_cast<char*>(h), 44);
    return std::uintmax_t(h[40]) | std::uintmax_t(h[41]) << 8 | std::uintmax_t(h[42]) << 16 |
           std::uintmax_t(h[43]) << 24;
}

TEST(NarrationPanel, RecordAndStopPutANewWavOnTheNarrationTrackAtThePlayheadAsOneUndoStep) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const TestMain::TempFolder folder{"narration"};
    { std::ofstream(folder.Path() / "Narration 1.wav") << "an earlier take"; }
    MicrophoneInstalled mic;
    NarrationView* panel = OpenPanel(bench, folder.Path());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(NarrationClips().empty());
    const auto player = Dravo::GetSharedPlayer(Dravo::GetActiveSequence());
    ASSERT_TRUE(player);
    // A position other than zero, so that a clip placed at the beginning of the movie by mistake
    // would be noticed.
    player->SetPosition(TickTime::FromSeconds(2));
    // Read back from the player, so the clip is compared with the position the player really took.
    const TickTime start = player->GetCurrentPosition();
    // This description is compared again during recording and after the undo, to show that neither
    // leaves a change in the project.
    const std::string before = bench.Describe();
    const auto undoBefore = bench.GetUndoHistory().undoCount;

    RecordAfterTheCountdown(bench, *panel);
    ASSERT_TRUE(panel->IsRecording()) << Status(*panel);
    EXPECT_EQ(mic.microphone->rate, NarrationBay::kNarrationRate);
    EXPECT_EQ(mic.microphone->channels, 1);
    // The sound arrives in two parts while recording.
    const std::vector<float> tone = Tone(1.5);
    // The first 24000 of 72000 samples go in one part and the other 48000 in the next, so the file
    // has to be built from several reads.
    const auto part = tone.begin() + std::ptrdiff_t(tone.size() / 3);
    mic.microphone->pending.assign(tone.begin(), part);
    // Empties the microphone now instead of waiting for the timer; the assign below would
    // otherwise replace samples not yet read.
    panel->TakeCapturedSound();
    mic.microphone->pending.assign(part, tone.end());
    EXPECT_EQ(bench.Describe(), before) << "nothing is placed while recording";
    // ClickOnce first advances the clock by a second, so capture ticks can take the second part;
    // whatever is left is fetched by the drain in StopRecording.
    ClickOnce(bench, *panel, NarrationBay::kControl_Record);
    ASSERT_FALSE(panel->IsRecording());

    const fs::path wav = folder.Path() / "Narration 2.wav";
    ASSERT_TRUE(fs::exists(wav)) << Status(*panel);
    // Two bytes for each of the 72000 samples make 144000, and the file adds the 44-byte header. A
    // lost or repeated part would change both numbers.
    EXPECT_EQ(DataBytes(wav), tone.size() * 2);
    EXPECT_EQ(fs::file_size(wav), 44 + tone.size() * 2);
    // At the level the microphone gave: the loudest sample is the tone's.
    {
        std::ifstream in(wav, std::ios::binary);
        in.seekg(44);
        int peak = 0;
        for (unsigned char pair[2]; in.read(reinterpret_cast<char*>(pair), 2);)
            peak = std::max(peak, std::abs(int(static_cast<std::int16_t>(pair[0] | pair[1] << 8))));
        // 0.4 * 32767 is about 13107. The margin allows for rounding and for samples that fall
        // just beside the crest of the wave.
        EXPECT_NEAR(peak, 0.4 * 32767, 40);
    }
    std::ifstream earlier(folder.Path() / "Narration 1.wav");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "an earlier take");

    const auto clips = NarrationClips();
    ASSERT_EQ(clips.size(), 1u) << Status(*panel);
    EXPECT_EQ(clips[0]->GetStart(), start);
    EXPECT_NEAR(clips[0]->GetDuration().GetSeconds(), 1.5, 0.05);
    const auto history = bench.GetUndoHistory();
    // Whatever placement had to add to the sequence must come off with a single undo.
    EXPECT_EQ(history.undoCount, undoBefore + 1);
    EXPECT_NE(Status(*panel).find("Narration 2.wav"), std::string::npos) << Status(*panel);

    ASSERT_TRUE(Dravo::Undo());
    EXPECT_TRUE(NarrationClips().empty());
    // The whole description must match, not just the clip list, so a track left behind would also
    // fail here.
    EXPECT_EQ(bench.Describe(), before);
    EXPECT_TRUE(fs::exists(wav)) << "undo keeps the recording's file";
}

TEST(NarrationPanel, WithoutAMicrophoneItSaysSoAndRecordsNothing) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const TestMain::TempFolder folder{"narration"};
    // No scripted microphone is installed yet, so Record meets the headless backend, which opens
    // no input.
    NarrationView* panel = OpenPanel(bench, folder.Path());
    ASSERT_NE(panel, nullptr);
    const std::string before = bench.Describe();
    ClickOnce(bench, *panel, NarrationBay::kControl_Record);
    EXPECT_FALSE(panel->IsRecording());
    EXPECT_NE(Status(*panel).find("No microphone was found"), std::string::npos) << Status(*panel);
    EXPECT_EQ(bench.Describe(), before);
    EXPECT_TRUE(fs::is_empty(folder.Path()));

    // A microphone that sends nothing leaves no file either, nor does a
    // recording called off during its countdown.
    MicrophoneInstalled mic;
    // The input now opens but has nothing to give, so recording starts and ends with zero frames,
    // and StopRecording discards the file holding only a header.
    RecordAfterTheCountdown(bench, *panel);
    ASSERT_TRUE(panel->IsRecording());
    ClickOnce(bench, *panel, NarrationBay::kControl_Record);
    EXPECT_NE(Status(*panel).find("Nothing was recorded"), std::string::npos) << Status(*panel);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    // Sound is ready this time, so the empty folder below shows that the countdown itself keeps
    // nothing.
    mic.microphone->pending = Tone(0.5);
    ClickOnce(bench, *panel, NarrationBay::kControl_Record);
    ASSERT_TRUE(panel->IsCountingDown());
    // The second before this click takes the count from 3 to 2, so the click still falls within
    // the countdown and calls it off.
    ClickOnce(bench, *panel, NarrationBay::kControl_Record);
    EXPECT_FALSE(panel->IsCountingDown());
    EXPECT_FALSE(panel->IsRecording());
    EXPECT_NE(Status(*panel).find("called off"), std::string::npos) << Status(*panel);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    EXPECT_EQ(bench.Describe(), before);
}

TEST(NarrationPanel, TheRecordingAndReviewStepsLightTheirControlAndEndWhenUsed) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const TestMain::TempFolder folder{"narration"};
    MicrophoneInstalled mic;
    NarrationView* panel = OpenPanel(bench, folder.Path());
    ASSERT_NE(panel, nullptr);
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kAudioNarrationViewID);
    ASSERT_NE(found, map.end());
    WSP::IWSPView& view = *found->second;
    namespace Steps = GE::Steps::AddNarration;
    // Catches what is sent to the guided edit's station from here on; the counts below are of the
    // step-done messages among them.
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
    const auto player = Dravo::GetSharedPlayer(Dravo::GetActiveSequence());
    ASSERT_TRUE(player);

    view.SetCoachMarksState(Steps::kStartRecording);
    EXPECT_TRUE(Control(*panel, NarrationBay::kControl_Record).IsPaintHighlight());
    RecordAfterTheCountdown(bench, *panel);
    bench.Settle();
    EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 0u) << "starting is not yet the step";
    // The half second of sound is read during the second that ClickOnce waits, so Stop has frames
    // to place. With none, the step would not be reported as done.
    mic.microphone->pending = Tone(0.5);
    ClickOnce(bench, *panel, NarrationBay::kControl_Record);
    bench.Settle();
    EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1u) << Status(*panel);
    // Moves the guided edit on by hand, as only a catcher listens here; the highlight has to go
    // with the step.
    view.ProcessCoachMarksState(Steps::kStartRecording, GE::kGEWorkflowMoveNext);
    EXPECT_FALSE(Control(*panel, NarrationBay::kControl_Record).IsPaintHighlight());

    // Drops the first step's message, so the count of 1 below belongs to the review alone.
    manager.Clear();
    // Moves the playhead well past the narration's start; Play must jump back for the position
    // check below to hold.
    player->SetPosition(TickTime::FromSeconds(5));
    view.SetCoachMarksState(Steps::kReviewRecording);
    EXPECT_TRUE(Control(*panel, NarrationBay::kControl_Play).IsPaintHighlight());
    ClickOnce(bench, *panel, NarrationBay::kControl_Play);
    bench.Settle();
    EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1u);
    EXPECT_NE(player->GetPlaySpeed(), 0);
    EXPECT_LT(player->GetCurrentPosition(), TickTime::FromSeconds(5)) << "the review starts at the narration";
    // Stopping returns early in Review, before the step is marked as used, so this click is a
    // plain stop.
    ClickOnce(bench, *panel, NarrationBay::kControl_Play);
    EXPECT_EQ(player->GetPlaySpeed(), 0) << "Play again stops";
    view.EndCoachMarksState();
}

}  // namespace
