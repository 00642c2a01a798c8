// The library's registrations: the sharing centre's module factory when the
// handler system loads it, the Share page's class when it makes the module.
#include <new>

#include "ShareBay/SharePanel.h"
#include "Tesk/Module.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace ShareBay {

namespace {
// The view's class is registered when the handler system makes the module,
// which it does before it registers the view: the class id lives in another
// library, whose constants may not be made yet while this one loads.
Tesk::Module* CreateSharePanelModule(const Tesk::ModuleID& id) {
    qelcore::classref::ClassFactory::RegisterClassW(
        WSP::kSharingCenterViewClassID, "WSP::kSharingCenterViewClassID", "ShareBay::SharePanel",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<SharePanel>()); });
    return new (std::nothrow) Tesk::Module(id);
}

const bool kShareRegistered = Tesk::Module::RegisterFactory(Tesk::kSharingCenterModuleID, &CreateSharePanelModule);
}  // namespace

}  // namespace ShareBay
