// The finished files decode with their formats' libraries.
#include <cairo.h>
#include <gif_lib.h>
#include <sndfile.h>

#include <cstdio>

#include <jpeglib.h>  // after <cstdio>

extern "C" {
#include <libavformat/avformat.h>
}

#include "DravoMedia/Testing/IndependentDecode.h"
#include "ExportFixture.h"
#include "Recipebox/SyntheticMedia.h"

namespace sc_test {
namespace {

// Shared ground for tests that export a movie and open the result with an outside decoder. Set-up
// installs four preset folders, loads the plug-ins and paints a picture of known colour; a test
// describes a movie, saves and renders it, then reads the file from the out folder. Tests that
// compare exact source colours attach the picture to a clip through a MediaDescription.
class OutputFile : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        Install({"Image/Frame", "Image/GIF", "Audio/Track", "Quick/Quick"});
        Load();
        // The clip's media: a 64 × 36 picture of one colour.
        picture = (root / "media" / "red.png").string();
        fs::create_directories(root / "media");
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 36);
        cairo_t* cr = cairo_create(surface);
        // Cairo takes channels from 0 to 1, so dividing by 255 makes the stored bytes 200, 40 and
        // 60, the values that later tests look for.
        cairo_set_source_rgb(cr, 200 / 255.0, 40 / 255.0, 60 / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(surface, picture.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(surface);
    }

    // Expects exactly one confirmation in total, so it suits a single export per test. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    void Render(const char* id, const char* preset, const std::string& name) {
        ASSERT_TRUE(Save(id, name, Preset(preset)));
        RunRender();
        ASSERT_EQ(host->GetCommonCaps().GetConfirmations().size(), 1u) << name;
        ASSERT_TRUE(fs::exists(out / name));
    }

    std::string picture;
};

TEST_F(OutputFile, StillFramesHaveThePresetSizeAndTheClipsPixels) {
    BE::MediaDescription media;
    media.name = u"Red";
    media.path = UTF8to16(picture);
    // The map key ties the picture to the clip called Red. B has no entry, and the pixel check
    // below shows that the still comes from Red.
    UseMovie("V1: Red[0,2) B[2,4)", {{"Red", media}});
    Render(kFrameID, "Image/Frame/PNG 1280x720.xml", "frame.png");
    cairo_surface_t* png = cairo_image_surface_create_from_png((out / "frame.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(png), 720);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png));
    // Pixel 100 lies in the top row. The 64 × 36 picture has the same shape as 1280 × 720, so it
    // fills the frame without borders. The mask drops the top byte, and 200, 40, 60 is C8, 28, 3C;
    // PNG is lossless, so the match is exact.
    EXPECT_EQ(pixels[100] & 0xFFFFFF, 0xC8283Cu);
    cairo_surface_destroy(png);
}

TEST_F(OutputFile, JpegFramesMatchWithinTolerance) {
    UseMovie("V1: B[0,2)");
    Render(kFrameID, "Image/Frame/JPEG High 640x360.xml", "frame.jpg");
    std::FILE* file = std::fopen((out / "frame.jpg").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    // The error manager must be in place before the decompressor is created, since libjpeg reports
    // failures through it even then.
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header sets a default output colour space, so the choice of RGB must come after
    // it and before decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    EXPECT_EQ(info.output_width, 640u);
    EXPECT_EQ(info.output_height, 360u);
    std::vector<unsigned char> row(640 * 3);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    const Recipebox::RGB expected = Recipebox::FlatColourForName(u"B");
    // Three bytes per pixel put pixel 100 at 300 to 302.
    EXPECT_NEAR(row[300], expected.r, 4);
    EXPECT_NEAR(row[301], expected.g, 4);
    EXPECT_NEAR(row[302], expected.b, 4);
    // Only one of the 360 rows was read, and a normal finish would raise an error over the rest,
    // so decoding is aborted.
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
}

TEST_F(OutputFile, GifsHaveAFramePerTenthOfASecondAndLoop) {
    UseMovie("V1: B[0,1.5)");
    Render(kGifID, "Image/GIF/Animated GIF Small Low.xml", "anim.gif");
    int error = 0;
    GifFileType* gif = DGifOpenFileName((out / "anim.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    // Slurping fills SavedImages and ImageCount, which all the frame and extension checks below
    // depend on.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 320);
    EXPECT_EQ(gif->SHeight, 180);
    EXPECT_EQ(gif->ImageCount, 15);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &control), GIF_OK);
    // GIF delays are in hundredths of a second: 10 is a tenth, so 1.5 seconds give the 15 frames
    // above.
    EXPECT_EQ(control.DelayTime, 10);
    bool loops = false;
    for (int i = 0; i < gif->SavedImages[0].ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = gif->SavedImages[0].ExtensionBlocks[i];
        // The length is tested first because the block's bytes carry no terminator and 11 of them
        // are read. This application block is the customary mark of a looping GIF.
        loops |= block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                 std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0";
    }
    EXPECT_TRUE(loops);
    DGifCloseFile(gif, &error);
}

TEST_F(OutputFile, AudioHasTheMoviesDuration) {
    struct Case {
        const char* preset;
        const char* name;
        sf_count_t slack;  // MP3 encoder padding
    };
    for (const Case c : {Case{"Audio/Track/WAV.xml", "track.wav", 0}, Case{"Audio/Track/MP3 192 kbps.xml", "track.mp3", 4000}}) {
        host->GetCommonCaps();
        UseMovie("A1: a[0,1) a[1.5,2)");
        // Confirmations from the first pass are still counted in the second, so each pass checks
        // for one more than before.
        const std::size_t before = host->GetCommonCaps().GetConfirmations().size();
        ASSERT_TRUE(Save(kTrackID, c.name, Preset(c.preset)));
        RunRender();
        ASSERT_EQ(host->GetCommonCaps().GetConfirmations().size(), before + 1);
        SF_INFO info{};
        SNDFILE* file = sf_open((out / c.name).c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << c.name;
        EXPECT_EQ(info.samplerate, 48000);
        EXPECT_EQ(info.channels, 2);
        // Two seconds at 48000 Hz are 96000 frames, with the silent half second included. A slack
        // of 0 demands the exact count.
        EXPECT_NEAR(static_cast<double>(info.frames), 96000.0, static_cast<double>(c.slack)) << c.name;
        if (c.slack == 0) {
            // The tone in the clips, silence in the gap.
            std::vector<float> samples(static_cast<std::size_t>(info.frames) * 2);
            sf_readf_float(file, samples.data(), info.frames);
            float loud = 0, gap = 0;
            // Samples are interleaved in stereo, so i * 2 reads the first channel. The first clip
            // covers frames 0 to 48000.
            for (sf_count_t i = 0; i < 48000; ++i) loud = std::max(loud, std::abs(samples[i * 2]));
            // The gap runs from frame 48000 to 72000; the scan stays 2000 frames inside both ends.
            for (sf_count_t i = 50000; i < 70000; ++i) gap = std::max(gap, std::abs(samples[i * 2]));
            EXPECT_NEAR(loud, 0.25f, 0.01f);
            EXPECT_EQ(gap, 0.0f);
        }
        sf_close(file);
    }
}

TEST_F(OutputFile, SoundOutWithAPresetOutsideAudioSavesASilentMovie) {
    UseMovie("V1: A[0,1)");
    const std::string preset = WriteFile(root / "elsewhere" / "Track.xml",
                                         "<Preset version=\"1\"><Name>Silent</Name><Format>WAV</Format></Preset>");
    ASSERT_TRUE(Save(kTrackID, "silent.wav", preset));
    RunRender();
    ASSERT_EQ(host->GetCommonCaps().GetConfirmations().size(), 1u);
    SF_INFO info{};
    SNDFILE* file = sf_open((out / "silent.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * info.channels);
    sf_readf_float(file, samples.data(), info.frames);
    // One second of movie must still give 48000 frames; without this check an empty file would
    // pass the silence test, as all_of is true for an empty range.
    EXPECT_EQ(info.frames, 48000);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }));
    sf_close(file);
}

TEST_F(OutputFile, QuickVideoIsAnH264StreamOfThePresetSizeWithAnAacTrack) {
    UseMovie("V1: B[0,1)");
    Render(kQuickID, "Quick/Quick/MP4 640x360.xml", "quick.mp4");
    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, (out / "quick.mp4").c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    // Asserted, not just expected, because both streams are indexed below. The movie has no audio
    // clip, yet an AAC track is required.
    ASSERT_EQ(format->nb_streams, 2u);
    EXPECT_EQ(format->streams[1]->codecpar->codec_id, AV_CODEC_ID_AAC);
    const AVCodecParameters* codec = format->streams[0]->codecpar;
    EXPECT_EQ(codec->codec_type, AVMEDIA_TYPE_VIDEO);
    EXPECT_EQ(codec->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(codec->width, 640);
    EXPECT_EQ(codec->height, 360);
    // One second of movie makes 30 frames.
    EXPECT_EQ(format->streams[0]->nb_frames, 30);
    avformat_close_input(&format);
}

// The clip's colour survives the trip through studio-range YUV 4:2:0 and
// back, within the rounding of the two conversions.
TEST_F(OutputFile, QuickVideoFramesCarryTheClipsColour) {
    BE::MediaDescription media;
    media.name = u"Red";
    media.path = UTF8to16(picture);
    UseMovie("V1: Red[0,1)", {{"Red", media}});
    Render(kQuickID, "Quick/Quick/MP4 640x360.xml", "colour.mp4");
    const auto rgb = Dravo::Testing::DecodePicture((out / "colour.mp4").string(), 0, 640, 360, AV_PIX_FMT_RGB24);
    ASSERT_EQ(rgb.size(), 640u * 360u * 3u);
    // Row 180, column 320 is pixel 115520, so its red byte is at 346560.
    const std::uint8_t* centre = &rgb[(180u * 640u + 320u) * 3u];
    EXPECT_NEAR(centre[0], 200, 4);
    EXPECT_NEAR(centre[1], 40, 4);
    EXPECT_NEAR(centre[2], 60, 4);
}

}  // namespace
}  // namespace sc_test
