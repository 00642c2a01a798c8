// Feeds arbitrary bytes to the dictionary loaders (stream, memory, and memory
// at an odd address), checks that they agree, writes what loaded as 2.7 in
// both byte orders and reads it back. Built as a plain program: main runs the
// seed corpus and a fixed-seed set of mutations that keep the binary magic.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BinaryFormat.h"
#include "Brakka/Dictionary.h"
#include "DictionaryTable.h"

namespace {

thread_local const std::string* tCurrentInput = nullptr;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_brakka_binary: %s\ninput:", what);
    if (tCurrentInput)
        for (const char c : *tCurrentInput) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

using Entries = std::vector<std::pair<std::string, std::u16string>>;

// What lookups by key find, in a fixed order.
Entries Found(const Brakka::Dictionary& d) {
    Entries entries;
    d.Table().ForEachFound([&](std::string_view key, const char16_t* units, std::size_t count) {
        entries.emplace_back(std::string(key), std::u16string(units, count));
    });
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tCurrentInput = &bytes;
    Brakka::Dictionary fromStream;
    std::istringstream in(bytes);
    fromStream.LoadFromStream(in);
    Brakka::Dictionary fromMemory;
    fromMemory.LoadFromMemory(data, size);
    std::string shifted(size + 1, '\0');
    std::copy(bytes.begin(), bytes.end(), shifted.begin() + 1);
    Brakka::Dictionary fromOdd;
    fromOdd.LoadFromMemory(shifted.data() + 1, size);

    Check(fromStream.IsValid() == fromMemory.IsValid() && fromMemory.IsValid() == fromOdd.IsValid(),
          "loaders disagree on validity");
    Check(fromStream.Count() == fromMemory.Count() && fromMemory.Count() == fromOdd.Count(), "loaders disagree on count");
    const Entries found = Found(fromStream);
    Check(found == Found(fromMemory) && found == Found(fromOdd), "loaders disagree on entries");
    // Everything loaded came from the file's bytes.
    Check(found.size() <= size, "more entries than bytes");
    if (!fromStream.IsValid()) return 0;

    for (const int endian : {0, 1}) {
        std::ostringstream out;
        // A key or text of an older version may not fit the 16-bit lengths.
        if (!fromStream.Write(out, Brakka::WriteFormat::kBinary, nullptr, endian, 0)) continue;
        const std::string written = out.str();
        Brakka::Dictionary reread;
        reread.LoadFromMemory(written.data(), written.size());
        Check(reread.IsValid(), "written dictionary reads back as not valid");
        // An empty key has no form in version 2 (a key of length 0 marks a
        // dead entry); older versions can hold one.
        Entries expected = found;
        std::erase_if(expected, [](const auto& entry) { return entry.first.empty(); });
        Check(Found(reread) == expected, "written dictionary reads back different entries");
        if (fromStream.Table().IsPaged()) {
            const std::uint32_t total = fromStream.Table().Store().Total();
            Check(reread.Table().Store().Total() == total, "written store lost indices");
            for (std::uint32_t i = 0; i < total && i < 4096; ++i) {
                const auto index = static_cast<std::int32_t>(i);
                Check(reread.IsLive(index) == fromStream.IsLive(index), "liveness changed by writing");
                Check(reread.ValueAt(index).View() == fromStream.ValueAt(index).View(), "value changed by writing");
                Check(reread.ExtraAt(index).View() == fromStream.ExtraAt(index).View(), "extra changed by writing");
            }
        }
    }
    return 0;
}

namespace {

std::string Header(int major, int minor, int encoding) {
    std::string h = "Tessary Binary Format";
    h += static_cast<char>(major);
    h += static_cast<char>(minor);
    h += static_cast<char>(encoding);
    return h;
}

std::string U32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// The seed files of the corpus (fuzz/Brakka/binary-corpus), as
// `fuzz_brakka_binary --write-seeds FOLDER` writes them: real dictionaries of
// every version and in both byte orders, so that libFuzzer starts past the
// magic. Names starting "refused-" are files the loaders must refuse.
std::vector<std::pair<std::string, std::string>> Seeds() {
    Brakka::Dictionary text;
    const std::string lines = "/A/B=Hello\n/Q=Say \\\"hi\\\"\n/E=\n/U=caf\xE9\n/Long/Path/Key=value ^[x^]\n";
    text.LoadFromMemory(lines.data(), lines.size());
    Brakka::Dictionary paged(true);
    const char16_t value[] = u"value", extra[] = u"extra";
    for (int i = 0; i < 7; ++i)
        paged.Set(("/P" + std::to_string(i)).c_str(), value, 5, i % 3 == 0 ? extra : nullptr, i % 3 == 0 ? 5 : 0);
    paged.RemoveAt(4);
    std::vector<std::pair<std::string, std::string>> seeds;
    for (const auto* d : {&text, &paged}) {
        for (const int endian : {0, 1}) {
            for (const auto format : {Brakka::WriteFormat::kBinary, Brakka::WriteFormat::kBinaryValuesOnly}) {
                std::ostringstream out;
                d->Write(out, format, nullptr, endian, 0);
                seeds.emplace_back(std::string(d == &text ? "hash" : "paged") + "-2.7-" + (endian == 0 ? "be" : "le") +
                                       (format == Brakka::WriteFormat::kBinary ? "-keys" : "-values-only"),
                                   out.str());
            }
        }
    }
    // Version 2.0 has no byte-order byte: little-endian.
    std::string v20 = seeds[2].second;  // hash, little-endian, keys
    v20[22] = 0;
    v20.erase(24, 1);
    seeds.emplace_back("hash-2.0-le-keys", v20);
    static const std::int32_t utf8 = Brakka::kEncodingUTF8;
    seeds.emplace_back("hash-1.5-utf16", Header(1, 5, 0) + Brakka_private::WriteVersion15Body(text.Table(), nullptr));
    seeds.emplace_back("hash-1.5-utf8", Header(1, 5, 1) + Brakka_private::WriteVersion15Body(text.Table(), &utf8));
    // Version 1.0: two records and the sentinel.
    const std::string e1 = U32(4) + "/A/B" + U32(4) + std::string("h\0i\0", 4);
    const std::string e2 = U32(1) + "x" + U32(2) + std::string("y\0", 2);
    seeds.emplace_back("hash-1.0",
                       Header(1, 0, 0) + std::string("\x03\x00", 2) + std::string("\x97\x00", 2) + U32(0) +
                           std::string("\x07\x00", 2) + U32(static_cast<std::uint32_t>(e1.size())) +
                           std::string(2, '\0') + U32(static_cast<std::uint32_t>(e1.size() + e2.size())) + e1 + e2);
    seeds.emplace_back("refused-2.7-header-only", Header(2, 7, 0));
    seeds.emplace_back("refused-3.0-unknown-version", Header(3, 0, 0) + U32(0));
    return seeds;
}

std::string Mutate(std::string s, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        // The magic stays, so the binary readers are what runs.
        if (s.size() <= 21) return s;
        const std::size_t pos = 21 + random() % (s.size() - 21);
        switch (random() % 6) {
            case 0:
                s[pos] = static_cast<char>(random());
                break;
            case 1: {  // a whole 32-bit field
                static const std::uint32_t values[] = {0, 1, 2, 0x7F, 0xFF, 0x3FD, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
                const std::string v = U32(values[random() % std::size(values)]);
                s.replace(pos, std::min<std::size_t>(4, s.size() - pos), v.substr(0, std::min<std::size_t>(4, s.size() - pos)));
                break;
            }
            case 2:
                s.erase(pos, random() % 8);
                break;
            case 3:
                if (s.size() < 1 << 16) s.insert(pos, s.substr(21 + random() % (s.size() - 21), random() % 32));
                break;
            case 4:
                s.resize(pos);
                break;
            default:
                s[pos] = static_cast<char>(s[pos] ^ (1 << (random() % 8)));
                break;
        }
    }
    return s;
}

}  // namespace

#ifndef CW_LIBFUZZER
// fuzz_brakka_binary CORPUS_FOLDER [MUTATIONS]: every seed file, then a
// fixed-seed set of mutations of them. fuzz_brakka_binary --write-seeds
// FOLDER writes the seed files.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        for (const auto& [name, bytes] : Seeds())
            std::ofstream(std::filesystem::path(argv[2]) / name, std::ios::binary) << bytes;
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_brakka_binary CORPUS_FOLDER [MUTATIONS] | --write-seeds FOLDER\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 6000;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string& s = seeds.back();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
        Brakka::Dictionary d;
        d.LoadFromMemory(s.data(), s.size());
        const bool refused = file.filename().string().starts_with("refused-");
        if (d.IsValid() == refused) {
            std::fprintf(stderr, "seed %s %s\n", file.filename().c_str(), refused ? "loads" : "does not load");
            return 1;
        }
    }
    Check(seeds.size() >= Seeds().size(), "seed files missing from the corpus");
    std::mt19937 random(20261213);
    for (int i = 0; i < rounds; ++i) {
        const std::string input = Mutate(seeds[random() % seeds.size()], random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("fuzz_brakka_binary: %zu seeds and %d mutations passed\n", seeds.size(), rounds);
    return 0;
}
#endif
