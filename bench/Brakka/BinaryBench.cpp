// Binary dictionaries: loading a 100,000-entry 2.7 file (either byte order,
// from a stream and from memory) next to a plain read of the same bytes, and
// the load with its first lookup, which builds the key index;
// lookups in paged mode next to hash mode; adding 100,000 keys with Set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Brakka/Dictionary.h"

namespace {

constexpr int kEntries = 100000;

// The area number repeats every 97 keys while the key number stays unique: 100 gives
// "/Bench/Area3/Key100". The "$$$" prefix is left to callers.
std::string KeyOf(int i) { return "/Bench/Area" + std::to_string(i % 97) + "/Key" + std::to_string(i); }

// Built from UTF-8 text on the first call and kept for the whole run. BinaryFile writes its files
// from this same object, so the paged and hash benchmarks search the same 100,000 entries.
const Brakka::Dictionary& HashDictionary() {
    static const Brakka::Dictionary dictionary = [] {
        std::string text;
        for (int i = 0; i < kEntries; ++i)
            text += "\"$$$" + KeyOf(i) + "=Translated text number " + std::to_string(i) + " with ^[quotes^]\"\n";
        Brakka::Dictionary d;
        d.LoadFromMemory(text.data(), text.size());
        return d;
    }();
    return dictionary;
}

// The 2.7 file in the byte order of the endian code, written once.
const std::filesystem::path& BinaryFile(int endian) {
    // One slot per byte order; an empty path means that file has not been written in this run. The
    // array is static, so the returned reference stays valid.
    static std::filesystem::path files[2];
    std::filesystem::path& file = files[endian == 0 ? 0 : 1];
    if (file.empty()) {
        file = std::filesystem::temp_directory_path() /
               (std::string("brakka-bench-") + (endian == 0 ? "be" : "le") + ".dat");
        // The stream closes at the end of this block, so the file is complete before a caller
        // opens it.
        std::ofstream out(file, std::ios::binary);
        HashDictionary().Write(out, Brakka::WriteFormat::kBinary, nullptr, endian, 0);
    }
    return file;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::filesystem::file_size(file), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Times one full load per iteration. In stream mode opening and reading the file falls inside the
// timed part; in memory mode the bytes were read before the loop, so only the load itself counts.
void LoadBinary(benchmark::State& state, int endian, bool fromMemory, bool lookUp = false) {
    const auto& file = BinaryFile(endian);
    const std::string bytes = ReadAll(file);
    for (auto _ : state) {
        auto d = std::make_unique<Brakka::Dictionary>();
        if (fromMemory) {
            d->LoadFromMemory(bytes.data(), bytes.size());
        } else {
            std::ifstream in(file, std::ios::binary);
            d->LoadFromStream(in);
        }
        if (!d->IsValid()) state.SkipWithError("file did not load");
        benchmark::DoNotOptimize(d->Count());
        // Entry 1 lies in area 1 % 97 = 1, so this key is present and the lookup ends in a hit.
        if (lookUp) benchmark::DoNotOptimize(d->Exists("$$$/Bench/Area1/Key1"));
        // Destroying a dictionary of 100,000 entries takes time of its own, so it happens with the
        // clock stopped.
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_LoadBinaryStreamLE(benchmark::State& state) { LoadBinary(state, 1, false); }
void BM_LoadBinaryStreamBE(benchmark::State& state) { LoadBinary(state, 0, false); }
void BM_LoadBinaryMemoryLE(benchmark::State& state) { LoadBinary(state, 1, true); }
void BM_LoadBinaryMemoryBE(benchmark::State& state) { LoadBinary(state, 0, true); }
BENCHMARK(BM_LoadBinaryStreamLE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryStreamBE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryMemoryLE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryMemoryBE)->Unit(benchmark::kMillisecond);
void BM_LoadBinaryStreamLEFirstLookup(benchmark::State& state) { LoadBinary(state, 1, false, true); }
BENCHMARK(BM_LoadBinaryStreamLEFirstLookup)->Unit(benchmark::kMillisecond);

// The floor: reading the same bytes into memory and nothing else.
void BM_ReadFileBytes(benchmark::State& state) {
    // Fetching the path before the loop keeps writing the file, and building the dictionary behind
    // it, out of the measurement.
    const auto& file = BinaryFile(1);
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(file));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

// Loads the little-endian file once. The first call may also run BinaryFile and HashDictionary,
// whose statics are initialized in turn inside this one.
const Brakka::Dictionary& PagedDictionary() {
    static const Brakka::Dictionary dictionary = [] {
        const std::string bytes = ReadAll(BinaryFile(1));
        Brakka::Dictionary d;
        d.LoadFromMemory(bytes.data(), bytes.size());
        return d;
    }();
    return dictionary;
}

// Measures Lookup over 1024 keys prepared beforehand. An absent key keeps the area and number of a
// real one and differs only in "/Missing", so both cases search with similar strings.
void Lookups(benchmark::State& state, const Brakka::Dictionary& d, bool present) {
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i) {
        // 7919 shares no factor with 100,000, so the 1024 numbers are distinct and scattered over
        // the entries: i = 13 gives 102947 % 100000 = 2947, the key "/Bench/Area37/Key2947". The
        // largest product, 1023 * 7919, fits an int.
        const int n = (i * 7919) % kEntries;
        keys.push_back("$$$/Bench/Area" + std::to_string(n % 97) + (present ? "/Key" : "/Missing") + std::to_string(n) +
                       "=English default text");
    }
    std::size_t i = 0;
    // The mask wraps the index from 1023 back to 0; it works because the key count is a power of
    // two and must change with it.
    for (auto _ : state) benchmark::DoNotOptimize(d.Lookup(keys[i++ & 1023].c_str()));
    state.SetItemsProcessed(state.iterations());
}

// The dictionary is an argument, so it is built before Lookups starts its timed loop.
void BM_LookupPresentPaged(benchmark::State& state) { Lookups(state, PagedDictionary(), true); }
void BM_LookupPresentHash(benchmark::State& state) { Lookups(state, HashDictionary(), true); }
void BM_LookupAbsentPaged(benchmark::State& state) { Lookups(state, PagedDictionary(), false); }
void BM_LookupAbsentHash(benchmark::State& state) { Lookups(state, HashDictionary(), false); }
// FindValue points at the stored text instead of making a DictString: the
// search alone, where Lookup in paged mode also copies the text out of the
// file's block (hash mode shares its stored value).
void FindValues(benchmark::State& state, const Brakka::Dictionary& d) {
    std::vector<std::string> keys;
    // The same scattered entries as in Lookups, but without the "=" default text, and all of them
    // present.
    for (int i = 0; i < 1024; ++i) keys.push_back("$$$" + KeyOf((i * 7919) % kEntries));
    std::size_t i = 0;
    for (auto _ : state) {
        const char16_t* units = nullptr;
        std::size_t count = 0;
        benchmark::DoNotOptimize(d.FindValue(keys[i++ & 1023].c_str(), &units, &count));
        // Consuming the pointer as well as the result keeps the compiler from discarding the
        // output of the search.
        benchmark::DoNotOptimize(units);
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_FindValuePaged(benchmark::State& state) { FindValues(state, PagedDictionary()); }
void BM_FindValueHash(benchmark::State& state) { FindValues(state, HashDictionary()); }
BENCHMARK(BM_FindValuePaged);
BENCHMARK(BM_FindValueHash);

BENCHMARK(BM_LookupPresentPaged);
BENCHMARK(BM_LookupPresentHash);
BENCHMARK(BM_LookupAbsentPaged);
BENCHMARK(BM_LookupAbsentHash);

// The keys are made before the loop, so building strings is not timed. Their numbers are all
// different, so each Set on the fresh dictionary adds an entry and none replaces one.
void BM_Set100kNewKeys(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < kEntries; ++i) keys.push_back(KeyOf(i));
    const std::u16string value = u"Translated text with some length";
    for (auto _ : state) {
        auto d = std::make_unique<Brakka::Dictionary>(true);
        for (const std::string& key : keys) d->Set(key.c_str(), value.data(), value.size());
        benchmark::DoNotOptimize(d->Count());
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_Set100kNewKeys)->Unit(benchmark::kMillisecond);

}  // namespace
