// Feeds arbitrary bytes to the dictionary loaders (stream and memory), looks
// up what was loaded, writes it and reads it back. The plain build runs the
// seed corpus and a fixed table of mutations of it; with libFuzzer
// (tools/fuzz.sh) it explores from the same corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../Common/MutationTable.h"
#include "Brakka/Dictionary.h"
#include "Brakka/ErrCode.h"
#include "DictionaryTable.h"
#include "TextFormat.h"

namespace {

// The input under test, shown in hex when a check fails.
thread_local const std::string* tCurrentInput = nullptr;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_brakka_text: %s\ninput:", what);
    if (tCurrentInput)
        for (const char c : *tCurrentInput) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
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
    // Every entry needs at least one line of input.
    Check(fromStream.Count() <= size, "more entries than bytes");
    Check(fromStream.IsValid() == fromMemory.IsValid(), "stream and memory loads differ on validity");
    Check(fromStream.Count() == fromMemory.Count(), "stream and memory loads differ");

    // Lookups of every loaded key in both loads.
    std::vector<std::string> keys;
    const Brakka_private::DictionaryTable& table = fromStream.Table();
    for (std::uint32_t b = 0; b < Brakka_private::DictionaryTable::kBucketCount; ++b) {
        for (const Brakka_private::HashItem* item = table.BucketHead(b); item; item = item->next) {
            const auto* entry = static_cast<const Brakka_private::DictionaryEntry*>(item);
            keys.emplace_back(reinterpret_cast<const char*>(entry->KeyBytes()), entry->KeyLength());
        }
    }
    Check(keys.size() == fromStream.Count(), "iteration and count differ");
    std::size_t writable = 0;
    for (const std::string& key : keys) {
        const std::string text = "$$$" + key;
        Check(fromStream.Lookup(text.c_str()).View() == fromMemory.Lookup(text.c_str()).View(),
              "lookup differs between loads");
        if (Brakka_private::IsWritableKey(key)) ++writable;
    }
    (void)fromStream.Lookup(bytes.c_str());

    // What the writer writes reads back as the same entries.
    std::ostringstream out;
    Check(fromStream.Write(out, false), "write failed");
    Brakka::Dictionary reread;
    std::istringstream back(out.str());
    reread.LoadFromStream(back);
    Check(reread.IsValid(), "written dictionary reads back as not valid");
    Check(reread.Count() == writable, "written dictionary lost entries");
    for (const std::string& key : keys) {
        if (!Brakka_private::IsWritableKey(key)) continue;
        const std::string text = "$$$" + key;
        Check(reread.Lookup(text.c_str()).View() == fromStream.Lookup(text.c_str()).View(), "written value differs");
    }
    return 0;
}

namespace {

std::string Mutate(std::string s, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
        const std::size_t pos = s.empty() ? 0 : random() % (s.size() + 1);
        switch (random() % 5) {
            case 0:  // flip a byte
                if (!s.empty()) s[pos % s.size()] = static_cast<char>(random());
                break;
            case 1:  // insert an interesting byte
                s.insert(pos, 1, "\"\\^#{}=$\r\n\0\xFF\xFE"[random() % 14]);
                break;
            case 2:  // delete a run
                if (!s.empty()) s.erase(pos % s.size(), random() % 16);
                break;
            case 3:  // duplicate a run
                if (!s.empty() && s.size() < 1 << 16) s.insert(pos, s.substr(random() % s.size(), random() % 64));
                break;
            default:  // truncate
                s.resize(pos);
                break;
        }
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

#ifndef CW_LIBFUZZER
int main(int argc, char** argv) { return FuzzTable::Main(argc, argv, "fuzz_brakka_text", Mutate, 500); }
#endif
