// Thumbnails and stills of imported movies come from their files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "BE/IAction.h"
#include "BE/IBinItems.h"
#include "BE/IComponent.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/Testing/IndependentDecode.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "Frix/VideoFrameMemory.h"
#include "Tesk/Import.h"
#include "Tesk/Testing/RenderFrames.h"
#include "Tesk/Testing/StandIns.h"
#include "Tesk/Testing/Thumbnails.h"
#include "Tesk/ThumbnailGenerator.h"
#include "Varn/RenderFrame.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace {

using qelmediatypes::TickTime;

// The reference picture to compare with: frame number index of the file, scaled to width by height
// and decoded by the test helper as packed BGRA, four bytes a pixel.
std::vector<std::uint8_t> DecodeIndependently(const std::string& path, int index, int width, int height) {
    return Dravo::Testing::DecodePicture(path, index, width, height, AV_PIX_FMT_BGRA);
}

// Mean absolute difference per channel with rows top-down BGRA.
double Difference(const Frix::VideoFrameRef& f, const std::vector<std::uint8_t>& expected) {
    // The frame is read through two interfaces: one gives the base address, the other the bytes
    // per row, which need not equal width * 4.
    auto mem = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(f.get());
    const auto b = f->GetBounds();
    // A picture of another size scores 1e9, so it fails the upper bounds the tests set and the
    // loop below cannot read past the end of expected.
    if (expected.size() != std::size_t(b.width) * b.height * 4) return 1e9;
    double sum = 0;
    // The frame keeps its bottom row first and expected its top row first, so row y is read at
    // height - 1 - y. In a frame 90 high, y = 0 reads stored row 89.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width * 4; ++x)
            sum += std::abs(int(mem->GetBaseAddress()[std::size_t(b.height - 1 - y) * rows->GetRowBytes() + x]) -
                            int(expected[std::size_t(y) * b.width * 4 + x]));
    // The mean runs over all four channels, so a bound of 2.0 allows two levels out of 255 on
    // average, enough for small differences in scaling and colour conversion.
    return sum / (4.0 * b.width * b.height);
}

class MediaThumbnailTest : public ::testing::Test {
protected:
    // Both resets matter to the tests that count decoding: a picture or count left by an earlier
    // test would change decodedFrames.
    void SetUp() override {
        Tesk::Testing::ResetThumbnails();
        Dravo::Media::ResetFileFrames();
    }
    // Gives an empty reference when the import yields no clip, so each caller asserts on the
    // result before using it.
    BE::Ref<BE::IMasterClip> Import(const std::string& path) {
        std::vector<BE::Ref<BE::IMasterClip>> clips;
        EXPECT_TRUE(Tesk::ImportMediaAndProvideMasterClip(nullptr, {qelcore::utility::UTF8to16(path)}, clips));
        return clips.empty() ? BE::Ref<BE::IMasterClip>() : clips[0];
    }
    Frix::VideoFrameRef Thumbnail(const BE::Ref<BE::IMasterClip>& clip, double seconds) {
        return Thumbnail(qelcore::classref::InterfaceRef<>(clip.get()), seconds);
    }
    // Expects the frame to be ready within the call itself. The token is required by the call but
    // not used, since no test here waits for a later answer. This form also takes an item on a
    // track; the one above forwards master clips to it.
    Frix::VideoFrameRef Thumbnail(const qelcore::classref::InterfaceRef<>& source, double seconds) {
        Frix::VideoFrameRef frame;
        std::int64_t token = 0;
        const TickTime t = TickTime::FromSeconds(seconds);
        EXPECT_EQ(Tesk::GetThumbnailGenerator()->RequestThumbnail(source, &t,
                                                                  qelcore::utility::ImmutableString("t"), nullptr,
                                                                  frame, token),
                  Tesk::kThumbnail_Ready);
        return frame;
    }
    Tesk::Testing::StandInScope scope;
};

// Compares thumbnails with the frames decoded for the same times, then checks that asking again
// costs no decoding.
TEST_F(MediaThumbnailTest, ThumbnailsAreTheFilesFramesAtTheirTimes) {
    const std::string path = Dravo::Testing::SampleFiles::Get().clip;
    const auto clip = Import(path);
    ASSERT_TRUE(clip);
    const auto early = Thumbnail(clip, 0.5);
    const auto late = Thumbnail(clip, 1.5);
    ASSERT_TRUE(early && late);
    ASSERT_EQ(early->GetBounds().width, 120);  // 4:3 at the thumbnail height
    // The index is the time times 30 frames a second: 0.5 s is frame 15 and 1.5 s is frame 45.
    const auto expectedEarly = DecodeIndependently(path, 15, 120, Tesk::Testing::kThumbnailHeight);
    const auto expectedLate = DecodeIndependently(path, 45, 120, Tesk::Testing::kThumbnailHeight);
    EXPECT_LT(Difference(early, expectedEarly), 2.0);
    EXPECT_LT(Difference(late, expectedLate), 2.0);
    // The two moments must look clearly different, or the checks above would also pass with a
    // frame from the wrong time.
    EXPECT_GT(Difference(early, expectedLate), 10.0);
    // A storyboard asking again decodes nothing more.
    const auto decoded = Dravo::Media::GetFileFrameStats().decodedFrames;
    Tesk::GetThumbnailGenerator()->Reset();
    EXPECT_LT(Difference(Thumbnail(clip, 0.5), expectedEarly), 2.0);
    // The count was taken before the generator's Reset, so an equal count shows that the picture
    // at 0.5 s came back without the file being decoded again.
    EXPECT_EQ(Dravo::Media::GetFileFrameStats().decodedFrames, decoded);
    // A still of the clip at another size is a frame of the file too.
    const auto still = Tesk::RenderStill(clip, TickTime::FromSeconds(1.5), 64, 48);
    EXPECT_LT(Difference(still, DecodeIndependently(path, 45, 64, 48)), 2.0);
}

TEST_F(MediaThumbnailTest, NonSquarePixelsWidenTheThumbnailAndAMissingFileGoesOffline) {
    const auto anamorphic = Import(Dravo::Testing::SampleFiles::Get().anamorphic);
    ASSERT_TRUE(anamorphic);
    // 352 x 240 with 10:11 pixels is 320 x 240 as shown.
    EXPECT_EQ(Thumbnail(anamorphic, 0.2)->GetBounds().width, 120);

    // Works on a copy, because the sample file itself is shared with other tests.
    const auto copy = Dravo::Testing::SampleFiles::Get().folder / "moved.mp4";
    std::filesystem::copy_file(Dravo::Testing::SampleFiles::Get().clip, copy,
                               std::filesystem::copy_options::overwrite_existing);
    const auto clip = Import(copy.string());
    ASSERT_TRUE(clip);
    // The file goes away after the import but before the first thumbnail, so it is the thumbnail
    // request that finds it missing and marks the media offline.
    std::filesystem::remove(copy);
    EXPECT_TRUE(Thumbnail(clip, 0.5));  // the test pattern stands in
    EXPECT_TRUE(clip->GetMedia(0)->IsOffline());
    // With the file back at the same path, a request for another time reads it and brings the
    // media online again.
    std::filesystem::copy_file(Dravo::Testing::SampleFiles::Get().clip, copy);
    EXPECT_TRUE(Thumbnail(clip, 1.0));
    EXPECT_FALSE(clip->GetMedia(0)->IsOffline());
    // A clip whose file was never read keeps its state.
    BE::MediaDescription never;
    never.path = u"/nowhere/clip.mp4";
    const auto made = BE::MasterClipFactory::CreateMasterClip(never);
    EXPECT_TRUE(Thumbnail(made, 0.5));
    // Unlike the removed copy, this path was never imported from. The request still gives a frame
    // but does not turn the media offline.
    EXPECT_FALSE(made->GetMedia(0)->IsOffline());
}

TEST_F(MediaThumbnailTest, AStillsThumbnailIsItsPicture) {
    const std::string path = Dravo::Testing::SampleFiles::Get().still;
    const auto clip = Import(path);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->GetContentType(), BE::ContentType::kStill);
    const auto thumbnail = Thumbnail(clip, 0);
    ASSERT_TRUE(thumbnail);
    ASSERT_EQ(thumbnail->GetBounds().width, 180);  // 2:1 at the thumbnail height
    // A still has one picture, so index 0 is used. The bound is 4.0 here, wider than the 2.0 used
    // for movie frames.
    EXPECT_LT(Difference(thumbnail, DecodeIndependently(path, 0, 180, Tesk::Testing::kThumbnailHeight)), 4.0);
}

// The pixel of a thumbnail, rows top-down.
std::uint32_t PixelAt(const Frix::VideoFrameRef& f, int x, int y) {
    auto mem = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(f.get());
    const auto b = f->GetBounds();
    std::uint32_t p = 0;
    std::memcpy(&p, mem->GetBaseAddress() + std::size_t(b.height - 1 - y) * rows->GetRowBytes() + x * 4, 4);
    // Drops the top byte, which is alpha on a little-endian machine, so black compares as 0
    // whatever its alpha.
    return p & 0xFFFFFFu;
}

TEST_F(MediaThumbnailTest, AClipOnATrackShowsTurnedAsItsMotionTurnsIt) {
    BE::Testing::ProjectBuilder b;
    BE::MediaDescription clip;
    // Fills the description from the real sample, so that the clip named c in the project text
    // below shows the file's frames.
    ASSERT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip), clip),
              Dravo::Media::kMedia_OK);
    b.SetMedia("c", clip);
    b.Add("V1: c[0,2)");
    const auto item = b.Item("c");
    const BE::Ref<BE::IComponentOwner> owner{item};
    // Each call turns the item further through its component chain; the turns add up, as the end
    // of the test relies on.
    const auto turn = [&] {
        EXPECT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{b.Sequence()},
                                                    owner->GetComponentChain()->CreateRotateAction(false), false));
    };
    // Asks for the item on the track and not its master clip, because the motion belongs to the
    // item.
    const auto straight = Thumbnail(qelcore::classref::InterfaceRef<>(item.get()), 0.5);
    ASSERT_TRUE(straight);
    ASSERT_EQ(straight->GetBounds().width, 120);
    turn();
    const auto turned = Thumbnail(qelcore::classref::InterfaceRef<>(item.get()), 0.5);
    ASSERT_TRUE(turned);
    // The 4:3 picture stands 68 x 90 in the middle of its 120 x 90 frame.
    EXPECT_EQ(turned->GetBounds().width, 120);
    // Turned, 120 x 90 becomes 90 x 120 and is scaled by 90 / 120 to 67.5 x 90. Centred in 120 it
    // spans about x = 26 to 94, so 10 and 109 fall in the empty sides and 60 in the picture.
    EXPECT_EQ(PixelAt(turned, 10, 45), 0u);
    EXPECT_EQ(PixelAt(turned, 109, 45), 0u);
    EXPECT_NE(PixelAt(turned, 60, 45), 0u);
    EXPECT_GT(Difference(turned, DecodeIndependently(Dravo::Testing::SampleFiles::Get().clip, 15, 120, 90)), 10.0);
    // Four quarter turns show it as it was.
    turn(), turn(), turn();
    // With the first turn these three make a full circle, so the picture must match the unturned
    // frame 15 again.
    EXPECT_LT(Difference(Thumbnail(qelcore::classref::InterfaceRef<>(item.get()), 0.5),
                         DecodeIndependently(Dravo::Testing::SampleFiles::Get().clip, 15, 120, 90)),
              2.0);
}

// The render-frame object: a request held for later decodes only when it
// is answered; one stopped first costs no decoding.
TEST_F(MediaThumbnailTest, RenderedFramesComeFromTheFileAndStoppedRequestsDecodeNothing) {
    const std::string path = Dravo::Testing::SampleFiles::Get().clip;
    const auto clip = Import(path);
    ASSERT_TRUE(clip);
    // The render object is given the clip inside the master clip, for video, and not the master
    // clip itself.
    const BE::Ref<> source = clip->GetClip(BE::kMediaType_Video, 0);
    auto render = qelcore::classref::CreateClassInstanceRef<Varn::IRenderFrame>(Varn::kRenderFrameClassID);
    ASSERT_TRUE(render && source);
    render->SetOutput({0, 0, 64, 48}, qelmediatypes::kPixelAspectRatio_Square);
    // Returns whatever frame the call filled in at once; a held request leaves nothing useful to
    // return, so its result is ignored below.
    const auto request = [&](double seconds) {
        qelcore::classref::InterfaceRef<Pell::IVideoFrame> frame;
        std::int32_t id = 0;
        render->RequestFrame(TickTime::FromSeconds(seconds), {}, qelcore::classref::InterfaceRef<>(source.get()), {},
                             false, 0, {}, frame, id, false);
        return frame;
    };
    Tesk::Testing::SetRenderFrameAnswer(Tesk::Testing::RenderFrameAnswer::kLater);
    request(1.0);
    render->Stop();
    // Stop has withdrawn the held request, so none is left to complete. The decode count is still
    // 0, which also shows that importing counted no decoded frame.
    EXPECT_EQ(Tesk::Testing::CompletePendingRenderFrames(), 0u);
    EXPECT_EQ(Dravo::Media::GetFileFrameStats().decodedFrames, 0);

    Tesk::Testing::SetRenderFrameAnswer(Tesk::Testing::RenderFrameAnswer::kNow);
    const auto frame = request(1.5);
    ASSERT_TRUE(frame);
    EXPECT_LT(Difference(frame, DecodeIndependently(path, 45, 64, 48)), 2.0);
    // The answer mode is set through free functions and not on the render object, so it is put
    // back here for the tests that follow.
    Tesk::Testing::ResetRenderFrames();
}

}  // namespace
