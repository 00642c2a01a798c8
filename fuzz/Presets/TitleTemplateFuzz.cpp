// Feeds arbitrary bytes to the title template (".prtl") reader; whatever it
// accepts keeps its text within bounds. The plain build runs the seed
// corpus and a fixed table of mutations of it; with libFuzzer
// (tools/fuzz.sh) it explores from the same corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "../Common/MutationTable.h"
#include "Captionsmith/TitleTemplates.h"

namespace {
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_title_template: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Captionsmith::TitleTemplate title;
    std::string error;
    const bool ok = Captionsmith::ParseTitleTemplate(bytes, title, &error);
    Check(ok == error.empty(), "result and error disagree");
    if (ok) Check(title.text.size() <= Captionsmith::kMaxTemplateTextChars, "text too long");
    return 0;
}

#ifndef CW_LIBFUZZER
namespace {
std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"<Title>", "</Title>", "<Text>", "</Text>", "color=\"#FF00FF\"",
                                          "color=\"#zz\"", "<Background color=\"#80000000\"/>", "<!--", "-->",
                                          "&#0;", "&lt;", "\xC3\xA9", "\xC3", "\"", "<", ">", "/>"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}
}  // namespace

int main(int argc, char** argv) { return FuzzTable::Main(argc, argv, "fuzz_title_template", Mutate, 3000); }
#endif
