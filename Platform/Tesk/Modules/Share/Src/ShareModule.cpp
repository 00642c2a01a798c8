// The library's registrations, made when the handler system loads it: the
// module of the sharing centre's id and the Share page's class.
#include <new>

#include "Tesk/Module.h"
#include "TeskShare/SharePanel.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace TeskShare {

namespace {
const bool kShareRegistered = [] {
    Tesk::Module::RegisterFactory(Tesk::kSharingCenterModuleID,
                                  [](const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); });
    qelcore::classref::ClassFactory::RegisterClassW(
        WSP::kSharingCenterViewClassID, "WSP::kSharingCenterViewClassID", "TeskShare::SharePanel",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<SharePanel>()); });
    return true;
}();
}  // namespace

}  // namespace TeskShare
