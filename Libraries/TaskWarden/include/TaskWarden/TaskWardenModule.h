#pragma once
// The library's resource module, made when the library loads.
#include <memory>

#include "Kasp/Module.h"

namespace WFM {

std::shared_ptr<Kasp::Module>& GetModule();
std::shared_ptr<Kasp::Module>& GetResourceCollection();
// Never filled by the library itself.
std::shared_ptr<Kasp::Module>& GetLocalizedModule();
std::shared_ptr<Kasp::Module>& GetLocalizedResourceCollection();

}  // namespace WFM
