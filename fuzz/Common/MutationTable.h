#pragma once
// The fixed mutation table a harness runs as a plain program (its CTest case):
// every file of the seed corpus, then a fixed-seed set of mutations of them,
// so a failure repeats exactly. The same harness built with libFuzzer
// (CW_LIBFUZZER) gets its main from there and explores from the same corpus.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && !defined(CW_LIBFUZZER)
#define CW_FUZZ_COUNTS_ALLOCATIONS 1
// The sanitizers' allocator hooks (GCC's runtime has them without shipping
// their header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace FuzzTable {

// The files of a corpus folder, whole (NUL bytes included), in name order.
inline std::vector<std::string> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Inputs that kept memory: libFuzzer counts the heap's allocations and frees
// while it runs an input; one with more allocations than frees it runs once
// more, and when the second run too ends with more, it scans the whole heap
// for leaks, which costs far more than the input. So a harness that keeps
// something from one input to the next (a record that grows, a cache, a
// timer still queued) runs many times slower there. The plain program counts
// those inputs the same way (with the sanitizers' allocator hooks).
struct HeapBalance {
    std::atomic<std::size_t> allocations{0}, frees{0};
    bool watching = false;
    std::size_t inputs = 0, kept = 0;
};

inline HeapBalance& Balance() {
    static HeapBalance balance;
    return balance;
}

#if defined(CW_FUZZ_COUNTS_ALLOCATIONS)
inline void CountAllocation(const volatile void*, std::size_t) { ++Balance().allocations; }
inline void CountFree(const volatile void*) { ++Balance().frees; }
inline const bool kCounting = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &CountFree) != 0;
#else
inline const bool kCounting = false;
#endif

// Runs the input; true when it ended with more allocations than frees.
inline bool RunCounted(const std::string& input) {
    HeapBalance& balance = Balance();
    const std::size_t allocated = balance.allocations, freed = balance.frees;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    return balance.allocations - allocated > balance.frees - freed;
}

inline void RunOne(const std::string& input) {
    HeapBalance& balance = Balance();
    ++balance.inputs;
    if (RunCounted(input) && balance.watching && RunCounted(input)) ++balance.kept;
}

// For a harness that must give back what each input made: from here on each
// input that ends with more allocations than frees runs once more, as under
// libFuzzer, and ExpectInputsGiveBackTheirMemory counts those that do again.
inline void WatchHeapBalance() { Balance().watching = kCounting; }

// Fails (non-zero) when more than the given share of the inputs since
// WatchHeapBalance kept memory, saying how many.
inline int ExpectInputsGiveBackTheirMemory(const char* name, double allowedShare) {
    const HeapBalance& balance = Balance();
    if (!balance.watching) return 0;
    std::printf("%s: %zu of %zu inputs kept memory (libFuzzer scans the heap for leaks after each of those)\n", name,
                balance.kept, balance.inputs);
    if (double(balance.kept) <= allowedShare * double(balance.inputs)) return 0;
    std::fprintf(stderr, "%s: more than %g %% of the inputs kept memory\n", name, allowedShare * 100);
    return 1;
}

using Mutator = std::function<std::string(std::string, std::mt19937&)>;

// One to four of the usual edits: overwrite a byte, insert one of the
// format's tokens, cut the text short, erase a few bytes, or copy a piece of
// the text elsewhere.
template <std::size_t N>
std::string MutateWithTokens(std::string text, std::mt19937& rng, const char* const (&tokens)[N]) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t pos = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 5) {
            case 0: if (pos < text.size()) text[pos] = static_cast<char>(rng()); break;
            case 1: text.insert(pos, tokens[rng() % N]); break;
            case 2: text.resize(pos); break;
            case 3: if (pos < text.size()) text.erase(pos, 1 + rng() % 8); break;
            default: {
                const std::size_t from = text.empty() ? 0 : rng() % text.size();
                text.insert(pos, text.substr(from, rng() % 64));
            }
        }
    }
    return text;
}

// main of the plain build: NAME CORPUS_FOLDER [MUTATIONS_PER_SEED].
inline int Main(int argc, char** argv, const char* name, const Mutator& mutate, int defaultMutationsPerSeed) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [MUTATIONS_PER_SEED]\n", name);
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::string> seeds = ReadCorpus(argv[1]);
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seeds in %s\n", name, argv[1]);
        return 2;
    }
    const int mutations = argc > 2 ? std::atoi(argv[2]) : defaultMutationsPerSeed;
    std::mt19937 random(20261213);
    std::size_t runs = 0;
    for (const std::string& seed : seeds) {
        RunOne(seed);
        ++runs;
        for (int i = 0; i < mutations; ++i, ++runs) RunOne(mutate(seed, random));
    }
    std::printf("%s: %zu seeds, %zu inputs passed\n", name, seeds.size(), runs);
    return 0;
}

}  // namespace FuzzTable
