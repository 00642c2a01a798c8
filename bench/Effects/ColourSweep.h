#pragma once
// Exactness over every 8-bit colour, too slow for the sanitizer tests: each
// instruction-set path of the effects against their plain loops.
namespace EffectsBench {

// Prints one line per effect setting; returns the number of mismatches.
int SweepAllColours();

}  // namespace EffectsBench
