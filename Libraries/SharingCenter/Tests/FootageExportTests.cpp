// Exports of imported footage: the quick plug-in's MP4 carries the files'
// pictures and sound, the sound at the clips' levels.
#include <algorithm>
#include <cmath>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/MediaProbe.h"
#include "DravoMedia/Testing/IndependentDecode.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "ExportFixture.h"
#include "Varn/MatchNames.h"

namespace sc_test {
namespace {

using Dravo::Testing::SampleFiles;

// Peak signal-to-noise ratio of two RGB pictures of one size, in decibels.
double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 0.0;
    double squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i) squares += double(a[i] - b[i]) * double(a[i] - b[i]);
    const double mse = squares / double(a.size());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// The rectangle of an RGB picture, rows top-down.
std::vector<std::uint8_t> Crop(const std::vector<std::uint8_t>& rgb, int width, int x0, int y0, int w, int h) {
    std::vector<std::uint8_t> out;
    for (int y = y0; y < y0 + h; ++y)
        out.insert(out.end(), rgb.begin() + (std::ptrdiff_t(y) * width + x0) * 3,
                   rgb.begin() + (std::ptrdiff_t(y) * width + x0 + w) * 3);
    return out;
}

BE::MediaDescription Describe(const std::string& path) {
    BE::MediaDescription d;
    EXPECT_EQ(Dravo::Media::DescribeFile(UTF8to16(path), d), Dravo::Media::kMedia_OK) << path;
    return d;
}

// The clips of the first audio track in time order.
std::vector<BE::Ref<BE::ITrackItem>> AudioClips() {
    std::vector<BE::Ref<BE::ITrackItem>> clips;
    for (const auto& item : Dravo::GetActiveSequence()
                                ->GetTrackGroup(BE::kMediaType_Audio)
                                ->GetTracks()[0]
                                ->GetTrackItems(BE::kListClipsAndGaps, false))
        if (item->GetType() == BE::kTrackItemType_Clip) clips.push_back(item);
    return clips;
}

void SetLevel(const BE::Ref<BE::ITrackItem>& item, float level) {
    for (const auto& c : BE::Ref<BE::IComponentOwner> { item } -> GetComponentChain()->GetComponents())
        if (c->GetMatchName() == Varn::kMatchnameVolume)
            c->FindParam(u"Level")->SetValue(Pell::ParamValue<float>(level));
}

class FootageExport : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        Install({"Quick/Quick"});
        Load();
    }
};

// Both lossy generations (the sample's and the export's) keep the pictures
// above this.
constexpr double kMinPsnr = 35.0;

TEST_F(FootageExport, QuickVideoOfThreeClipsHasTheirFramesAndTheirSoundAtTheirLevels) {
    const auto& f = SampleFiles::Get();
    // The builder's clips start in their media where they start in the sequence.
    UseMovie("V1: N[0,1)^1 P[1,2)^2 T[2,3)\nA1: N[0,1)^1 P[1,2)^2",
             {{"P", Describe(f.clip)}, {"N", Describe(f.anamorphic)}, {"T", Describe(f.portrait)}});
    const auto sound = AudioClips();
    ASSERT_EQ(sound.size(), 2u);
    SetLevel(sound[0], 0.5f);
    ASSERT_TRUE(Save(kQuickID, "footage.mp4", Preset("Quick/Quick/MP4 640x360.xml")));
    RunRender();
    const std::string file = (out / "footage.mp4").string();
    ASSERT_TRUE(fs::exists(file));

    Dravo::Media::MediaInfo info;
    ASSERT_TRUE(Dravo::Media::ProbeFile(file, info));
    EXPECT_NEAR(info.duration.GetSeconds(), 3.0, 1.0 / 30);
    EXPECT_TRUE(info.hasAudio);

    // The 4:3 clips fill 480 x 360 in the middle of the 16:9 frame.
    const struct {
        double seconds;
        std::string source;
        int sourceFrame;
    } frames[] = {{0.5, f.anamorphic, 12}, {1.5, f.clip, 45}, {1.9, f.clip, 57}};
    for (const auto& c : frames) {
        SCOPED_TRACE(c.seconds);
        const auto exported =
            Dravo::Testing::DecodePicture(file, int(std::lround(c.seconds * 30)), 640, 360, AV_PIX_FMT_RGB24);
        const auto expected = Dravo::Testing::DecodePicture(c.source, c.sourceFrame, 480, 360, AV_PIX_FMT_RGB24);
        ASSERT_FALSE(exported.empty());
        const double psnr = Psnr(Crop(exported, 640, 80, 0, 480, 360), expected);
        EXPECT_GT(psnr, kMinPsnr);
        // Another frame of the pattern is far off.
        const auto other = Dravo::Testing::DecodePicture(c.source, c.sourceFrame + 5, 480, 360, AV_PIX_FMT_RGB24);
        EXPECT_LT(Psnr(Crop(exported, 640, 80, 0, 480, 360), other), psnr - 5);
    }

    // The tones at half scale: the first clip's at half its level, the
    // second's at its own; then nothing.
    int rate = 0;
    const auto samples = Dravo::Testing::DecodeFirstChannel(file, rate);
    ASSERT_EQ(rate, 48000);
    const auto peak = [&](double from, double to) {
        float p = 0;
        for (auto i = std::size_t(from * rate); i < std::min(samples.size(), std::size_t(to * rate)); ++i)
            p = std::max(p, std::fabs(samples[i]));
        return p;
    };
    EXPECT_NEAR(peak(0.1, 0.9), 0.25f, 0.03f);
    EXPECT_NEAR(peak(1.1, 1.9), 0.5f, 0.05f);
    EXPECT_LT(peak(2.1, 2.9), 0.01f);
}

}  // namespace
}  // namespace sc_test
