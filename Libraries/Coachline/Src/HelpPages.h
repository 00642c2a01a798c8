#pragma once
// The help page the "more info" link of a guided-edit step opens.
#include <cstdint>

#include "Dravo/HelpCenter.h"

namespace GEW {

// The page of a step id (a child's own step ids included); the help center's
// home page for every step without a page of its own.
Dravo::HelpPageID HelpPageOfStep(std::uint32_t step);

}  // namespace GEW
