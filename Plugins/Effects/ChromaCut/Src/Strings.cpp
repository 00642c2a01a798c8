/*
 * Holds the effect's display texts and the traits record that the shared setup code reads to open
 * the string table, size the global block and report a failed start.
 */
#include "ChromaCut.h"

namespace ChromaCut {

namespace {

const EffectStringEntry kEntries[] = {
    {"$$$/Pelvane/RavoFilters/RavoGreenScreenKey/0000=GreenScreenKey...^nMakes the green parts of a clip transparent.", {}},
    {"$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrThresholdLabelText=Threshold", {}},
    {"$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrCutoffLabelText=Cutoff", {}},
    {"$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrSmoothingLabelText=Smoothing", {}},
    {"$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrSmoothingPopupText=None|Low|High", {}},
    {"$$$/Pelvane/RavoFilters/RavoGreenScreenKey/kStrMaskOnlyLabelText=Mask Only", {}},
    {nullptr, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

// The 7 counts the closing null entry as well as the six texts, so it must change along with the
// array.
const EffectStringTable kStrings{"FX", 7, kEntries};

}  // namespace

const EffectsCommon::PluginTraits kFrame{&kStrings, kGlobalFields, "GreenScreenKey could not be initialized."};

}  // namespace ChromaCut
