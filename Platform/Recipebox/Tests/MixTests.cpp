// The mix of the exports: sound from the clips' files, at their levels
// with keyframes and fades, summed over tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SequenceSound.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "Recipebox/SyntheticMedia.h"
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
