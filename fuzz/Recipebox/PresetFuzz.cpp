// Feeds arbitrary bytes to the preset file reader; whatever it accepts must
// write back to a text that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../Common/MutationTable.h"
#include "Recipebox/PresetFile.h"

// Parses the input as a preset, and when a record comes out, writes it to text, parses that again
// and compares the two records field by field. A mismatch aborts, which is how both libFuzzer and
// the plain program notice a failure. Input that is refused with an error message is a normal
// result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Recipebox::PresetParseResult result = Recipebox::ParsePresetText(text);
    // Exactly one of record and error must be set: a record with a message gives true == true and
    // aborts, and neither gives false == false and aborts too.
    if (result.record.has_value() == !result.error.empty()) std::abort();
    if (result.record) {
        const Recipebox::PresetParseResult again = Recipebox::ParsePresetText(Recipebox::WritePresetText(*result.record));
        // The missing record is tested first, so the comparisons after it never dereference an
        // empty one.
        if (!again.record || again.record->name != result.record->name ||
            again.record->formatName != result.record->formatName ||
            again.record->description != result.record->description || again.record->format != result.record->format ||
            again.record->width != result.record->width || again.record->quality != result.record->quality)
            std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

namespace {

std::string Mutate(std::string text, std::mt19937& rng) {
    // Besides tags, these hold numbers at the edges, such as 99999999999, which is too big for 32
    // bits, and white space written as character references.
    static const char* const kTokens[] = {"<Preset version=\"1\">", "</Preset>", "<Name>", "</Name>", "<Format>",
                                          "</Format>", "JPEG", "MP4", "WAV", "<Width>", "</Width>", "-1", "99999999999",
                                          "1e308", "nan", "&amp;", "&#0;", "<", ">", "\xC3", "\xFF", "<!--", "-->",
                                          "<Width>2</Width>", "true", "\0", "&#xC;", "&#x9;", "&#x20;"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

#ifndef CW_LIBFUZZER
int main(int argc, char** argv) { return FuzzTable::Main(argc, argv, "fuzz_recipebox_preset", Mutate, 3000); }
#endif
