#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DravoMedia/FileFrames.h"
#include "DravoMedia/FrameCache.h"
#include "DravoMedia/SampleMedia.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "DravoMedia/VideoReader.h"
#include "Frix/VideoFrameMemory.h"

namespace {

using Dravo::Testing::SampleFiles;
using qelmediatypes::TickTime;

// Mean absolute difference per channel between a BGRA frame (bottom-up) and
// the pattern (RGB top-down) turned clockwise by rotation.
double DifferenceFromPattern(const Frix::VideoFrameRef& frame, std::int64_t index, std::int32_t pw, std::int32_t ph,
                             int rotation = 0) {
    std::vector<std::uint8_t> rgb;
    Dravo::Media::DrawSamplePattern(index, pw, ph, rgb);
    auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    const auto b = frame->GetBounds();
    double sum = 0;
    for (std::int32_t y = 0; y < b.height; ++y)
        for (std::int32_t x = 0; x < b.width; ++x) {
            std::int32_t sx = x, sy = y;
            if (rotation == 90) sx = y, sy = ph - 1 - x;
            const std::uint8_t* p =
                memory->GetBaseAddress() + static_cast<std::size_t>(b.height - 1 - y) * rows->GetRowBytes() + x * 4;
            const std::uint8_t* q = &rgb[(static_cast<std::size_t>(sy) * pw + sx) * 3];
            sum += std::abs(p[2] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[0] - q[2]);
        }
    return sum / (3.0 * b.width * b.height);
}

// The coding loss of the samples stays well below the difference between
// neighbouring frames of the pattern.
constexpr double kSameFrame = 4.0;

TEST(VideoReader, FramesAtTimesAreThePatternsFramesInAnyOrder) {
    auto reader = Dravo::Media::VideoReader::Open(SampleFiles::Get().clip);
    ASSERT_TRUE(reader);
    // Forward, across key frames, back again, and past the end.
    const struct {
        double seconds;
        std::int64_t frame;
    } cases[] = {{0.0, 0}, {0.5, 15},     {0.51, 15}, {1.0, 30}, {1.5, 45}, {1.99, 59},
                 {0.2, 6}, {1.0 / 30, 1}, {5.0, 59},  {0.5, 15}, {-1.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto frame = reader->FrameAt(TickTime::FromSeconds(c.seconds + 1e-6), 320, 240);
        ASSERT_TRUE(frame);
        EXPECT_LT(DifferenceFromPattern(frame, c.frame, 320, 240), kSameFrame);
        EXPECT_GT(DifferenceFromPattern(frame, c.frame + 3, 320, 240), kSameFrame);
    }
}

TEST(VideoReader, TurnedClipsAreShownUprightAndAnySizeIsScaled) {
    auto reader = Dravo::Media::VideoReader::Open(SampleFiles::Get().portrait);
    ASSERT_TRUE(reader);
    const auto frame = reader->FrameAt(TickTime::FromSeconds(0.5), 240, 320);
    ASSERT_TRUE(frame);
    EXPECT_LT(DifferenceFromPattern(frame, 15, 320, 240, 90), kSameFrame);
    const auto small = reader->FrameAt(TickTime::FromSeconds(0.5), 60, 80);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetBounds().width, 60);
    EXPECT_FALSE(reader->FrameAt(TickTime::FromSeconds(0.5), 0, 80));
    EXPECT_FALSE(reader->FrameAt(TickTime::FromSeconds(0.5), 100000, 100000));
}

// What an export reads: RGB rows written in place, the same picture as the frames.
TEST(VideoReader, RgbReadsMatchTheFramesTurnedOrNot) {
    for (const std::string& path : {SampleFiles::Get().clip, SampleFiles::Get().portrait}) {
        SCOPED_TRACE(path);
        auto reader = Dravo::Media::VideoReader::Open(path);
        ASSERT_TRUE(reader);
        const std::int32_t w = reader->GetInfo().width / 2, h = reader->GetInfo().height / 2;
        const auto frame = reader->FrameAt(TickTime::FromSeconds(0.7), w, h);
        // A row of padding on each side of the picture stays untouched.
        const std::ptrdiff_t stride = (w + 2) * 3;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(stride) * h, 7);
        ASSERT_TRUE(reader->ReadRGB(TickTime::FromSeconds(0.7), w, h, rgb.data() + 3, stride));
        auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
        auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
        double sum = 0;
        for (std::int32_t y = 0; y < h; ++y) {
            EXPECT_EQ(rgb[y * stride], 7);
            EXPECT_EQ(rgb[y * stride + (w + 1) * 3], 7);
            for (std::int32_t x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(rgb[y * stride + (x + 1) * 3 + c] -
                                    memory->GetBaseAddress()[static_cast<std::size_t>(h - 1 - y) * rows->GetRowBytes() +
                                                             x * 4 + 2 - c]);
        }
        // The two conversions round and dither a little differently.
        EXPECT_LT(sum / (3.0 * w * h), 2.5);
        EXPECT_FALSE(reader->ReadRGB(TickTime(), 0, h, rgb.data(), stride));
        EXPECT_FALSE(reader->ReadRGB(TickTime(), w, h, rgb.data(), w));
    }
}

TEST(VideoReader, ReadingOnDecodesEachFrameOnce) {
    auto reader = Dravo::Media::VideoReader::Open(SampleFiles::Get().clip);
    ASSERT_TRUE(reader);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(reader->FrameAt(TickTime::FromSeconds((i + 0.5) / 30.0), 32, 24));
    // One lookahead frame at most beyond the 60.
    EXPECT_LE(reader->GetDecodedCount(), 61);
}

// A clip with a key frame every 250 frames, as cameras and encoders leave
// them by default.
const std::string& LongGopClip() {
    static const std::string path = [] {
        const std::string out = (SampleFiles::Get().folder / "long-gop.mp4").string();
        Dravo::Media::SampleClipOptions options;
        options.frames = 300;
        options.keyInterval = 250;
        options.withAudio = false;
        if (!Dravo::Media::WriteSampleClip(out, options)) std::abort();
        return out;
    }();
    return path;
}

// Which pattern frame a picture is, among first ... last; -1 for none.
std::int64_t PatternFrameOf(const Frix::VideoFrameRef& frame, std::int64_t first, std::int64_t last) {
    for (std::int64_t i = first; i <= last; ++i)
        if (DifferenceFromPattern(frame, i, 320, 240) < kSameFrame) return i;
    return -1;
}

TEST(VideoReader, ThumbnailsTakeTheKeyFrameWithinTheirToleranceAndExactReadsStayExact) {
    auto reader = Dravo::Media::VideoReader::Open(LongGopClip());
    ASSERT_TRUE(reader);
    const auto at = [](double seconds) { return TickTime::FromSeconds(seconds + 1e-6); };
    // The key frame at 0 is within 6 s of 5 s: one picture decoded, not 151.
    auto frame = reader->FrameNear(at(5.0), TickTime::FromSeconds(6.0), 320, 240);
    ASSERT_TRUE(frame);
    EXPECT_EQ(PatternFrameOf(frame, 0, 0), 0);
    EXPECT_LE(reader->GetDecodedCount(), 8);
    // Within a second of 5 s when the key frame is too far.
    frame = reader->FrameNear(at(5.0), TickTime::FromSeconds(1.0), 320, 240);
    ASSERT_TRUE(frame);
    const std::int64_t shown = PatternFrameOf(frame, 120, 150);
    EXPECT_GE(shown, 120);
    // Exact reads after it are the exact frames, behind and ahead.
    for (const auto& [seconds, index] : {std::pair{5.0, 150}, std::pair{4.9, 147}, std::pair{5.5, 165}}) {
        SCOPED_TRACE(seconds);
        frame = reader->FrameAt(at(seconds), 320, 240);
        ASSERT_TRUE(frame);
        EXPECT_LT(DifferenceFromPattern(frame, index, 320, 240), kSameFrame);
    }
    // The file's cache keeps thumbnails apart from exact frames.
    Dravo::Media::ResetFileFrames();
    const auto near = Dravo::Media::FileFrameNear(LongGopClip(), at(5.0), TickTime::FromSeconds(6.0), 320, 240);
    const auto exact = Dravo::Media::FileFrameAt(LongGopClip(), at(5.0), 320, 240);
    ASSERT_TRUE(near && exact);
    EXPECT_EQ(PatternFrameOf(near, 0, 0), 0);
    EXPECT_LT(DifferenceFromPattern(exact, 150, 320, 240), kSameFrame);
    Dravo::Media::ResetFileFrames();
}

// The same with B-frames, some of which nothing refers to.
const std::string& LongGopClipWithBFrames() {
    static const std::string path = [] {
        const std::string out = (SampleFiles::Get().folder / "long-gop-b.mp4").string();
        Dravo::Media::SampleClipOptions options;
        options.frames = 300;
        options.keyInterval = 250;
        options.withAudio = false;
        options.preset = "medium";
        if (!Dravo::Media::WriteSampleClip(out, options)) std::abort();
        return out;
    }();
    return path;
}

// A reversed clip reads its frames last first: each stretch from a key
// frame is decoded once, not once a frame, with B-frames too; reading on
// forwards afterwards gives the exact frames again.
TEST(VideoReader, ReadingBackwardsDecodesEachStretchOnce) {
    for (const std::string& path : {LongGopClip(), LongGopClipWithBFrames()}) {
        SCOPED_TRACE(path);
        auto reader = Dravo::Media::VideoReader::Open(path);
        ASSERT_TRUE(reader);
        const auto at = [](std::int64_t frame) { return TickTime::FromSeconds((frame + 0.5) / 30.0); };
        for (std::int64_t i = 299; i >= 0; --i) {
            ASSERT_TRUE(reader->FrameAt(at(i), 32, 24)) << i;
            // Either side of the key frame, and a few between, at full size.
            if (i % 40 == 0 || i == 299 || i == 250 || i == 249) {
                EXPECT_LT(DifferenceFromPattern(reader->FrameAt(at(i), 320, 240), i, 320, 240), kSameFrame) << i;
            }
        }
        // 300 frames, and the few each stretch's decode passes on its way.
        EXPECT_LE(reader->GetDecodedCount(), 600);
        for (const std::int64_t i : {10, 11, 12, 40}) {
            const auto frame = reader->FrameAt(at(i), 320, 240);
            ASSERT_TRUE(frame) << i;
            EXPECT_LT(DifferenceFromPattern(frame, i, 320, 240), kSameFrame) << i;
        }
    }
}

// The export reads planes through the reader a thumbnail just left on a key
// frame or past frames it skipped: its frames stay exact.
TEST(FileFrames, ExportPlanesAfterAThumbnailAreTheExactFrames) {
    constexpr int kW = 320, kH = 240;
    std::string clip;
    const auto planesAt = [&](double seconds, std::vector<std::uint8_t>& out) {
        out.assign(kW * kH * 3 / 2, 0);
        std::uint8_t* const planes[3] = {out.data(), out.data() + kW * kH, out.data() + kW * kH * 5 / 4};
        const int strides[3] = {kW, kW / 2, kW / 2};
        return Dravo::Media::ReadFileFrameYUV420(clip, TickTime::FromSeconds(seconds + 1e-6), kW, kH, planes, strides);
    };
    for (const auto& [path, seconds] : {std::pair{LongGopClip(), 5.0}, std::pair{LongGopClip(), 4.9},
                                        std::pair{LongGopClip(), 5.5}, std::pair{LongGopClipWithBFrames(), 5.0},
                                        std::pair{LongGopClipWithBFrames(), 4.9},
                                        std::pair{LongGopClipWithBFrames(), 5.5}}) {
        SCOPED_TRACE(path + " at " + std::to_string(seconds));
        clip = path;
        Dravo::Media::ResetFileFrames();
        std::vector<std::uint8_t> exact, afterThumbnail;
        ASSERT_TRUE(planesAt(seconds, exact));
        Dravo::Media::ResetFileFrames();
        // A thumbnail's tolerance that reaches back to the key frame, and one that does not.
        for (const double tolerance : {6.0, 1.0}) {
            ASSERT_TRUE(Dravo::Media::FileFrameNear(clip, TickTime::FromSeconds(5.0 + 1e-6),
                                                    TickTime::FromSeconds(tolerance), kW, kH));
            ASSERT_TRUE(planesAt(seconds, afterThumbnail));
            EXPECT_TRUE(afterThumbnail == exact) << "tolerance " << tolerance;
        }
    }
    Dravo::Media::ResetFileFrames();
}

TEST(FileFrames, TheCacheAnswersRepeatsAndStaysWithinItsBytes) {
    Dravo::Media::ResetFileFrames();
    const std::string clip = SampleFiles::Get().clip;
    ASSERT_TRUE(Dravo::Media::FileFrameAt(clip, TickTime::FromSeconds(1.51), 160, 120));
    const auto first = Dravo::Media::GetFileFrameStats();
    ASSERT_TRUE(Dravo::Media::FileFrameAt(clip, TickTime::FromSeconds(1.52), 160, 120));
    const auto again = Dravo::Media::GetFileFrameStats();
    EXPECT_EQ(again.decodedFrames, first.decodedFrames);
    EXPECT_EQ(again.cacheHits, first.cacheHits + 1);

    const std::size_t frameBytes = 160 * 120 * 4;
    Dravo::Media::SetFrameCacheLimit(3 * frameBytes);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(Dravo::Media::FileFrameAt(clip, TickTime::FromSeconds(i / 10.0), 160, 120));
    EXPECT_LE(Dravo::Media::GetFileFrameStats().cacheBytes, 3 * frameBytes);
    EXPECT_LE(Dravo::Media::GetFileFrameStats().openReaders, Dravo::Media::kMaxOpenReaders);
    Dravo::Media::SetFrameCacheLimit(Dravo::Media::kDefaultFrameCacheBytes);
    EXPECT_FALSE(Dravo::Media::FileFrameAt(SampleFiles::Get().still, TickTime(), 160, 120));
    EXPECT_FALSE(Dravo::Media::FileFrameAt((SampleFiles::Get().folder / "none.mp4").string(), TickTime(), 16, 16));
    Dravo::Media::ResetFileFrames();
}

// A file's first picture opens it once: its reader's opening is its probe,
// and what that probe remembers is what probing the file says, for files
// without pictures and damaged ones too.
TEST(FileFrames, ANewFilesFirstPictureOpensItOnceAndRemembersItsProbe) {
    const auto& f = SampleFiles::Get();
    std::string garbled;
    {
        std::ifstream in(f.clip, std::ios::binary);
        garbled.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The media data's bytes zeroed: the file reads, its pictures do not decode.
    const auto mdat = garbled.find("mdat");
    ASSERT_TRUE(mdat != std::string::npos && mdat >= 4);
    const std::size_t boxSize = (std::size_t(std::uint8_t(garbled[mdat - 4])) << 24) |
                                (std::size_t(std::uint8_t(garbled[mdat - 3])) << 16) |
                                (std::size_t(std::uint8_t(garbled[mdat - 2])) << 8) | std::uint8_t(garbled[mdat - 1]);
    ASSERT_LE(mdat - 4 + boxSize, garbled.size());
    std::fill(garbled.begin() + static_cast<std::ptrdiff_t>(mdat + 4),
              garbled.begin() + static_cast<std::ptrdiff_t>(mdat - 4 + boxSize), '\0');
    const std::string garbledPath = (f.folder / "garbled.mp4").string();
    std::ofstream(garbledPath, std::ios::binary) << garbled;
    const std::string sound = (f.folder / "tone.wav").string();
    ASSERT_TRUE(Dravo::Media::WriteSampleSound(sound, 1.0));
    const struct {
        const char* name;
        std::string path;
        bool picture;
        std::int64_t openings;  // of the file, for the picture and the questions after it
    } cases[] = {
        {"a movie", f.clip, true, 1},
        {"sound only", sound, false, 1},
        {"pictures that do not decode", garbledPath, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dravo::Media::ResetFileFrames();
        const std::int64_t before = Dravo::Media::GetFileFrameStats().filesOpened;
        EXPECT_EQ(Dravo::Media::FileFrameNear(c.path, TickTime::FromSeconds(0.5), Dravo::Media::kThumbnailTolerance,
                                              160, 90) != nullptr,
                  c.picture);
        Dravo::Media::MediaInfo remembered;
        const bool ok = Dravo::Media::FileInfo(c.path, remembered);
        EXPECT_EQ(Dravo::Media::WasReadAsMedia(c.path), ok);
        EXPECT_EQ(Dravo::Media::GetFileFrameStats().filesOpened - before, c.openings);
        Dravo::Media::MediaInfo probed;
        EXPECT_EQ(ok, Dravo::Media::ProbeFile(c.path, probed));
        EXPECT_EQ(remembered.hasVideo, probed.hasVideo);
        EXPECT_EQ(remembered.hasAudio, probed.hasAudio);
        EXPECT_EQ(remembered.width, probed.width);
        EXPECT_EQ(remembered.duration, probed.duration);
        EXPECT_EQ(remembered.frameRateNumerator, probed.frameRateNumerator);
        EXPECT_EQ(remembered.audioSampleRate, probed.audioSampleRate);
    }
    Dravo::Media::ResetFileFrames();
}

TEST(FrameCache, DropsTheLeastRecentlyUsedFirst) {
    Dravo::Media::FrameCache cache(2 * 8 * 8 * 4);
    const auto frame = [] {
        Frix::VideoFrameRef f;
        Frix::CreateVideoFrame(f, qelmediatypes::kPixelFormat_BGRA_4444_8u, 8, 8,
                               qelmediatypes::kPixelAspectRatio_Square, false, false);
        return f;
    };
    cache.Insert({"a", 1, 8, 8}, frame());
    cache.Insert({"a", 2, 8, 8}, frame());
    EXPECT_TRUE(cache.Find({"a", 1, 8, 8}));
    cache.Insert({"a", 3, 8, 8}, frame());
    EXPECT_TRUE(cache.Find({"a", 1, 8, 8}));
    EXPECT_FALSE(cache.Find({"a", 2, 8, 8}));
    EXPECT_EQ(cache.GetCount(), 2u);
    cache.Insert({"big", 0, 64, 64}, Frix::VideoFrameRef());
    EXPECT_EQ(cache.GetCount(), 2u);
}

}  // namespace
