#pragma once
// Reads an effects-preset bin: a depth-first walk to the first item, whose
// object gives an effect (appended to modules) or effect presets (appended
// to presets). True when an item was reached. The graphic panels install it
// in their back ends (Dravo::EffectPresetParsingCallback).
#include <vector>

#include "BE/BinTree.h"
#include "BE/IComponent.h"
#include "Varn/EffectModules.h"

namespace KitPanel {

bool ParseEffectPresetBin(BE::Ref<BE::IBinTreeItem> bin, std::vector<BE::Ref<BE::IFilterPreset>>& presets,
                          std::vector<BE::Ref<Varn::IFilterModule>>& modules);

}  // namespace KitPanel
