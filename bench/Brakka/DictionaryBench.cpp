// Loading a 100,000-entry text dictionary, and localising present and absent
// keys from one and from eight threads, next to the C library's gettext on
// the same keys and texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Brakka/Dictionary.h"
#include "Brakka/DictionarySnapshot.h"
#include "GettextPeer.h"
#include "Kasp/Language.h"
#include "Localizer.h"
#include "qelcore/utility/UTF.h"

namespace {

constexpr int kEntries = 100000;

// Numbers the areas 0 to 96 in rotation: 100 gives "/Bench/Area3/Key100". The dictionary lines put
// "$$$" in front, the gettext catalogue takes the key as it is.
std::string KeyOf(int i) { return "/Bench/Area" + std::to_string(i % 97) + "/Key" + std::to_string(i); }

// A UTF-16LE dictionary file of kEntries quoted lines, written once.
const std::filesystem::path& DictionaryFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "brakka-bench";
        std::filesystem::create_directories(dir);
        // FF FE is the little-endian UTF-16 byte order mark. The lines are plain ASCII, so a zero
        // byte after each character makes a complete code unit: 'K' becomes 4B 00.
        std::string bytes = "\xFF\xFE";
        for (int i = 0; i < kEntries; ++i) {
            const std::string line =
                "\"$$$" + KeyOf(i) + "=Translated text number " + std::to_string(i) + " with ^[quotes^]\"\r\n";
            for (const char c : line) {
                bytes.push_back(c);
                bytes.push_back('\0');
            }
        }
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the folder is handed out.
        std::ofstream(dir / "zdictionary.dat", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return dir;
    }();
    return folder;
}

// Opens and parses the file anew in each iteration, so file access is part of the result. Items
// count entries, bytes count the UTF-16 file.
void BM_LoadTextDictionary100k(benchmark::State& state) {
    const auto file = DictionaryFolder() / "zdictionary.dat";
    for (auto _ : state) {
        auto dictionary = std::make_unique<Brakka::Dictionary>();
        std::ifstream in(file, std::ios::binary);
        dictionary->LoadFromStream(in);
        benchmark::DoNotOptimize(dictionary->Count());
        // Freeing the entries is no part of loading them.
        state.PauseTiming();
        dictionary.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_LoadTextDictionary100k)->Unit(benchmark::kMillisecond);

// What the first lookup after a load costs: the frozen copy lookups read.
void BM_SnapshotOf100k(benchmark::State& state) {
    Brakka::Dictionary dictionary;
    std::ifstream in(DictionaryFolder() / "zdictionary.dat", std::ios::binary);
    dictionary.LoadFromStream(in);
    for (auto _ : state) {
        // Loading was done once above, so only the snapshot is timed. It is destroyed at the end
        // of each pass with the clock running, so the figure includes freeing it.
        const Brakka::DictionarySnapshot snapshot(dictionary);
        benchmark::DoNotOptimize(snapshot.Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SnapshotOf100k)->Unit(benchmark::kMillisecond);

// One localizer for all benchmark threads. Initialization of a function's static is thread-safe:
// with eight threads the first builds it and the others wait.
FE::Localizer& SharedLocalizer() {
    static const std::unique_ptr<FE::Localizer> localizer = [] {
        Kasp::SetLanguageString(u"en_US");
        auto l = std::make_unique<FE::Localizer>();
        l->LoadDictionary(qelcore::utility::UTF8to16(DictionaryFolder().string()));
        // One lookup made here moves the cost of the first lookup after a load out of the timed
        // loops.
        l->Localize("$$$/Bench/Warm=up");
        return l;
    }();
    return *localizer;
}

// Scatters 0 to 1023 over the entries without repeats, as 7919 and 100,000 have no common factor:
// 3 gives 23757, which lies in area 89.
int KeyNumber(int i) { return (i * 7919) % kEntries; }

// Absent keys keep the area and number of a present one and change only "/Key" to "/Missing", so
// the two cases compare like with like.
std::vector<std::string> KeyTexts(bool present) {
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i) {
        const int n = KeyNumber(i);
        keys.push_back("$$$/Bench/Area" + std::to_string(n % 97) + (present ? "/Key" : "/Missing") + std::to_string(n) +
                       "=English default text");
    }
    return keys;
}

// Each thread makes its own key list but calls the same localizer, so the eight-thread runs show
// what sharing it costs.
void LocalizeKeys(benchmark::State& state, bool present) {
    FE::Localizer& localizer = SharedLocalizer();
    const std::vector<std::string> keys = KeyTexts(present);
    // Threads start 131 keys apart, so they do not ask for the same key in step: thread 7 begins
    // at 917, still within the 1024 keys.
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 131;
    for (auto _ : state) {
        benchmark::DoNotOptimize(localizer.Localize(keys[i++ & 1023].c_str()));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LocalizePresent(benchmark::State& state) { LocalizeKeys(state, true); }
void BM_LocalizeAbsent(benchmark::State& state) { LocalizeKeys(state, false); }
// Wall-clock time is used so that the rates of one and eight threads can be compared directly.
BENCHMARK(BM_LocalizePresent)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_LocalizeAbsent)->Threads(1)->Threads(8)->UseRealTime();

// gettext on the same keys (without "$$$" and the default, as its catalogue
// holds them) and the same texts in UTF-8.
const std::string& GettextReady() {
    // Installs the catalogue once per process and keeps the outcome: an empty string on success,
    // otherwise the reason, which GettextKeys reports instead of measuring.
    static const std::string error = [] {
        std::vector<BrakkaBench::CatalogueEntry> entries;
        entries.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i)
            entries.push_back({KeyOf(i), "Translated text number " + std::to_string(i) + " with \u201Cquotes\u201D"});
        std::string why;
        return BrakkaBench::InstallGettextCatalogue(entries, why) ? std::string() : why;
    }();
    return error;
}

// Raw gettext answers a pointer into its mapped file; with the conversion
// to UTF-16 it answers what Localize answers.
void GettextKeys(benchmark::State& state, bool present, bool toUTF16) {
    if (!GettextReady().empty()) {
        state.SkipWithError(GettextReady().c_str());
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i) {
        const int n = KeyNumber(i);
        keys.push_back("/Bench/Area" + std::to_string(n % 97) + (present ? "/Key" : "/Missing") + std::to_string(n));
    }
    // On a miss gettext returns the very pointer it was given, so comparing addresses, not text,
    // shows whether the catalogue is in use. Absent keys are meant to come back this way, so only
    // the present case is checked.
    if (BrakkaBench::GettextLookup(keys[0].c_str()) == keys[0].c_str() && present) {
        state.SkipWithError("gettext does not translate: catalogue not found");
        return;
    }
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 131;
    for (auto _ : state) {
        const char* text = BrakkaBench::GettextLookup(keys[i++ & 1023].c_str());
        // The conversion builds a new UTF-16 string in every iteration, and that cost belongs to
        // this variant.
        if (toUTF16) benchmark::DoNotOptimize(qelcore::utility::UTF8to16(text));
        else benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GettextPresent(benchmark::State& state) { GettextKeys(state, true, false); }
void BM_GettextPresentUTF16(benchmark::State& state) { GettextKeys(state, true, true); }
void BM_GettextAbsent(benchmark::State& state) { GettextKeys(state, false, false); }
BENCHMARK(BM_GettextPresent)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_GettextPresentUTF16)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_GettextAbsent)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
