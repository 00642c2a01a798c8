/*
 * Limits a render call to the rows its in-data asks for and settles which instruction set its
 * loops use, both worked out afresh on each call.
 */
#include "EffectsCommon/Slicing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace EffectsCommon {

RowBand RenderRows(const EffectInData* in, std::int32_t height) {
    if (!in) return {0, height};
    const EffectRect& e = in->extent;
    if (e.left == 0 && e.top == 0 && e.right == 0 && e.bottom == 0) return {0, height};
    // Bottom is held to at least top, so the band is never negative: with height 100, top 120 and
    // bottom 90 give {100, 100}, an empty band.
    const std::int32_t top = std::clamp(e.top, 0, height);
    return {top, std::clamp(e.bottom, top, height)};
}

InstructionSet ChosenInstructionSet() {
#if defined(__x86_64__)
    InstructionSet best = InstructionSet::kSSE2;
    if (__builtin_cpu_supports("avx2")) best = InstructionSet::kAVX2;
#else
    const InstructionSet best = InstructionSet::kScalar;
#endif
    const char* wanted = std::getenv("CW_EFFECTS_ISA");
    if (!wanted) return best;
    if (std::strcmp(wanted, "scalar") == 0) return InstructionSet::kScalar;
    if (std::strcmp(wanted, "sse2") == 0) return InstructionSet::kSSE2;
    return best;
}

}  // namespace EffectsCommon
