// Feeds arbitrary bytes as a preference text (what the registry or the
// environment may hold) to the tag parser, the list splitter, the ordering
// and the code-page filter. Built as a plain program: main runs the seeds and
// a fixed-seed set of mutations of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "LanguageCodes/LanguageOrdering.h"
#include "LanguageCodes/LanguageTag.h"
#include "LanguageCodes/PreferredLanguages.h"

namespace {

// Checks one preference text at a time: it is parsed whole as a tag, then split into tags that
// serve both as the preferences and as part of the offered list. That list is an array of pointers
// ended by null, which the ordering and then the filter change in place. Check aborts on the first
// broken rule and prints the input through this pointer. The pointer refers to a local of the
// entry point, so it must be set before the first Check and is valid only during that call.
thread_local const std::string* tCurrentInput = nullptr;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_language_list: %s\ninput:", what);
    // Bytes are printed in hex because the input may hold NULs or unprintable bytes; the cast
    // keeps FF from being sign-extended to ffffffff.
    if (tCurrentInput)
        for (const char c : *tCurrentInput) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

// Spelled out as ranges so the locale has no say and negative char values are simply refused,
// which std::isalnum does not allow for.
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Holds for tags that failed to parse too, since an empty field passes. A filled script has
// exactly four characters, language and region two or three, and neither script nor region may
// stand without a language.
void CheckTag(const LC::LanguageTag& tag) {
    const auto fieldOk = [](const std::string& s, std::size_t lo, std::size_t hi) {
        return s.empty() || (s.size() >= lo && s.size() <= hi && std::all_of(s.begin(), s.end(), IsAsciiAlnum));
    };
    Check(fieldOk(tag.Language(), 2, 3), "bad language field");
    Check(fieldOk(tag.Script(), 4, 4), "bad script field");
    Check(fieldOk(tag.Region(), 2, 3), "bad region field");
    Check(!tag.Language().empty() || (tag.Script().empty() && tag.Region().empty()), "fields without a language");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tCurrentInput = &bytes;
    // The parsers take C strings, so the text ends at the first NUL: "en", NUL, "fr" is tested as
    // "en". Without a NUL, find gives npos and substr keeps everything.
    const std::string text = bytes.substr(0, bytes.find('\0'));

    LC::LanguageTag whole;
    whole.Parse(text.c_str());
    CheckTag(whole);

    const std::vector<std::string> tags = LC::SplitLanguageList(text.c_str());
    for (const std::string& tag : tags) {
        Check(!tag.empty(), "empty tag in a list");
        Check(std::all_of(tag.begin(), tag.end(), [](char c) { return IsAsciiAlnum(c) || c == '-' || c == '_'; }),
              "foreign byte in a tag");
        CheckTag(LC::LanguageTag(tag.c_str()));
    }

    // The offered list is the split text itself plus a few fixed tags; the
    // ordering only moves pointers and the filter only drops them.
    std::vector<std::string> offeredTexts = tags;
    // The fixed tags keep the offered list filled even when the text splits into nothing.
    for (const char* fixed : {"en", "fr", "pt_BR", "zh_Hant", "sr-Latn"}) offeredTexts.emplace_back(fixed);
    std::vector<const char*> offered;
    // These pointers borrow from offeredTexts, which must not change from here on.
    for (const auto& t : offeredTexts) offered.push_back(t.c_str());
    offered.push_back(nullptr);
    std::vector<const char*> before(offered.begin(), offered.end() - 1);
    const std::size_t placed = LC::OrderByPreference(offered.data(), tags);
    Check(placed <= before.size(), "placed more than offered");
    std::vector<const char*> after(offered.begin(), offered.end() - 1);
    // Sorting both copies by address leaves only membership to compare: a new order passes, but a
    // lost or doubled pointer fails even if another entry has the same text.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Check(before == after && offered.back() == nullptr, "ordering changed the entries");

    LC::FilterLanguagesByCodePage(offered.data());
    std::size_t kept = 0;
    while (offered[kept]) ++kept;
    // Entries must be packed at the front: en, null, fr, null gives kept 1 and fails at index 2.
    for (std::size_t i = kept; i < offered.size(); ++i) Check(offered[i] == nullptr, "filter left a gap");
    return 0;
}

namespace {

std::vector<std::string> Seeds() {
    return {
        "",
        "en-US;de_DE, fr",
        "zh-Hant-CN;zh_HK;mn-MN;mn-CN;sr-Latn-RS;az--AZ",
        "en-US-POSIX;english;en_US.UTF-8;-en;en--US",
        "pt_BR:fr:de",
        "\xC3\xA9n;d\xC3\xA9;\xFF\xFE",
        std::string(300, 'a') + ";" + std::string(300, ';'),
    };
}

// Makes one to eight edits. pos may equal the length, so overwriting and erasing wrap it to index
// 0, after the empty test that also avoids a modulo by zero.
std::string Mutate(std::string s, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
        const std::size_t pos = s.empty() ? 0 : random() % (s.size() + 1);
        switch (random() % 5) {
            case 0:
                if (!s.empty()) s[pos % s.size()] = static_cast<char>(random());
                break;
            case 1:
                // The count of 14 includes the literal's own terminator, so index 13 inserts a NUL
                // just as index 7 does, and the entry point then cuts the text there.
                s.insert(pos, 1, "-_;:., \0\x80\xFFzZ9"[random() % 14]);
                break;
            case 2:
                if (!s.empty()) s.erase(pos % s.size(), random() % 16);
                break;
            case 3:
                // The size is tested before inserting, so the result can pass 16384 by at most 62
                // bytes. substr returns a copy, so inserting into the same string is sound.
                if (!s.empty() && s.size() < 1 << 14) s.insert(pos, s.substr(random() % s.size(), random() % 64));
                break;
            default:
                s.resize(pos);
                break;
        }
    }
    return s;
}

}  // namespace

#ifndef CW_LIBFUZZER
int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 4000;
    // Set before any input runs, so that the seeds and the mutations meet the same code page.
    LC::SetCodePageOverride(1252);
    const std::vector<std::string> seeds = Seeds();
    for (const std::string& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    std::mt19937 random(20261213);
    for (int i = 0; i < rounds; ++i) {
        const std::string input = Mutate(seeds[random() % seeds.size()], random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("fuzz_language_list: %zu seeds and %d mutations passed\n", seeds.size(), rounds);
    return 0;
}
#endif
