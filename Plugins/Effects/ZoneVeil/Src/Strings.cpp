/*
 * Holds the effect's display text in a constant table and exposes it, together with a failure
 * message, through kFrame, whose extern declaration in the header gives it external linkage.
 */
#include "ZoneVeil.h"

namespace ZoneVeil {

namespace {

const EffectStringEntry kEntries[] = {
    {"$$$/Pelvane/RavoFilters/RavoEffectMasking/0000=EffectMasking...^nKeeps the clip inside a rectangle you drag.", {}},
    {"$$$/Pelvane/RavoFilters/RavoEffectMasking/kStrTopLeftLabelText=Top Left", {}},
    {"$$$/Pelvane/RavoFilters/RavoEffectMasking/kStrTopRightLabelText=Top Right", {}},
    {"$$$/Pelvane/RavoFilters/RavoEffectMasking/kStrBottomRightLabelText=Bottom Right", {}},
    {"$$$/Pelvane/RavoFilters/RavoEffectMasking/kStrBottomLeftLabelText=Bottom Left", {}},
    {nullptr, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

// The 6 covers the five texts and the closing null row, so it must change whenever a row is added.
const EffectStringTable kStrings{"FX", 6, kEntries};

}  // namespace

const EffectsCommon::PluginTraits kFrame{&kStrings, 1, "Mask could not be initialized."};

}  // namespace ZoneVeil
