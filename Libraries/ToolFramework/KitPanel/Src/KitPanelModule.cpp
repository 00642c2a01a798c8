/*
 * Ties the library's load and unload to its module object and its panel classes. On load, a
 * constructor function finds the library's base address, creates the module from it, publishes it
 * through GetModule and registers one creation callback per row of a table. On unload, a
 * destructor function empties both module holders. The holders themselves stay allocated, so the
 * references handed out remain valid until the process ends.
 */
#include "KitPanel/KitPanelModule.h"

#include <dlfcn.h>

#include "KitPanel/BackgroundKitPanel.h"
#include "KitPanel/ImageKitPanel.h"
#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/TextKitPanel.h"
#include "KitPanel/TitleShapeKitPanel.h"
#include "PanelClasses.h"
#include "qelcore/classref/ClassFactory.h"

namespace KitPanel {

std::shared_ptr<Kasp::Module>& GetModule() {
    // Never destroyed: the detach step empties it, and exit-time destructors
    // must not run before that.
    static auto* holder = new std::shared_ptr<Kasp::Module>();
    return *holder;
}

std::shared_ptr<Kasp::Module>& GetLocalizedModule() {
    static auto* holder = new std::shared_ptr<Kasp::Module>();
    return *holder;
}

namespace {

// The address of GetModule lies in the loaded image that holds it, so dladdr can report that
// image's base address. The result is null when dladdr finds no image.
void* ThisLibraryInstance() {
    Dl_info info{};
    return ::dladdr(reinterpret_cast<const void*>(&GetModule), &info) ? info.dli_fbase : nullptr;
}

using CreateFunction = void (*)(qelcore::classref::InterfaceRef<qelcore::classref::Unknown>&);

// The id is held by reference, so a row may only name an id that outlives the table, as the
// namespace-scope constants do.
struct PanelClass {
    const qelcore::utility::Guid& id;
    const char* idName;
    const char* className;
    CreateFunction create;  // null: the class is not built into this library
};

void RegisterPanelClasses() {
    const PanelClass classes[] = {
        {kTextKitPanelClassID, "KitPanel::kTextKitPanelClassID", "KitPanel::TextKitPanel", &internal::CreatePanel<TextKitPanel>},
        {kTitleShapeKitPanelClassID, "KitPanel::kTitleShapeKitPanelClassID", "KitPanel::TitleShapeKitPanel",
         &internal::CreatePanel<TitleShapeKitPanel>},
        {kImageKitPanelClassID, "KitPanel::kImageKitPanelClassID", "KitPanel::ImageKitPanel", &internal::CreatePanel<ImageKitPanel>},
        {kBackgroundKitPanelClassID, "KitPanel::kBackgroundKitPanelClassID", "KitPanel::BackgroundKitPanel",
         &internal::CreatePanel<BackgroundKitPanel>},
    };
    for (const auto& panelClass : classes) {
        if (!panelClass.create) continue;
        // The callback can run long after this loop and its local table are gone, so it captures a
        // copy of the function pointer and not the row.
        const CreateFunction create = panelClass.create;
        qelcore::classref::ClassFactory::RegisterClassW(panelClass.id, panelClass.idName, panelClass.className,
                                                        [create] {
                                                            qelcore::classref::InterfaceRef<qelcore::classref::Unknown> object;
                                                            create(object);
                                                            return object;
                                                        });
    }
}

// Process attach: the resource module first, then the panel classes.
__attribute__((constructor)) void OnProcessAttach() {
    std::shared_ptr<Kasp::Module> module;
    Kasp::Module::Create(ThisLibraryInstance(), module);
    // Published before the classes are registered, so a panel created through the class factory
    // already finds the module in place.
    GetModule() = module;
    RegisterPanelClasses();
}

__attribute__((destructor)) void OnProcessDetach() {
    // This drops only the holder's share; the module lives on while another shared_ptr still owns
    // it.
    GetModule().reset();
    GetLocalizedModule().reset();
}

}  // namespace

}  // namespace KitPanel
