/*
 * Sets the library up when it is loaded and lets go of its modules at unload, through one static
 * object. Loading finds the library's base address, creates a Kasp::Module from it, stores that in
 * a shared holder and registers the Trimwise workflow class.
 */
#include "Workflow/WorkflowModule.h"

#include <dlfcn.h>

#include "Workflow/MomentTrimmingWorkflow.h"
#include "Workflow/WorkflowIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace WF {

// Defined before the entry below: objects of one file are built in order,
// those of different files in no order the entry could rely on.
const qelcore::utility::Guid kGlowmendClassID{"F1F29512-FFFD-409D-80A5-23128407E841"};
const qelcore::utility::Guid kKenBurnsClassID{"BEB91BB9-1C94-4F11-AF77-C4A23522DF75"};
const qelcore::utility::Guid kMomentTrimmingClassID{"95932F75-55F8-43DB-BB9F-706E9AC78BCF"};
const qelcore::utility::Guid kTimeRemappingClassID{"62F265AB-EB2F-444F-BB7F-DB88747A3D25"};

std::shared_ptr<Kasp::Module>& GetModule() {
    // Built on first use, so the entry object can call this during static initialisation.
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
            // No workflow id is passed, so an object made through the class factory carries an
            // empty one.
            qelcore::classref::InterfaceRef<> made(qelcore::classref::MakeRef<MomentTrimmingWorkflow>());
            if (!made) throw qelcore::classref::InterfaceNotFoundException();
            return made;
        });
}

namespace {

void* ThisInstance() {
    Dl_info info{};
    // Looking up a function of this library yields this library's base, not the main program's; a
    // failed lookup gives null.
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
        // This holder was built while the constructor ran, so it outlives the entry object and can
        // still be reset here.
        GetModule().reset();
        GetLocalizedModule().reset();
    }
} gModuleEntry;

}  // namespace

}  // namespace WF
