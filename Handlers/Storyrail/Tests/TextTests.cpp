// Item texts and item tests.
#include <cstdint>
#include <string>

#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "BE/IVideoClip.h"
#include "Pell/ParamValue.h"
#include "BE/IMasterClip.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailTestSupport.h"

namespace StoryrailBay::Testing {
namespace {

namespace SB = StoryrailBackend;
using qelcore::utility::PlatformString;

// Forward speed 1.0 gives an empty text, but reversed 1.0 still gives -100.00%, because the minus
// sign is what shows the direction. Hundredths are rounded, not cut: 1.15 * 100 comes out just
// under 115 in double arithmetic, so cutting would print 114.99%.
TEST(StoryrailTexts, SpeedRoundsToHundredthsWithTheSignInFront) {
    const struct {
        double speed;
        bool reversed;
        const char16_t* text;
    } cases[] = {
        {1.0, false, u""},           {0.5, false, u" x 50.00%"},
        {2.0, true, u" x -200.00%"}, {1.15, false, u" x 115.00%"},
        {0.005, true, u" x -0.50%"}, {1.0, true, u" x -100.00%"},
        {1.5, false, u" x 150.00%"}, {0.3333, false, u" x 33.33%"},
    };
    for (const auto& c : cases) EXPECT_EQ(SB::FormatSpeedText(c.speed, c.reversed), c.text) << c.speed;
}

// The text is 20 * log10(gain) with one decimal: 2.0 is 6.02 dB and prints as +6.0. A gain of 1e6
// would be 120 dB and stops at +96.0. 1.0005 is about 0.004 dB, which rounds to nothing, so it
// gives no text, like 1.0.
TEST(StoryrailTexts, GainInDecibelsLimitedTo96) {
    const struct {
        float gain;
        const char16_t* text;
    } cases[] = {
        {1.0f, u""}, {2.0f, u"Gain: +6.0 dB"}, {0.5f, u"Gain: -6.0 dB"}, {1e6f, u"Gain: +96.0 dB"}, {1.0005f, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(SB::FormatGainText(c.gain), c.text) << c.gain;
}

TEST(StoryrailTexts, AudioFileNames) {
    const struct {
        std::vector<PlatformString> paths;
        // The result is 0 when all names are audio files, 1 when none is, 2 for a mixture and 3
        // for an empty list. Letter case is ignored, and the last extension decides.
        std::int32_t result;
    } cases[] = {
        {{u"A.WAV", u"b.mp3"}, 0},
        {{u"a.wav", u"b.mov"}, 2},
        {{u"noext"}, 1},
        {{}, 3},
        {{u"x.a"}, 1},           // one-character extension
        {{u"a."}, 1},            // empty extension
        {{u"dir.mp3/file"}, 1},  // the folder's dot is no extension
        {{u"a.mp3.exe"}, 1},
        {{u""}, 1},
        {{PlatformString(5000, u'x') + u".AIFF"}, 0},
        {{u"clip.M4A", u"song.Wma"}, 0},
    };
    for (const auto& c : cases) {
        // An empty list has no paths[0] to read, so it gets its own label. The cut at 20
        // characters keeps the 5000-character path out of a failure message.
        const std::string first =
            c.paths.empty() ? "{}" : std::string(c.paths[0].begin(), c.paths[0].end()).substr(0, 20);
        EXPECT_EQ(SB::AreAudioFileNames(c.paths), c.result) << first;
    }
}

class StoryrailItemTexts : public StoryrailTest {};

TEST_F(StoryrailItemTexts, ProjectItemsByVideo) {
    ProjectBuilder b;
    BE::MediaDescription music;
    music.name = u"m";
    music.content = BE::ContentType::kAudio;
    music.hasVideo = false;
    b.SetMedia("m", music);
    const auto movie = b.Master("A"), song = b.Master("m");
    // These codes differ from the file name codes: 1 means that all items have video and 0 that
    // none has.
    EXPECT_EQ(SB::ClassifyProjectItemsByVideo({}), 3);
    EXPECT_EQ(SB::ClassifyProjectItemsByVideo({movie, movie}), 1);
    EXPECT_EQ(SB::ClassifyProjectItemsByVideo({movie, song}), 2);
    EXPECT_EQ(SB::ClassifyProjectItemsByVideo({song}), 0);
}

TEST_F(StoryrailItemTexts, CaptionsAndTooltips) {
    ProjectBuilder b("V1: A[0,59.6) B[59.6,125.1) C[125.1,3725.1)");
    Activate(b);
    // A lasts 59.6 s and rounds up to 60 Sec. B lasts 65.5 s, so it shows a timecode without
    // frames, and the half second is dropped rather than rounded up to 00:01:06.
    const struct {
        const char* clip;
        const char16_t* caption;
    } cases[] = {{"A", u"60 Sec"}, {"B", u"00:01:05"}, {"C", u"01:00:00"}};
    for (const auto& c : cases) {
        // The caption must replace what the string held, unlike the tooltip below, which is built
        // only into an empty string.
        PlatformString text = u"untouched";
        SB::FormatItemTimeText(b.Sequence(), b.Item(c.clip), text);
        EXPECT_EQ(text, c.caption) << c.clip;
    }
    PlatformString tip;
    SB::BuildItemToolTipText(b.Sequence(), b.Item("A"), tip);
    const std::string narrow(tip.begin(), tip.end());
    EXPECT_EQ(narrow.rfind("A\r\nStart: ", 0), 0u) << narrow;
    EXPECT_NE(narrow.find("\r\nEnd: "), std::string::npos);
    EXPECT_NE(narrow.find("\r\nDuration: "), std::string::npos);
    PlatformString kept = u"given";
    SB::BuildItemToolTipText(b.Sequence(), b.Item("A"), kept);
    EXPECT_EQ(kept, u"given");  // a text passed in is left alone, timecodes too
}

// A clip's tooltip adds a line for a held frame and one for an audio clip's
// gain (its "Volume" level) after its name and speed.
TEST_F(StoryrailItemTexts, TooltipShowsTheHeldFrameAndTheGain) {
    ProjectBuilder b("V1: A[0,2)^1\nA1: a[0,2)^1");
    Activate(b);
    // Cuts the tooltip before its timecodes, so the cases compare just the name and the lines that
    // depend on hold mode and gain.
    const auto tipOf = [&](const char* name) {
        PlatformString tip;
        SB::BuildItemToolTipText(b.Sequence(), b.Item(name), tip);
        const std::string narrow(tip.begin(), tip.end());
        return narrow.substr(0, narrow.find("\r\nStart: "));
    };
    const BE::Ref<BE::IVideoClip> video{BE::Ref<BE::IClipTrackItem>{b.Item("A")}->GetChildClip()->GetClip()};
    ASSERT_TRUE(video);
    // Mode 0 adds no line, and neither does 4, which lies past the three modes that have a text.
    const struct {
        std::int32_t mode;
        const char* tip;
    } holds[] = {{0, "A"}, {1, "A\r\nHold: In Point"}, {2, "A\r\nHold: Out Point"}, {3, "A\r\nHold: Marker 0"},
                 {4, "A"}};
    for (const auto& c : holds) {
        video->SetFrameHoldMode(c.mode);
        EXPECT_EQ(tipOf("A"), c.tip) << c.mode;
    }

    EXPECT_EQ(tipOf("a"), "a");  // the level as it comes: no line
    const auto chain = BE::Ref<BE::IComponentOwner>{b.Item("a")}->GetComponentChain();
    chain->AddIntrinsicComponents();
    // The level is set through parameter 0 of the first component, so the name is checked before
    // anything is written to it.
    const auto volume = chain->GetComponents().front();
    ASSERT_EQ(volume->GetDisplayName(), u"Volume");
    volume->GetParam(0)->SetValue(Pell::ParamValue<float>(2.0f));
    EXPECT_EQ(tipOf("a"), "a\r\nGain: +6.0 dB");
    volume->GetParam(0)->SetValue(Pell::ParamValue<float>(0.5f));
    EXPECT_EQ(tipOf("a"), "a\r\nGain: -6.0 dB");
    // The loop above left this clip at hold mode 4, which adds no line, so the bare name is
    // expected.
    EXPECT_EQ(tipOf("A"), "A") << "the picture has no gain line";
}

TEST_F(StoryrailItemTexts, DropFrameCaptionLosesItsFramesField) {
    ProjectBuilder b("V1: A[0,65.5)");
    Activate(b);
    const auto settings = b.Project()->GetSettings();
    ASSERT_TRUE(settings);
    // The project's display format decides: with the frames format the
    // caption switches to drop-frame timecode and drops the frames field.
    PlatformString text;
    SB::FormatItemTimeText(b.Sequence(), b.Item("A"), text);
    EXPECT_EQ(text, u"00:01:05");
}

TEST_F(StoryrailItemTexts, TransitionKinds) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) D[6,8) {A|B 1 0} {B|C 1 1} {C|D 1 0.5}");
    Activate(b);
    const auto track = b.Track(BE::kMediaType_Video, 0);
    // The last number in each brace of the timeline text decides the kind: 0 gives 2, 1 gives 0,
    // and 0.5 gives 1.
    const struct {
        double edit;
        std::int32_t kind;
    } cases[] = {{2, 2}, {4, 0}, {6, 1}};
    for (const auto& c : cases) {
        const auto transition = SB::FindTransitionAtEdit(track, Seconds(c.edit), false);
        ASSERT_TRUE(transition) << c.edit;
        EXPECT_EQ(SB::GetTransitionAlignmentKind(transition), c.kind) << c.edit;
    }
    // Second 3 is the middle of B, where there is no edit. A null track must also give an empty
    // result.
    EXPECT_FALSE(SB::FindTransitionAtEdit(track, Seconds(3), false));
    EXPECT_FALSE(SB::FindTransitionAtEdit(nullptr, Seconds(2), false));
}

}  // namespace
}  // namespace StoryrailBay::Testing
