#pragma once
// The library's resource modules. GetModule is filled when the library
// loads; GetLocalizedModule is never filled by the library (the host may).
#include <memory>

#include "Kasp/Module.h"

namespace KitPanel {

std::shared_ptr<Kasp::Module>& GetModule();
std::shared_ptr<Kasp::Module>& GetLocalizedModule();

}  // namespace KitPanel
