// The library's registrations, made when the handler system loads it: the
// module of the timeline's id and the view's class.
#include <new>

#include "Tesk/Module.h"
#include "TeskTimeline/TimelinePanel.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace TeskTimeline {

namespace {
const bool kTimelineRegistered = [] {
    Tesk::Module::RegisterFactory(Tesk::kTimelineModuleID,
                                  [](const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); });
    qelcore::classref::ClassFactory::RegisterClassW(
        WSP::kTimelineClassID, "WSP::kTimelineClassID", "TeskTimeline::TimelinePanel",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<TimelinePanel>()); });
    return true;
}();
}  // namespace

}  // namespace TeskTimeline
