// Feeds arbitrary bytes to the media probe, which opens them as a file
// would be opened and decodes the first picture or sound. Built as a plain
// program: main runs seeds made with the sample writer (a clip, a turned
// clip, a raw stream header) and a fixed-seed set of mutations of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "Dravo/MediaProbe.h"
#include "Dravo/SampleMedia.h"
#include "../Common/MutationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Dravo::Media::MediaInfo info;
    if (Dravo::Media::ProbeBytes(data, size, info)) {
        // What a probe accepts stays inside the limits.
        if (info.hasVideo && (info.width <= 0 || info.height <= 0 || info.width > Dravo::Media::kMaxVideoSide ||
                              info.height > Dravo::Media::kMaxVideoSide))
            std::abort();
        if (info.duration.GetSeconds() > static_cast<double>(Dravo::Media::kMaxMediaSeconds)) std::abort();
    }
    return 0;
}

#ifndef CW_LIBFUZZER
namespace {
std::string SampleBytes(const Dravo::Media::SampleClipSpec& spec) {
    const auto path = std::filesystem::temp_directory_path() / ("cw-fuzz-seed-" + std::to_string(::getpid()) + ".mp4");
    std::string bytes;
    if (Dravo::Media::WriteSampleClip(path.string(), spec)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    return bytes;
}
}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    Dravo::Media::SampleClipSpec small;
    small.width = 32;
    small.height = 32;
    small.frames = 4;
    small.keyInterval = 2;
    Dravo::Media::SampleClipSpec turned = small;
    turned.rotation = 90;
    turned.withAudio = false;
    std::vector<std::string> seeds = {SampleBytes(small), SampleBytes(turned),
                                      "YUV4MPEG2 W64 H64 F30:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(6144, '\x80'),
                                      "YUV4MPEG2 W100000 H100000 F30:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(64, 0)};
    for (const std::string& s : seeds) FuzzTable::RunOne(s);
    static const char* const kTokens[] = {"moov", "mdat", "stts", "stsz", "avcC", "\xFF\xFF\xFF\xFF", "\0\0\0\0", "W9",
                                          "H9"};
    std::mt19937 random(20261214);
    for (int i = 0; i < rounds; ++i)
        FuzzTable::RunOne(FuzzTable::MutateWithTokens(seeds[random() % seeds.size()], random, kTokens));
    std::printf("fuzz_media_probe: %zu seeds and %d mutations passed\n", seeds.size(), rounds);
    return 0;
}
#endif
