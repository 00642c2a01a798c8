#pragma once
// LoadTree's file branch: an effects preset file as a bin tree.
#include "BE/BinTree.h"

namespace BE {

// Never empty: a file that does not read gives an empty root bin (and a
// recorded error).
Ref<IBinTree> LoadEffectsPresetTree(const PlatformString& path);

}  // namespace BE
