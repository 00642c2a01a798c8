// The mix of the exports: sound from the clips' files, at their levels
// with keyframes and fades, summed over tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/Media.h"
#include "Dravo/Testing/SampleFiles.h"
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

}  // namespace
