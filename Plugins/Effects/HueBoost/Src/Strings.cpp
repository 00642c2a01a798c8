/*
 * Holds the effect's text and the traits that global setup, setdown and parameter setup work from.
 */
#include "HueBoost.h"

namespace HueBoost {

namespace {

// The order matters, since parameter setup asks for its name by index.
const EffectStringEntry kEntries[] = {
    {"$$$/Pelvane/RavoFilters/RavoVibrance/0000=Vibrance...^nRaises or lowers the saturation of muted colours.", {}},
    {"$$$/Pelvane/RavoFilters/RavoVibrance/kStrVibranceLabelText=Vibrance", {}},
    {nullptr, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

const EffectStringTable kStrings{"FX", 3, kEntries};

}  // namespace

const EffectsCommon::PluginTraits kFrame{&kStrings, kGlobalFields, "Tintlift could not be initialized."};

}  // namespace HueBoost
