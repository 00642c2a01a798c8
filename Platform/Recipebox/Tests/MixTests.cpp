// The mix of the exports: sound from the clips' files, at their levels
// with keyframes and fades, crossfaded through their transitions, summed
// over tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SequenceSound.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "Recipebox/SyntheticMedia.h"
#include "TestMain/TempFolder.h"
#include "Tesk/Fades.h"
#include "Tesk/Testing/StandIns.h"
#include "qelcore/utility/UTF.h"

namespace {

using qelmediatypes::TickTime;

BE::MediaDescription SampleClip() {
    BE::MediaDescription d;
    EXPECT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip), d),
              Dravo::Media::kMedia_OK);
    return d;
}

float PeakAround(const std::vector<float>& samples, double seconds) {
    float peak = 0;
    // Ten milliseconds hold four periods of the tone.
    for (auto i = std::size_t((seconds - 0.005) * 48000); i < std::size_t((seconds + 0.005) * 48000); ++i)
        peak = std::max(peak, std::fabs(samples[i * 2]));
    return peak;
}

TEST(ExportMix, FadesShapeTheFilesSoundAndTracksAddUp) {
    Tesk::Testing::StandInScope scope;
    BE::Testing::ProjectBuilder b;
    b.SetMedia("s", SampleClip());
    b.Add("A1: s[0,2)");
    Dravo::SetProject(b.Project());
    Dravo::SetActiveSequence(b.Sequence());
    auto selection = b.Sequence()->GetCurrentSelection();
    selection->Add(b.Item("s"));
    ASSERT_TRUE(Tesk::ApplyFade(b.Sequence(), selection, true, true, false, false, {}));
    ASSERT_TRUE(Tesk::ApplyFade(b.Sequence(), selection, false, true, false, false, {}));

    Recipebox::SyntheticMediaEngine engine(b.Sequence());
    std::vector<float> mix;
    engine.RenderAudio(TickTime(), 96000, 48000, 2, mix);
    // The sample's tone is at half scale; the fades run over a second each.
    for (const double t : {0.05, 0.25, 0.5, 0.75, 1.0, 1.5, 1.95}) {
        SCOPED_TRACE(t);
        const double level = t < 1.0 ? t : 2.0 - t;
        EXPECT_NEAR(PeakAround(mix, t), 0.5 * level, 0.04);
    }
    // Read again in pieces, as a job reads it: the same sound.
    std::vector<float> piece;
    engine.RenderAudio(TickTime::FromSeconds(0.5), 4800, 48000, 2, piece);
    for (std::size_t i = 0; i < piece.size(); ++i) ASSERT_NEAR(piece[i], mix[24000 * 2 + i], 1e-4) << i;
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}

// How loud a tone of that frequency is in the left channel over 40 ms
// about the time (its amplitude; a Hann window keeps the other tone out).
double ToneAround(const std::vector<float>& samples, double seconds, double hertz) {
    const auto first = std::size_t((seconds - 0.02) * 48000), count = std::size_t(0.04 * 48000);
    std::complex<double> sum;
    double weights = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double weight = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(count));
        weights += weight;
        sum += weight * double(samples[(first + i) * 2]) *
               std::polar(1.0, -2.0 * std::numbers::pi * hertz * double(i) / 48000.0);
    }
    return 2.0 * std::abs(sum) / weights;
}

// The sample clip's 440 Hz tone, then a WAV's 660 Hz one, both at half
// scale, with a transition of one second centred on the edit at 1 s: the
// first fades out and the second in at constant power, each going on past
// the edit with its file's sound (the clip's second second, the WAV's
// first); without it the clip's sound ends at the edit.
TEST(ExportMix, AnAudioTransitionCrossfadesTheTwoClipsAtConstantPower) {
    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"crossfade"};
    const std::string wav = folder / "tone.wav";
    ASSERT_TRUE(Dravo::Media::WriteSampleSound(wav, 4.0, 660.0));
    BE::MediaDescription tone;
    ASSERT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(wav), tone), Dravo::Media::kMedia_OK);
    const auto mixOf = [&](const char* text) {
        BE::Testing::ProjectBuilder b;
        b.SetMedia("s", SampleClip());
        b.SetMedia("w", tone);
        b.Add(text);
        Dravo::Media::SequenceSound sound(b.Sequence());
        std::vector<float> mix;
        sound.Render(TickTime(), 2 * 48000, 48000, 2, mix);
        return mix;
    };
    const auto crossfaded = mixOf("A1: s[0,1) w[1,3) {s|w 1 0.5}");
    const auto cut = mixOf("A1: s[0,1) w[1,3)");
    const double quarter = std::cos(std::numbers::pi / 8), half = std::cos(std::numbers::pi / 4);
    const struct {
        double seconds;
        double first, second;  // each tone's share of half scale
        double firstCut, secondCut;
    } cases[] = {
        {0.25, 1, 0, 1, 0},
        {0.75, quarter, std::sqrt(1 - quarter * quarter), 1, 0},
        {1.0, half, half, 0, 1},  // both at once mid-transition (sampled just either side of the edit when cut)
        {1.25, std::sqrt(1 - quarter * quarter), quarter, 0, 1},
        {1.75, 0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(ToneAround(crossfaded, c.seconds, 440.0), 0.5 * c.first, 0.03);
        EXPECT_NEAR(ToneAround(crossfaded, c.seconds, 660.0), 0.5 * c.second, 0.03);
        if (c.seconds == 1.0) continue;
        EXPECT_NEAR(ToneAround(cut, c.seconds, 440.0), 0.5 * c.firstCut, 0.03);
        EXPECT_NEAR(ToneAround(cut, c.seconds, 660.0), 0.5 * c.secondCut, 0.03);
    }
}

int CrossingsOfLeft(const std::vector<float>& samples, std::size_t from, std::size_t frames) {
    int n = 0;
    for (std::size_t i = from + 1; i < from + frames; ++i) n += (samples[(i - 1) * 2] < 0) != (samples[i * 2] < 0);
    return n;
}

BE::Ref<BE::IClip> TimingOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto clip = qelcore::classref::QueryInterfaceRef<BE::IClipTrackItem>(item.get());
    return clip && clip->GetChildClip() ? clip->GetChildClip()->GetClip() : nullptr;
}

TEST(ExportMix, ClipSpeedRaisesThePitchAndAReversedClipPlaysBackwards) {
    // The builder's clips take their media from their own place in time.
    BE::Testing::ProjectBuilder b;
    b.SetMedia("s", SampleClip());
    b.SetMedia("r", SampleClip());
    b.Add("A1: s[0,1)");
    b.Add("A2: r[1,2)");
    ASSERT_TRUE(TimingOf(b.Item("s")) && TimingOf(b.Item("r")));
    TimingOf(b.Item("s"))->SetSpeed(2.0);  // the file's first two seconds in one
    TimingOf(b.Item("r"))->SetReversed(true);

    Dravo::Media::SequenceSound sound(b.Sequence());
    std::vector<float> mix;
    sound.Render(TickTime(), 2 * 48000, 48000, 2, mix);
    // 440 Hz: 440 crossings in half a second; twice as many at twice the speed.
    EXPECT_NEAR(CrossingsOfLeft(mix, 12000, 24000), 880, 10);
    // The reversed clip sounds the file's second second from its end back.
    auto reader = Dravo::Media::AudioReader::Open(Dravo::Testing::SampleFiles::Get().clip, 48000, 2);
    ASSERT_TRUE(reader);
    std::vector<float> forwards;
    reader->Read(TickTime::FromSeconds(1), 48000, forwards);
    double worst = 0;
    for (std::size_t i = 100; i < 47900; ++i)
        worst = std::max(worst, double(std::fabs(mix[(48000 + i) * 2] - forwards[(48000 - i) * 2])));
    EXPECT_LT(worst, 0.05);
    EXPECT_NEAR(CrossingsOfLeft(mix, 60000, 24000), 440, 10);
    // Rates and channel counts no device takes give nothing.
    sound.Render(TickTime(), 100, 1000, 2, mix);
    EXPECT_TRUE(mix.empty());
    sound.Render(TickTime(), 100, 48000, 0, mix);
    EXPECT_TRUE(mix.empty());
}

}  // namespace
