#include "Workflow/WorkflowModule.h"

#include <dlfcn.h>

#include "Workflow/MomentTrimmingWorkflow.h"
#include "Workflow/WorkflowIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace WF {

std::shared_ptr<Kasp::Module>& GetModule() {
    static std::shared_ptr<Kasp::Module> holder;
    return holder;
}

std::shared_ptr<Kasp::Module>& GetResourceCollection() { return GetModule(); }

std::shared_ptr<Kasp::Module>& GetLocalizedModule() {
    static std::shared_ptr<Kasp::Module> holder;
    return holder;
}

std::shared_ptr<Kasp::Module>& GetLocalizedResourceCollection() { return GetLocalizedModule(); }

void RegisterCommonClasses() {
    qelcore::classref::ClassFactory::RegisterClassW(
        kMomentTrimmingClassID, "WF::kMomentTrimmingClassID", "WF::MomentTrimmingWorkflow", [] {
            qelcore::classref::InterfaceRef<> made(qelcore::classref::MakeRef<MomentTrimmingWorkflow>());
            if (!made) throw qelcore::classref::InterfaceNotFoundException();
            return made;
        });
}

namespace {

void* ThisInstance() {
    Dl_info info{};
    return dladdr(reinterpret_cast<const void*>(&GetModule), &info) ? info.dli_fbase : nullptr;
}

// The library's attach and detach.
struct ModuleEntry {
    ModuleEntry() {
        std::shared_ptr<Kasp::Module> module;
        Kasp::Module::Create(ThisInstance(), module);
        GetModule() = module;
        RegisterCommonClasses();
    }
    ~ModuleEntry() {
        GetModule().reset();
        GetLocalizedModule().reset();
    }
} gModuleEntry;

}  // namespace

}  // namespace WF
