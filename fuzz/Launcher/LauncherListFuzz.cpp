// Feeds arbitrary bytes to the launcher as its list file and checks that the
// parse ends, reads nothing, and keeps its lists within their bound. Built as
// a plain program: main runs the seeds and a fixed-seed set of mutations.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Fastwake.h"
#include "Win/Modules.h"
#include "qelcore/utility/UTF.h"

#include "../Common/MutationTable.h"

namespace {

// Writes each input to a list file in a temporary folder of this process, runs a new launcher over
// it and aborts when a check fails. Folder builds that folder on its first call and returns the
// same path afterwards, so the inputs share one small media tree that the seeds' paths and
// patterns refer to. main passes each seed, then mutations of it, through the same entry point
// that libFuzzer would call, and removes the folder last.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("cw-fuzz-launcher-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "media" / "sub");
        std::ofstream(path / "media" / "a.clip") << "a";
        std::ofstream(path / "media" / "sub" / "b.clip") << "b";
        // The launcher is handed no path, so the module name is pointed into the folder that holds
        // the list file.
        Win::SetModuleFileNameOverride(qelcore::utility::UTF8to16((path / "Cutwright").string()));
        return path;
    }();
    return folder;
}

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_launcher_list: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto listPath = Folder() / "Fastwake-tosk.xml";
    // Truncating drops the previous input's bytes, and the temporary stream closes at the end of
    // this statement, so the file is complete before the launcher runs.
    std::ofstream(listPath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
    std::ostringstream out;
    Fastwake::Launcher launcher(out);
    // The "tosk" type parses its list but reads nothing, so no input can make
    // the fuzzer read files outside its folder.
    Check(!launcher.Run(Fastwake::kLauncherTosk), "a type without a read answered true");
    Check(out.str().empty(), "a file was read");
    std::size_t entries = 0;
    // The bound is held against the sum of the five lists, because an input may name applications
    // other than tosk, as the first seed does with yq.
    for (const char* name : {"common", "vorn", "yq", "tosk", "vosk"}) entries += launcher.GetList(name)->size();
    Check(entries <= 100'000, "the lists passed their bound");
    return 0;
}

namespace {

std::vector<std::string> Seeds() {
    std::string deep;
    // 180,000 bytes of opening tags with none closed, to strain a parser that recurses for each
    // level.
    for (int i = 0; i < 60'000; ++i) deep += "<a>";
    std::string wide = "<L><Application name=\"tosk\"><FileList>";
    for (int i = 0; i < 50; ++i) wide += "<File fileRelativePath=\"media\" regex=\".*\\.clip\"/>";
    wide += "</FileList></Application></L>";
    return {
        "<?xml version=\"1.0\"?>\n<Fastwake><Application name=\"tosk\"><FileList>"
        "<File fileRelativePath=\"media\" regex=\".*\\\\sub\\\\.*\" isForeground=\"1\"/>"
        "<File fileRelativePath=\"media/a.clip\" fileStandardPath=\"CommonFonts\"/>"
        "<File fileBasePath=\"/\" fileRelativePath=\"missing\"/></FileList></Application>"
        "<Application name=\"yq\"><FileList><File fileRelativePath=\"media\" regex=\"(\"/></FileList></Application>"
        "</Fastwake>\n",
        deep,
        wide,
        "<?xml version=\"1.0\"?><!-- nothing -->",
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"<File fileRelativePath=\"media\"/>", "<Application name=\"tosk\">",
                                          "</FileList>", "<FileList>", "\"", "<", ">", "/>", "&", "<!--", "-->",
                                          "regex=\"", "\xEF\xBB\xBF", "\xC3"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

#ifndef CW_LIBFUZZER
int main() {
    // The fixed seed repeats the same mutations on each run. One generator serves all seeds in
    // turn, so adding a seed changes the mutations of those after it.
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        ++runs;
        for (int i = 0; i < 300; ++i) {
            // Each mutation starts from the seed itself, not from the mutation before it.
            const std::string input = Mutate(seed, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++runs;
        }
    }
    // With an error code, a failed removal does not throw and end a run whose checks have passed.
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    std::printf("fuzz_launcher_list: %zu inputs\n", runs);
    return 0;
}
#endif
