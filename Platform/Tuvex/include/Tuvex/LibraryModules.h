#pragma once
// A library's own module and its localized module, as the library's module
// accessors hand them out. The module is made from the library's instance as
// the library loads; both are released as it unloads, so no module outlives
// the code whose resources it holds. A library keeps one in a function-local
// static (a call made while another library starts up still finds it) and
// touches it from a namespace-scope constant, so it is made at load:
//
//   Tuvex::LibraryModules& Modules() {
//       static Tuvex::LibraryModules modules(CwThisModuleInstance());
//       return modules;
//   }
//   const Tuvex::LibraryModules& gModules = Modules();
#include <memory>

#include "Tuvex/ResourceCollection.h"

namespace Tuvex {

class LibraryModules {
public:
    explicit LibraryModules(HINSTANCE instance) : mInstance(instance) { Module::Create(instance, mModule); }
    ~LibraryModules() {
        mModule.reset();
        mLocalized.reset();
    }
    LibraryModules(const LibraryModules&) = delete;
    LibraryModules& operator=(const LibraryModules&) = delete;

    HINSTANCE GetInstance() const { return mInstance; }
    std::shared_ptr<Module>& GetModule() { return mModule; }
    std::shared_ptr<Module>& GetLocalizedModule() { return mLocalized; }
    ResourceCollection* GetResourceCollection() const { return mModule ? mModule->GetResourceCollection() : nullptr; }
    ResourceCollection* GetLocalizedResourceCollection() const {
        return mLocalized ? mLocalized->GetResourceCollection() : nullptr;
    }

private:
    HINSTANCE mInstance;
    std::shared_ptr<Module> mModule;
    std::shared_ptr<Module> mLocalized;
};

}  // namespace Tuvex
