#pragma once
// The key's row kernels: the plain loops, which are the reference, and the
// vector forms built for the SSE2 baseline and for AVX2. All give the same
// bytes.
#include <cstdint>

#include "ChromaCut.h"
#include "EffectsCommon/Slicing.h"

namespace ChromaCut {

enum class KeyMode { kPlain, kWithMask, kMaskOnly };

// floor(n * 255 / d) for the ramp's span d and 0 <= n <= d as a 16-bit
// multiply-high of n * 256 and a shift, found for all but a few spans
// (RampDivider); the others divide in floats.
struct RampDivider {
    std::uint16_t multiplier = 0;  // 0: none found
    std::int32_t shift = 0;
    std::int32_t span = 1;  // d: a step (T = C) is a ramp of span 1
    bool Found() const { return multiplier != 0; }
};
RampDivider FindRampDivider(std::int32_t span);

struct KeyArgs {
    const std::uint8_t* multiply;  // the global multiplication table
    const KeyTable* table;
    std::int32_t threshold;  // T, a table position
    std::int32_t cutoff;     // C
    KeyMode mode;
    RampDivider divider{};
};

// The greenness the removal ramp counts from: T > C ramps up from C, T < C
// down from T; T = C is a step at T, a ramp of span 1 from T - 1.
inline std::int32_t RampStart(const KeyArgs& args) {
    if (args.threshold == args.cutoff) return args.cutoff - 1;
    return args.threshold > args.cutoff ? args.cutoff : args.threshold;
}

// Calls pick.template operator()<mode, threshold above cutoff>() for the
// arguments: the kernels are built once per mode and direction.
template <typename Pick>
void ForKeyVariant(const KeyArgs& args, Pick&& pick) {
    const bool above = args.threshold >= args.cutoff;
    switch (args.mode) {
        case KeyMode::kPlain:
            return above ? pick.template operator()<KeyMode::kPlain, true>()
                         : pick.template operator()<KeyMode::kPlain, false>();
        case KeyMode::kWithMask:
            return above ? pick.template operator()<KeyMode::kWithMask, true>()
                         : pick.template operator()<KeyMode::kWithMask, false>();
        case KeyMode::kMaskOnly:
            return above ? pick.template operator()<KeyMode::kMaskOnly, true>()
                         : pick.template operator()<KeyMode::kMaskOnly, false>();
    }
}

// One row of width pixels; cells (one per pixel) is written in kWithMask and,
// when not null, in kMaskOnly.
using KeyRowFunc = void (*)(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                            const KeyArgs& args);

// One row of a smoothing pass. The pixel and cell rows above, at and below
// are widened by one replicated entry on each side (entry x + 1 is pixel x)
// and hold the values from before the pass; out and cells are the row's own.
struct SmoothRows {
    const std::uint32_t* up;
    const std::uint32_t* at;
    const std::uint32_t* down;
    const std::uint8_t* cellsUp;
    const std::uint8_t* cellsAt;
    const std::uint8_t* cellsDown;
};
using SmoothRowFunc = void (*)(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width);

// Between two rows of the key the smoothing runs, and the processor's own
// prefetch loses the input's stream: the key asks for the input half a
// kilobyte of pixels ahead, which reaches into the next row at a row's end.
// Sixteen pixels (a step of the widest kernel) are two cache lines.
inline void PrefetchInput(const std::uint8_t* pixel) {
    constexpr std::size_t kAhead = 2048;
    __builtin_prefetch(pixel + kAhead);
    __builtin_prefetch(pixel + kAhead + 64);
}

struct KeyKernels {
    KeyRowFunc key;
    SmoothRowFunc smooth;
};
KeyKernels KernelsFor(EffectsCommon::InstructionSet set);

void KeyRowReference(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                     const KeyArgs& args);
void SmoothRowReference(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width);
KeyKernels VectorKernelsSSE2();
// The baseline's key over eight pixels in 16-bit lanes; without a divider it
// falls back to the 32-bit lanes (KeyRowVectorSSE2).
void KeyRowBaseline(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                    const KeyArgs& args);
// The baseline's smoothing pass over sixteen pixels at a time, the rest of
// a row in 32-bit lanes (SmoothRowVectorSSE2).
void SmoothRowBaseline(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width);
void SmoothRowVectorSSE2(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width);
void KeyRowVectorSSE2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                      const KeyArgs& args);
// AVX2: sixteen pixels a step in 16-bit lanes, the smoothing over 32 cells;
// without a divider the key takes the 32-bit lanes (KeyRowVectorAVX2).
KeyKernels VectorKernelsAVX2();
void KeyRowVectorAVX2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                      const KeyArgs& args);

}  // namespace ChromaCut
