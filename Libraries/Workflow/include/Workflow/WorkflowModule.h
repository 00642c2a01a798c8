#pragma once
// The library's resource module and its class registration, made when the
// library loads.
#include <memory>

#include "Kasp/Module.h"

namespace WF {

std::shared_ptr<Kasp::Module>& GetModule();
std::shared_ptr<Kasp::Module>& GetResourceCollection();
// Never filled by the library itself.
std::shared_ptr<Kasp::Module>& GetLocalizedModule();
std::shared_ptr<Kasp::Module>& GetLocalizedResourceCollection();

// Registers the Trimwise workflow with the class factory (the other three
// workflows are made only by the workflow factory). Runs when the library loads.
void RegisterCommonClasses();

}  // namespace WF
