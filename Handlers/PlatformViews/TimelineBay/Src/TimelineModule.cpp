// The library's registrations: the timeline's module factory when the
// handler system loads it, the view's class when it makes the module.
#include <new>

#include "Tesk/Module.h"
#include "TimelineBay/TimelinePanel.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace TimelineBay {

namespace {
// The view's class is registered when the handler system makes the module,
// which it does before it registers the view: the class id lives in another
// library, whose constants may not be made yet while this one loads.
Tesk::Module* CreateTimelinePanelModule(const Tesk::ModuleID& id) {
    qelcore::classref::ClassFactory::RegisterClassW(
        WSP::kTimelineClassID, "WSP::kTimelineClassID", "TimelineBay::TimelinePanel",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<TimelinePanel>()); });
    return new (std::nothrow) Tesk::Module(id);
}

const bool kTimelineRegistered = Tesk::Module::RegisterFactory(Tesk::kTimelineModuleID, &CreateTimelinePanelModule);
}  // namespace

}  // namespace TimelineBay
