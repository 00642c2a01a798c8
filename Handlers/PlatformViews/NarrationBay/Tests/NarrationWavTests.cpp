// The narration's file: a new name every time, never an existing file (or
// link) written over, a header that says what the samples are, and the
// reason in words when the folder cannot take it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NarrationBay/NarrationWav.h"
#include "TestMain/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using NarrationBay::NarrationWav;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the comparisons then report.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts with the highest byte and shifts down to the lowest, so 0E 00 00 00 gives 14. The cast to
// unsigned char keeps bytes of 0x80 and above from turning negative.
std::uint32_t U32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint16_t U16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

TEST(NarrationWav, TakesTheFirstFreeNameAndLeavesWhatHoldsTheOthers) {
    const TestMain::TempFolder folder{"narration-wav"};
    const fs::path root = folder.Path();
    { std::ofstream(root / "Narration 1.wav") << "keep"; }
    fs::create_directory(root / "Narration 2.wav");
    // The link's target does not exist, so if creation followed the link, the target would appear
    // and the check below would fail.
    fs::create_symlink(root / "elsewhere.wav", root / "Narration 3.wav");
    std::string reason;
    auto wav = NarrationWav::Create(root, reason);
    ASSERT_TRUE(wav) << reason;
    EXPECT_EQ(wav->GetPath(), root / "Narration 4.wav");
    EXPECT_EQ(ReadAll(root / "Narration 1.wav"), "keep");
    EXPECT_FALSE(fs::exists(root / "elsewhere.wav")) << "the link was not followed";
    // The first file is still open here, and its name already counts as taken.
    auto second = NarrationWav::Create(root, reason);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetPath(), root / "Narration 5.wav");
    second->Discard();
    EXPECT_FALSE(fs::exists(root / "Narration 5.wav"));
}

TEST(NarrationWav, WritesMono16BitPcmWithItsLengthsAndClipsLoudSamples) {
    const TestMain::TempFolder folder{"narration-wav"};
    std::string reason;
    auto wav = NarrationWav::Create(folder.Path(), reason);
    ASSERT_TRUE(wav) << reason;
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 2.0f, -2.0f};
    ASSERT_TRUE(wav->Append(samples.data(), 5));
    // A second call has to add behind the first: 5 and 2 frames make 7, or 14 bytes of data.
    ASSERT_TRUE(wav->Append(samples.data(), 2));
    EXPECT_EQ(wav->GetFrames(), 7);
    const fs::path path = wav->GetPath();
    ASSERT_TRUE(wav->Finish());
    const std::string bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 44u + 7 * 2);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(bytes, 4), 36u + 14);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U16(bytes, 20), 1) << "PCM";
    EXPECT_EQ(U16(bytes, 22), 1) << "one channel";
    EXPECT_EQ(U32(bytes, 24), 48000u);
    EXPECT_EQ(U16(bytes, 34), 16) << "bits";
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(U32(bytes, 40), 14u);
    // 0.5 * 32767 is 16383.5 and rounds away from zero to 16384. The samples at 2 and -2 are first
    // clamped to 1 and -1, so the lowest value is -32767, not -32768.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 0, 16384};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<std::int16_t>(U16(bytes, 44 + 2 * i)), expected[i]) << i;
}

TEST(NarrationWav, AFolderThatCannotBeWrittenGivesItsReason) {
    const TestMain::TempFolder folder{"narration-wav"};
    { std::ofstream(folder.Path() / "plain.txt") << "not a folder"; }
    // A plain file used as a folder and a folder that does not exist: neither error means a taken
    // name, so Create gives up at the first number.
    for (const fs::path& bad : {folder.Path() / "plain.txt", folder.Path() / "missing"}) {
        std::string reason;
        EXPECT_FALSE(NarrationWav::Create(bad, reason)) << bad;
        EXPECT_NE(reason.find("cannot be saved in " + bad.string()), std::string::npos) << reason;
    }
    // Only plain.txt may remain, so the failed attempts created neither a file nor the missing
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
