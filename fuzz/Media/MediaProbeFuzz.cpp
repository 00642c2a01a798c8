// Feeds arbitrary bytes to the media probe, which opens them as a file
// would be opened and decodes the first picture or sound. Built as a plain
// program: main runs the seed corpus and a fixed-seed set of mutations of
// each. "--make-seeds FOLDER" writes the seeds (small clips from the sample
// writer, raw stream headers) to refresh the corpus.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "../Common/MutationTable.h"
#include "DravoMedia/MediaProbe.h"
#include "DravoMedia/SampleMedia.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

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

int MakeSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    Dravo::Media::SampleClipOptions small;
    small.width = 32;
    small.height = 32;
    small.frames = 4;
    small.keyInterval = 2;
    small.sampleRate = 8000;
    Dravo::Media::SampleClipOptions turned = small;
    turned.rotation = 90;
    turned.withAudio = false;
    turned.pixelAspect = {4, 3};
    if (!Dravo::Media::WriteSampleClip((folder / "small.mp4").string(), small) ||
        !Dravo::Media::WriteSampleClip((folder / "turned.mp4").string(), turned))
        return 1;
    std::ofstream(folder / "raw.y4m", std::ios::binary) << "YUV4MPEG2 W16 H16 F30:1 Ip A1:1 C420jpeg\nFRAME\n"
                                                        << std::string(384, '\x80');
    std::ofstream(folder / "huge.y4m", std::ios::binary) << "YUV4MPEG2 W100000 H100000 F30:1 Ip A1:1 C420jpeg\nFRAME\n"
                                                         << std::string(64, '\x80');
    // A chunk-offset table whose entry count is cut short: read as 83
    // million entries, it once had the reader reserve 640 MiB.
    static const char kCutShort[] = "\0\0\0\x20" "ftypisom\0\0\x02\0" "is\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\0\0\x02"
                                    "\x01\0\x02" "itrak\0\0\0\x14" "stco\0\0\0\0\x05";
    std::ofstream(folder / "stco-cut-short.mp4", std::ios::binary).write(kCutShort, sizeof kCutShort - 1);
    return 0;
}

std::string Mutate(std::string seed, std::mt19937& random) {
    static const char* const kTokens[] = {
        "moov",   "mdat",   "stts",      "stsz", "stco", "avcC", "\xFF\xFF\xFF\xFF", "\x7F\xFF\xFF\xFF",
        "W99999", "H99999", "F1000000:1"};
    return FuzzTable::MutateWithTokens(std::move(seed), random, kTokens);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make-seeds") == 0) return MakeSeeds(argv[2]);
    return FuzzTable::Main(argc, argv, "fuzz_media_probe", Mutate, 150);
}
#endif
