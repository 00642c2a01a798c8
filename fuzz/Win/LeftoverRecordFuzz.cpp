// Feeds arbitrary bytes to the reader of a run's leftovers record (what a
// later start reads before it removes anything) and checks that what it
// takes as standing paths are absolute paths that write back and read back
// the same. Only the reader runs: no input can make the fuzzer remove files.
// Built as a plain program: main runs the seeds and a fixed-seed set of
// mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "LeftoverRecord.h"

#include "../Common/MutationTable.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_win_leftover_record: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = Win::detail::ParseLeftoverRecord(text);
    if (!record) return 0;
    Check(size <= Win::detail::kMaxLeftoverRecordBytes, "a record past the bound was read");
    Check(record->standing.size() <= Win::detail::kMaxStandingPaths, "more paths kept than the bound");
    std::string again = Win::detail::RecordHeader(record->owner);
    for (const auto& standing : record->standing) {
        Check(!standing.path.empty() && standing.path.front() == '/', "a path that is not absolute");
        Check(standing.path.find('\0') == std::string::npos, "a path with a NUL byte");
        again += Win::detail::ListedLine(standing);
    }
    const auto reread = Win::detail::ParseLeftoverRecord(again);
    Check(reread.has_value() && reread->owner == record->owner, "the owner does not read back");
    Check(reread->standing.size() == record->standing.size(), "the paths do not read back");
    for (std::size_t i = 0; i < reread->standing.size(); ++i)
        Check(reread->standing[i].path == record->standing[i].path &&
                  reread->standing[i].inode == record->standing[i].inode,
              "a path does not read back");
    return 0;
}

namespace {

std::vector<std::string> Seeds() {
    const std::string header = "Cutwright leftovers 1\nowner 0123456789abcdef0123456789abcdef0123 4242 123456\n";
    std::string many = header;
    for (int i = 0; i < 3000; ++i) many += "+ 2049 " + std::to_string(i) + " /tmp/.a.mp4.Ab12C" + char('a' + i % 26) + "\n";
    // Drops that match nothing, each looked for among every path kept.
    for (int i = 0; i < 3000; ++i) many += "- /tmp/.b.mp4.Ab12Cd\n";
    return {
        header + "+ 2049 131 /home/u/Movies/.My%20Movie.mp4.Ab12Cd\n+ 64768 7 /tmp/cutwright-demo-Q1w2E3\n"
                 "- /home/u/Movies/.My%20Movie.mp4.Ab12Cd\n",
        header + "+ 1 2 /a%0A%25b\n- /a%0A%25b\n- /a%0A%25b\n+ 3 4 /c",
        many,
        std::string(Win::detail::kMaxLeftoverRecordBytes + 1, '\n'),
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"\n", " ", "+ ", "- ", "%", "%0", "%ZZ", "%2F", "/", "owner ",
                                          "18446744073709551616", "-1", "Cutwright leftovers 1\n"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

#ifndef CW_LIBFUZZER
int main() {
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        FuzzTable::RunOne(seed);
        ++runs;
        const int mutations = seed.size() > 100'000 ? 20 : 1000;
        for (int i = 0; i < mutations; ++i, ++runs) FuzzTable::RunOne(Mutate(seed, rng));
    }
    std::printf("fuzz_win_leftover_record: %zu inputs\n", runs);
    return 0;
}
#endif
