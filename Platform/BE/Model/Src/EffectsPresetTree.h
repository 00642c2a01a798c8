#pragma once
// LoadTree's file branch: an effects preset file as a bin tree.
#include "BE/BinTree.h"

namespace BE {

// Empty for a path that names nothing; a file that does not read gives an
// empty root bin. Either records an error naming the path.
Ref<IBinTree> LoadEffectsPresetTree(const PlatformString& path);

}  // namespace BE
