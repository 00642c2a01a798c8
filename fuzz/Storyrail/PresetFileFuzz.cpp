// Feeds arbitrary bytes, written as a preset file, to the storyboard's preset
// loader: it answers a preset or none, never more. The plain build runs the
// seed corpus and a fixed table of mutations of it; with libFuzzer
// (tools/fuzz.sh) it explores from the same corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "../Common/MutationTable.h"
#include "StoryrailBay/StoryrailPresets.h"
#include "qelcore/utility/UTF.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_storyrail_preset_file: %s\n", what);
    std::abort();
}

const std::filesystem::path& PresetPath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("storyrail-preset-fuzz-" + std::to_string(::getpid()) + ".prfpset");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(PresetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    BE::Ref<BE::IFilterPreset> preset;
    StoryrailBay::LoadFilterPresetFile(preset, qelcore::utility::UTF8to16(PresetPath().string()), {});
    if (preset) Check(!preset->GetComponentMatchName().empty(), "a preset without a component");
    return 0;
}

#ifndef CW_LIBFUZZER
namespace {
std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"<Bin>", "</Bin>", "<PresetItem>", "</PresetItem>",
                                          "<FilterPreset name=\"a\" matchName=\"b\">", "</FilterPreset>",
                                          "<Param name=\"p\" value=\"1e40\"/>", "version=\"1\"", "\xC3", "\"", "<",
                                          ">", "/>"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}
}  // namespace

int main(int argc, char** argv) {
    const int result = FuzzTable::Main(argc, argv, "fuzz_storyrail_preset_file", Mutate, 300);
    std::error_code ignored;
    std::filesystem::remove(PresetPath(), ignored);
    return result;
}
#endif
