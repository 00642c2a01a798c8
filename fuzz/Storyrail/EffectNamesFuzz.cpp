// Feeds arbitrary bytes to the storyboard's effect-name loader (the
// serializer's reader and the workspace effect-list records). Built as a
// plain program: main runs the seeds and a fixed-seed set of mutations.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BE/Serialization/XMLFile.h"
#include "StoryrailBay/WorkspaceEffectNames.h"
#include "Tesk/WorkspaceEffectListInfo.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

// Aborting works whether or not NDEBUG is set, unlike assert, and ends the process at once, so the
// input just run is the one that failed.
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_storyrail_effect_names: %s\n", what);
    std::abort();
}

}  // namespace

// The bytes are copied with their length, so NUL bytes reach the loader too. Beyond not crashing,
// an input has to keep one rule, and it is on counts: with 3 quick and 2 expert names the combined
// list may hold up to 5, fewer when both share a name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto names = StoryrailBay::LoadWorkspaceEffectNamesFromText(bytes);
    // Every name of the combined list is a quick or an expert name, once.
    Check(names.all.size() <= names.quick.size() + names.expert.size(), "combined list too long");
    return 0;
}

namespace {

// The first seed comes from the program's own XML writer, so it follows the format the writer
// produces now and needs no upkeep by hand.
std::vector<std::string> Seeds() {
    using Tesk::WorkspaceEffectCategory;
    Tesk::WorkspaceEffectListInfo::Register();
    // "Auto Tone" stands in both the quick and the expert list, giving the loader a shared name to
    // combine.
    const std::vector<WorkspaceEffectCategory> quick = {
        {u"Color", {{u"Auto Tone", false}, {u"Hidden", true}}, {u"Tint"}}};
    const std::vector<WorkspaceEffectCategory> expert = {{u"Color", {{u"Auto Tone", false}, {u"Levels", false}}, {}},
                                                         {u"Blur", {}, {u"Gaussian"}}};
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    writer->GetRootDataWriter()->WriteList("WorkspaceEffectTree", [&](BE::DataWriter& list) {
        // The temporary reference from MakeRef lives until the whole WriteObject call ends, so the
        // raw pointer from get() stays valid while the item is written.
        list.WriteObject("Item",
                         BE::ISerializeableRef(
                             qelcore::classref::MakeRef<Tesk::WorkspaceEffectListInfo>(WSP::kBriskRoomID, quick).get()),
                         0);
        list.WriteObject(
            "Item",
            BE::ISerializeableRef(
                qelcore::classref::MakeRef<Tesk::WorkspaceEffectListInfo>(WSP::kMasterRoomID, expert).get()),
            1);
    });
    std::string text;
    writer->WriteToString(text);
    // Besides the full text, an empty input and a root element without the list are run.
    return {text, "", "<SerializedData format=\"1\"></SerializedData>"};
}

std::string Mutate(std::string text, std::mt19937& rng) {
    // 4294967295 is the largest 32-bit count; "\xC3" starts a two-byte UTF-8 sequence without its
    // second byte, and "\xED\xA0\x80" encodes a surrogate, which UTF-8 forbids.
    static const char* const kTokens[] = {"</Object>",
                                          "<List key=\"WorkspaceEffectTree\" count=\"4294967295\">",
                                          "</List>",
                                          "value=\"4294967295\"",
                                          "value=\"true\"",
                                          "type=\"bool\"",
                                          "\"",
                                          "<",
                                          ">",
                                          "/>",
                                          "\xC3",
                                          "\xED\xA0\x80"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the size, so an insert can append; the cases that change or erase
        // a byte check for that first.
        const std::size_t pos = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 5) {
            case 0:
                if (pos < text.size()) text[pos] = static_cast<char>(rng());
                break;
            case 1: text.insert(pos, kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]); break;
            case 2: text.resize(pos); break;
            case 3:
                if (pos < text.size()) text.erase(pos, 1 + rng() % 16);
                break;
            default: {
                // An empty text must not reach the modulo, as a remainder by zero is undefined. An
                // earlier truncation at 0 can leave it empty.
                const std::size_t from = text.empty() ? 0 : rng() % text.size();
                text.insert(pos, text.substr(from, rng() % 256));
            }
        }
    }
    return text;
}

}  // namespace

#ifndef CW_LIBFUZZER
int main() {
    // The standard fixes mt19937's sequence, so a failing run repeats with the same inputs.
    std::mt19937 rng(20261214);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        ++runs;
        // Three seeds with 2000 mutations each make 3 * 2001 = 6003 inputs.
        for (int i = 0; i < 2000; ++i) {
            const std::string input = Mutate(seed, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++runs;
        }
    }
    std::printf("fuzz_storyrail_effect_names: %zu inputs\n", runs);
    return 0;
}
#endif
