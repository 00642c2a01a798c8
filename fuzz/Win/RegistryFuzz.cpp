// Feeds arbitrary bytes to the registry as its store file, then reads keys
// and values back, writes a value (which saves the hive) and restarts the
// registry on what was saved. Built as a plain program: main runs the seeds
// and a fixed-seed set of mutations of them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "Win/Registry.h"

namespace {

std::filesystem::path gFolder;

void Probe(const char16_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    BYTE buffer[256];
    DWORD size = sizeof buffer, type = 0;
    (void)RegQueryValueExW(key, u"a", nullptr, &type, buffer, &size);
    size = 0;
    (void)RegQueryValueExW(key, u"b", nullptr, &type, nullptr, &size);
    RegCloseKey(key);
}

// Only the files: the registry's own state may be gone by the time exit
// handlers run.
void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

}  // namespace

// Under libFuzzer no main runs: the store's folder is made here, once per
// process, for both ways of running.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFolder = std::filesystem::temp_directory_path() / ("fuzz-win-registry-" + std::to_string(::getpid()));
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(gFolder);
    std::filesystem::create_directories(gFolder);
    std::ofstream(gFolder / "registry-HKCU.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Win::SetRegistryFolder(gFolder.u16string());
    Probe(u"Software\\Good");
    Probe(u"k\\k\\k");
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Fuzz", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const DWORD value = 7;
        RegSetValueExW(key, u"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }
    Win::ResetRegistry();
    Probe(u"Software\\Fuzz");
    return 0;
}

namespace {

std::string Deep(std::size_t depth) {
    std::string path = "k";
    for (std::size_t i = 1; i < depth; ++i) path += "\\k";
    return path;
}

std::vector<std::string> Seeds() {
    const std::string good =
        "# registry v1\nkey\tSoftware\\Good\nvalue\tSoftware\\Good\ta\t1\t6b0065007000740000000000\n"
        "value\tSoftware\\Good\tb\t4\t07000000\nvalue\t%41%0A\tname%25\t3\t\n";
    return {
        good,
        good + "key\t" + Deep(512) + "\n",
        good + "key\t" + Deep(300'000) + "\n",
        std::string(9u * 1024u * 1024u, 'x'),
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"\t", "\n", "\\", "%", "%0", "%ZZ", "key\t", "value\t", "\\\\", "#"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t pos = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 4) {
            case 0: if (pos < text.size()) text[pos] = static_cast<char>(rng()); break;
            case 1: text.insert(pos, kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]); break;
            case 2: if (pos < text.size()) text.erase(pos, 1 + rng() % 8); break;
            default: {
                const std::size_t from = text.empty() ? 0 : rng() % text.size();
                text.insert(pos, text.substr(from, rng() % 64));
            }
        }
    }
    return text;
}

}  // namespace

#ifndef CW_LIBFUZZER
int main() {
    LLVMFuzzerInitialize(nullptr, nullptr);
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        ++runs;
        // Each run writes, loads and saves the whole store: big and deep seeds
        // get fewer mutations.
        const int mutations = seed.size() > 100'000 ? 3 : seed.size() > 1000 ? 20 : 500;
        for (int i = 0; i < mutations; ++i) {
            const std::string input = Mutate(seed, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++runs;
        }
    }
    Win::SetRegistryFolder(u"");
    std::printf("fuzz_win_registry: %zu inputs\n", runs);
    return 0;
}
#endif
