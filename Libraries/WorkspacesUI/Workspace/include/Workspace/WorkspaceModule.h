#pragma once
// The library's resource module (made when the library loads, dropped when it
// unloads) and the slot for a localised module that an outside caller may fill.
#include <memory>

#include "Tuvex/ResourceCollection.h"

namespace WSP {

std::shared_ptr<Tuvex::Module>& GetModule();
// The splitter pictures are found here.
Tuvex::ResourceCollection* GetResourceCollection();
// Never filled by the library itself.
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
// Null while no localised module is set.
Tuvex::ResourceCollection* GetLocalizedResourceCollection();

// Names of the splitter pictures in the module.
inline constexpr const char* kSplitterBackgroundPicture = "splitterBackground.png";
inline constexpr const char* kSplitterGripperVerticalPicture = "splittergripperVertical.png";
inline constexpr const char* kSplitterGripperHorizontalPicture = "splittergripperHorizontal.png";

}  // namespace WSP
