#pragma once
// What a render call is to write, and with which instruction set.
#include <cstdint>

#include "EffectHost/EffectRecords.h"

namespace EffectsCommon {

// Output rows [top, bottom) of one render call: the in-data's extent limited
// to the layer, or every row when the host gave none.
struct RowBand {
    std::int32_t top;
    std::int32_t bottom;
};
RowBand RenderRows(const EffectInData* in, std::int32_t height);

enum class InstructionSet { kScalar, kSSE2, kAVX2 };

// The widest set the processor runs, lowered by the environment variable
// CW_EFFECTS_ISA ("scalar" the plain loops, "sse2" the baseline vectors), so
// every path can be run and compared on one machine.
InstructionSet ChosenInstructionSet();

}  // namespace EffectsCommon
