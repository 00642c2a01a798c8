/*
 * Probes media files and checks what comes back: good samples must report their exact shape, rate
 * and sound, and damaged or non-movie input must be refused with a reason. Inputs come from the
 * shared sample folder, where damaged variants are also written; most go through both ProbeFile
 * and ProbeBytes, so the two entry points are held to the same answer. One test also bounds
 * memory: a process-wide allocation hook records the largest block while a flag is up. That flag
 * and the recorded size are the only state the tests here share through globals.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DravoMedia/MediaProbe.h"
#include "DravoMedia/Testing/SampleFiles.h"

namespace {

using Dravo::Media::MediaInfo;
using Dravo::Testing::SampleFiles;

// Gives an empty string for a folder or a missing path as well as for an empty file, so callers
// can treat empty as nothing to probe from memory.
std::string ReadAll(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is handed out. A file already there under that name is overwritten.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = (SampleFiles::Get().folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(MediaProbe, SamplesGiveTheirShapeRateLengthAndSound) {
    const auto& f = SampleFiles::Get();
    struct Case {
        std::string path;
        std::int32_t width, height, parNum, parDen, rotation;
        double fps, seconds;
        std::int32_t channels;
    };
    // Width and height are expected after turning, so the portrait clip is 240 x 320 with rotation
    // 90. They are not corrected for pixel aspect: the anamorphic clip stays 352 wide, though 352
    // * 10 / 11 = 320 square pixels. Zero channels stands for a clip without sound.
    const Case cases[] = {
        {f.clip, 320, 240, 1, 1, 0, 30.0, 2.0, 2},
        {f.portrait, 240, 320, 1, 1, 90, 30.0, 1.0, 0},
        {f.anamorphic, 352, 240, 10, 11, 0, 25.0, 1.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MediaInfo info;
        std::string error;
        ASSERT_TRUE(Dravo::Media::ProbeFile(c.path, info, &error)) << error;
        EXPECT_TRUE(info.hasVideo);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.pixelAspect.numerator, c.parNum);
        EXPECT_EQ(info.pixelAspect.denominator, c.parDen);
        EXPECT_EQ(info.rotation, c.rotation);
        EXPECT_DOUBLE_EQ(info.FrameRate(), c.fps);
        // Within one frame: the sound's last encoder block may run on a little.
        EXPECT_NEAR(info.duration.GetSeconds(), c.seconds, 1.0 / c.fps);
        EXPECT_EQ(info.hasAudio, c.channels > 0);
        EXPECT_EQ(info.audioChannels, c.channels);
        if (c.channels) {
            EXPECT_EQ(info.audioSampleRate, 48000);
        }
    }
}

TEST(MediaProbe, HostileFilesAreRefusedWithAReason) {
    const auto& f = SampleFiles::Get();
    const std::string clip = ReadAll(f.clip);
    // A sample table claiming a billion frames.
    std::string billion = clip;
    // From the type name, 4 bytes of name, 4 of version and flags and 4 of entry count lead to the
    // first entry's sample count at +12. It is big-endian: 0x3B9ACA00 is 1,000,000,000.
    const auto stts = billion.find("stts");
    ASSERT_NE(stts, std::string::npos);
    const unsigned char count[4] = {0x3B, 0x9A, 0xCA, 0x00};
    std::memcpy(&billion[stts + 12], count, 4);
    // A raw stream header of a 100,000 x 100,000 picture.
    const std::string huge = "YUV4MPEG2 W100000 H100000 F30:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(4096, '\x80');
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"zero length", WriteFile("empty.mp4", "")},
        {"truncated", WriteFile("truncated.mp4", clip.substr(0, clip.size() / 3))},
        {"head only", WriteFile("head.mp4", clip.substr(0, 600))},
        {"huge frame", WriteFile("huge.y4m", huge)},
        {"billion frames", WriteFile("billion.mp4", billion)},
        {"text", WriteFile("notes.mp4", "just some words, not a movie\n")},
        {"folder", f.folder.string()},
        {"missing", (f.folder / "missing.mp4").string()},
        {"a still", f.still},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaInfo info;
        std::string error;
        EXPECT_FALSE(Dravo::Media::ProbeFile(c.path, info, &error));
        EXPECT_FALSE(error.empty());
        const std::string bytes = ReadAll(c.path);
        // The folder, the missing file and the zero-length file read back empty, so only the file
        // probe covers them.
        if (!bytes.empty()) {
            EXPECT_FALSE(
                Dravo::Media::ProbeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), info));
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

// The largest block allocated while a probe runs, seen through the address
// sanitizer's hooks (the only view of every allocation the libraries make).
std::atomic<bool> gWatching{false};
std::atomic<std::size_t> gLargestBlock{0};

bool WatchBlocks() {
#if defined(__SANITIZE_ADDRESS__)
    // The static makes the hooks install once however often this is called; they then stay in
    // place, and gWatching decides whether they record.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(
                                      [](const volatile void*, std::size_t size) {
                                          if (!gWatching.load(std::memory_order_relaxed)) return;
                                          std::size_t seen = gLargestBlock.load(std::memory_order_relaxed);
                                          // A failed exchange reloads seen, so the loop ends once
                                          // this size is stored or another thread has stored one
                                          // at least as large. Only atomics are touched: an
                                          // allocation in here would call the hook again.
                                          while (size > seen && !gLargestBlock.compare_exchange_weak(seen, size)) {
                                          }
                                      },
                                      [](const volatile void*) {}) != 0;
    return installed;
#else
    return false;
#endif
}

// An 'ftyp' box, then a chunk-offset table whose entry count is cut short:
// read as 83 million entries, a table of 640 MiB for a 53-byte file.
TEST(MediaProbe, AHeaderSizingATablePastAnyPictureIsRefusedWithoutReservingIt) {
    if (!WatchBlocks()) GTEST_SKIP() << "allocations can be watched only under the address sanitizer";
    // The last byte, 0x05, is the top byte of the entry count. With zeros for the three absent
    // ones it reads 0x05000000 = 83,886,080 entries, and at 8 bytes each that is 640 MiB.
    const unsigned char bytes[] = {
        0x00, 0x00, 0x00, 0x20, 'f',  't',  'y',  'p',  'i',  's',  'o',  'm',  0x00, 0x00, 0x02, 0x00,
        'i',  's',  0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x02,
        0x01, 0x00, 0x02, 'i',  't',  'r',  'a',  'k',  0x00, 0x00, 0x00, 0x14, 's',  't',  'c',  'o',
        0x00, 0x00, 0x00, 0x00, 0x05};
    ASSERT_EQ(sizeof bytes, 53u);
    MediaInfo info;
    std::string error;
    // Cleared before watching starts, and watching stops before the checks below, so that the test
    // framework's own allocations are not counted.
    gLargestBlock = 0;
    gWatching = true;
    const bool accepted = Dravo::Media::ProbeBytes(bytes, sizeof bytes, info, &error);
    gWatching = false;
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(error.empty());
    // Being refused is not enough, since a probe could reserve the table first and fail
    // afterwards. This bounds the largest single block, not the total.
    EXPECT_LE(gLargestBlock.load(), Dravo::Media::kMaxLibraryBlockBytes);
}

// Durations are compared exactly, without the one-frame allowance used against nominal lengths,
// because both probes see the same bytes.
TEST(MediaProbe, BytesInMemoryProbeAsTheFileDoes) {
    const std::string clip = ReadAll(SampleFiles::Get().clip);
    MediaInfo fromFile, fromBytes;
    ASSERT_TRUE(Dravo::Media::ProbeFile(SampleFiles::Get().clip, fromFile));
    ASSERT_TRUE(Dravo::Media::ProbeBytes(reinterpret_cast<const std::uint8_t*>(clip.data()), clip.size(), fromBytes));
    EXPECT_EQ(fromBytes.width, fromFile.width);
    EXPECT_EQ(fromBytes.duration, fromFile.duration);
    EXPECT_EQ(fromBytes.audioChannels, fromFile.audioChannels);
}

}  // namespace
