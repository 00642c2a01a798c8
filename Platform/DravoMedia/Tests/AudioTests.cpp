/*
 * Checks the audio reader against a sample clip holding a steady tone, and checks what it refuses
 * to open. The samples come back as interleaved floats, so the tests judge them by peak level and
 * by sign changes within one channel instead of by stored data. Reads are also compared with each
 * other and tried outside the clip's sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DravoMedia/AudioReader.h"
#include "DravoMedia/Testing/SampleFiles.h"

namespace {

using Dravo::Testing::SampleFiles;
using qelmediatypes::TickTime;

// Negative swings count as well, and an empty buffer gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Follows the first channel only: with 2 channels it compares samples 0 and 2, then 2 and 4.
// channels must be positive, or the loop would not advance.
int ZeroCrossings(const std::vector<float>& samples, int channels) {
    int n = 0;
    for (std::size_t i = channels; i < samples.size(); i += channels)
        if ((samples[i - channels] < 0) != (samples[i] < 0)) ++n;
    return n;
}

TEST(AudioReader, TheToneComesOutAtAnyRateAndChannelCount) {
    const struct { std::int32_t rate, channels; } cases[] = {{48000, 2}, {44100, 1}, {22050, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        auto reader = Dravo::Media::AudioReader::Open(SampleFiles::Get().clip, c.rate, c.channels);
        ASSERT_TRUE(reader);
        std::vector<float> one;
        // As many frames as the rate make one second, so the crossings counted below are per
        // second.
        reader->Read(TickTime::FromSeconds(0.5), c.rate, one);
        ASSERT_EQ(one.size(), static_cast<std::size_t>(c.rate * c.channels));
        // 440 Hz: 880 crossings a second.
        EXPECT_NEAR(ZeroCrossings(one, c.channels), 880, 8);
        // Both sides at half scale; one channel takes their sum at -3 dB.
        EXPECT_NEAR(Peak(one), c.channels == 1 ? 0.707f : 0.5f, 0.08f);
    }
}

TEST(AudioReader, ReadsInPiecesJoinAsOneReadAndSilencePastTheEnd) {
    auto whole = Dravo::Media::AudioReader::Open(SampleFiles::Get().clip, 48000, 2);
    auto pieces = Dravo::Media::AudioReader::Open(SampleFiles::Get().clip, 48000, 2);
    ASSERT_TRUE(whole && pieces);
    std::vector<float> all, part, joined;
    whole->Read(TickTime::FromSeconds(0.25), 48000, all);
    for (int i = 0; i < 4; ++i) {
        // Each piece starts a quarter second after the last, computed in whole ticks, and 4 pieces
        // of 12000 frames cover the 48000 of the single read.
        pieces->Read(TickTime(TickTime::FromSeconds(0.25).GetTicks() + i * (qelmediatypes::kTicksPerSecond / 4)), 12000,
                     part);
        joined.insert(joined.end(), part.begin(), part.end());
    }
    // This holds only if each read replaces what part held before.
    ASSERT_EQ(joined.size(), all.size());
    double worst = 0;
    for (std::size_t i = 0; i < all.size(); ++i) worst = std::max(worst, double(std::fabs(all[i] - joined[i])));
    EXPECT_LT(worst, 1e-4);
    std::vector<float> late;
    whole->Read(TickTime::FromSeconds(3.0), 4800, late);
    EXPECT_EQ(Peak(late), 0.0f);
    // 9600 frames from -0.1 s are 0.2 s, half of it before the start. Those 4800 stereo frames
    // must be silent, less a margin of 100 frames next to the tone, and the rest must sound.
    whole->Read(TickTime::FromSeconds(-0.1), 9600, late);
    EXPECT_EQ(Peak(std::vector<float>(late.begin(), late.begin() + 4800 * 2 - 200)), 0.0f);
    EXPECT_GT(Peak(late), 0.3f);
}

TEST(AudioReader, FilesWithoutSoundAndBadFormatsAreRefused) {
    EXPECT_FALSE(Dravo::Media::AudioReader::Open(SampleFiles::Get().portrait, 48000, 2));
    // The same clip opens at 48000 with 2 channels above, so here the rate of 100 is what gets
    // refused, and next the channel count of 0.
    EXPECT_FALSE(Dravo::Media::AudioReader::Open(SampleFiles::Get().clip, 100, 2));
    EXPECT_FALSE(Dravo::Media::AudioReader::Open(SampleFiles::Get().clip, 48000, 0));
    EXPECT_FALSE(Dravo::Media::AudioReader::Open(SampleFiles::Get().still, 48000, 2));
}

}  // namespace
