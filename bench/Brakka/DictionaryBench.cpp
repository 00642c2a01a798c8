// Loading a 100,000-entry text dictionary, and localising present and absent
// keys from one and from eight threads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Brakka/Dictionary.h"
#include "Kasp/Language.h"
#include "Localizer.h"
#include "qelcore/utility/UTF.h"

namespace {

constexpr int kEntries = 100000;

// A UTF-16LE dictionary file of kEntries quoted lines, written once.
const std::filesystem::path& DictionaryFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "brakka-bench";
        std::filesystem::create_directories(dir);
        std::string bytes = "\xFF\xFE";
        for (int i = 0; i < kEntries; ++i) {
            const std::string line = "\"$$$/Bench/Area" + std::to_string(i % 97) + "/Key" + std::to_string(i) +
                                     "=Translated text number " + std::to_string(i) + " with ^[quotes^]\"\r\n";
            for (const char c : line) {
                bytes.push_back(c);
                bytes.push_back('\0');
            }
        }
        std::ofstream(dir / "zdictionary.dat", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return dir;
    }();
    return folder;
}

void BM_LoadTextDictionary100k(benchmark::State& state) {
    const auto file = DictionaryFolder() / "zdictionary.dat";
    for (auto _ : state) {
        Brakka::Dictionary dictionary;
        std::ifstream in(file, std::ios::binary);
        dictionary.LoadFromStream(in);
        benchmark::DoNotOptimize(dictionary.Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_LoadTextDictionary100k)->Unit(benchmark::kMillisecond);

FE::Localizer& SharedLocalizer() {
    static const std::unique_ptr<FE::Localizer> localizer = [] {
        Kasp::SetLanguageString(u"en_US");
        auto l = std::make_unique<FE::Localizer>();
        l->LoadDictionary(qelcore::utility::UTF8to16(DictionaryFolder().string()));
        return l;
    }();
    return *localizer;
}

std::vector<std::string> KeyTexts(bool present) {
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i) {
        const int n = (i * 7919) % kEntries;
        keys.push_back("$$$/Bench/Area" + std::to_string(n % 97) + (present ? "/Key" : "/Missing") + std::to_string(n) +
                       "=English default text");
    }
    return keys;
}

void LocalizeKeys(benchmark::State& state, bool present) {
    FE::Localizer& localizer = SharedLocalizer();
    const std::vector<std::string> keys = KeyTexts(present);
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 131;
    for (auto _ : state) {
        benchmark::DoNotOptimize(localizer.Localize(keys[i++ & 1023].c_str()));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LocalizePresent(benchmark::State& state) { LocalizeKeys(state, true); }
void BM_LocalizeAbsent(benchmark::State& state) { LocalizeKeys(state, false); }
BENCHMARK(BM_LocalizePresent)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_LocalizeAbsent)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
