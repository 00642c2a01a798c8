#pragma once
// The plug-in's resource module, made when the library loads and dropped when
// it unloads.
#include <memory>

namespace Tuvex {
class Module;
}

namespace SharingCenter {

// The module-wide holder; empty outside the library's load.
std::shared_ptr<Tuvex::Module>& GetModuleHolder();

}  // namespace SharingCenter
