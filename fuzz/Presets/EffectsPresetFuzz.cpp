// Feeds arbitrary bytes to the effects preset reader. Whatever it accepts
// must respect its bounds: bins nested at most 64 deep (the document the
// outermost), effects with a match name, finite preset values. The plain
// build runs the seed corpus and a fixed table of mutations of it; with
// libFuzzer (tools/fuzz.sh) it explores from the same corpus.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "../Common/MutationTable.h"
#include "BE/EffectsPresetFile.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_effects_preset: %s\n", what);
    std::abort();
}

// Iterative: the walk must not depend on the bound it checks.
void Walk(const BE::EffectsPresetFile::Node& top) {
    using Node = BE::EffectsPresetFile::Node;
    std::vector<std::pair<const Node*, std::size_t>> stack{{&top, 1}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        Check(depth <= BE::EffectsPresetFile::kMaxDepth, "bins nest too deeply");
        for (const auto& child : node->children) {
            Check(bool(child), "an empty child");
            switch (child->kind) {
            case Node::Kind::kBin: stack.push_back({child.get(), depth + 1}); break;
            case Node::Kind::kEffect: Check(!child->matchName.empty(), "an effect without a match name"); break;
            case Node::Kind::kPresetItem:
                for (const auto& preset : child->presets) {
                    Check(bool(preset), "an empty preset");
                    for (const auto& p : preset->GetParams()) Check(std::isfinite(p.value), "a value that is not finite");
                }
                break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto top = BE::EffectsPresetFile::Parse(bytes, &error);
    Check(bool(top) == error.empty(), "result and error disagree");
    if (top) Walk(*top);
    return 0;
}

#ifndef CW_LIBFUZZER
namespace {
std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"<Bin>", "</Bin>", "<Bin name=\"x\">", "<Effect matchName=\"Glow\"/>",
                                          "<PresetItem>", "</PresetItem>", "<FilterPreset name=\"a\" matchName=\"b\">",
                                          "</FilterPreset>", "<Param name=\"p\" value=\"1e40\"/>", "value=\"inf\"",
                                          "version=\"1\"", "<!--", "-->", "&#0;", "&amp;", "\xC3", "\"", "<", ">", "/>"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}
}  // namespace

int main(int argc, char** argv) { return FuzzTable::Main(argc, argv, "fuzz_effects_preset", Mutate, 3000); }
#endif
