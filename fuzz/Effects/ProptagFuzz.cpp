// Feeds arbitrary bytes to the effect host's Proptag reader. Seeds are the
// resources of the built effect plug-ins; main runs them and a fixed-seed set
// of mutations. Every input lives in a buffer of exactly its size, so the
// sanitizer reports any read past it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "EffectHost/PluginModule.h"
#include "EffectHost/Proptag.h"

// Copies one input into its own heap block, parses it, and aborts if the result contradicts
// itself. main collects resource bytes from the plug-ins it finds, runs each seed unchanged, then
// runs mutations of it through the same entry point. The parser may reject an input freely; only a
// crash, a sanitizer report or a broken result rule stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input still gets a one-byte block, so the parser receives a real pointer along with
    // size 0.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size ? size : 1]);
    // The data pointer may be null when size is 0, and memcpy must not be given a null pointer
    // even for zero bytes.
    if (size) std::memcpy(exact.get(), data, size);
    const EffectHost::ProptagResult result = EffectHost::ParseProptag(exact.get(), size);
    // True in the two contradictory cases: ok with an error text, or not ok with none.
    if (result.ok == !result.error.empty()) {
        std::fprintf(stderr, "fuzz_effect_proptag: result and error disagree\n");
        std::abort();
    }
    if (result.ok && result.info.entryPoint.empty()) {
        std::fprintf(stderr, "fuzz_effect_proptag: accepted without an entry point\n");
        std::abort();
    }
    return 0;
}

namespace {

// Applies one to four edits. pos may equal the size, which is a valid place to insert or cut but
// not to overwrite, hence the bounds tests in the other cases.
std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t pos = bytes.empty() ? 0 : rng() % (bytes.size() + 1);
        switch (rng() % 6) {
            case 0: if (pos < bytes.size()) bytes[pos] = static_cast<std::uint8_t>(rng()); break;
            case 1: bytes.resize(pos); break;
            // Removes one to eight bytes, clipped at the end: with 10 bytes, pos 8 and a draw of
            // 5, the end is min(10, 14), so two bytes go.
            case 2: if (pos < bytes.size()) bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                                                        bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), pos + 1 + rng() % 8))); break;
            case 3: {  // a 32-bit field set to an extreme
                static const std::uint32_t kValues[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFC, 255};
                const std::uint32_t v = kValues[rng() % 7];
                if (pos + 4 <= bytes.size()) std::memcpy(&bytes[pos], &v, 4);
                break;
            }
            case 4: if (pos < bytes.size()) bytes[pos] = 0xFF; break;
            default: {
                const std::size_t from = bytes.empty() ? 0 : rng() % bytes.size();
                const std::size_t length = std::min<std::size_t>(bytes.size() - from, rng() % 32);
                // The piece is copied out first because a vector cannot insert a range of its own
                // elements.
                std::vector<std::uint8_t> piece(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pos), piece.begin(), piece.end());
            }
        }
    }
    return bytes;
}

}  // namespace

#ifndef CW_LIBFUZZER
int main() {
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const auto& module : EffectHost::FindPlugins(EffectHost::DefaultPluginFolder()).plugins)
        seeds.push_back(module->ResourceBytes());
    // Tested before the handmade seed is added; afterwards the list could never be empty and a run
    // without plug-ins would pass.
    if (seeds.empty()) {
        std::fprintf(stderr, "fuzz_effect_proptag: no plug-ins to take seeds from\n");
        return 1;
    }
    seeds.push_back({1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    for (const auto& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++runs;
        for (int i = 0; i < 20000; ++i) {
            // Each mutation starts from the untouched seed, so edits do not pile up over the
            // rounds.
            const auto input = Mutate(seed, rng);
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++runs;
        }
    }
    std::printf("fuzz_effect_proptag: %zu inputs\n", runs);
    return 0;
}
#endif
