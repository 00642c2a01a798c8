#include "StartupEditor/ToolModes.h"

#include <cstdint>
#include <iostream>

#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/FloatingView.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

namespace {
struct ToolModule {
    const qelcore::utility::PlatformString* viewID;
    const qelcore::utility::Guid* classID;
    const char16_t* moduleID;
    std::uint32_t command;  // the tool's command, which its panel answers to
    const char16_t* header;
};

const ToolModule kToolModules[] = {
    {&WSP::kTRViewID, &WSP::kTRViewClassID, Tesk::kTimeRemappingModuleID, WSP::kCmdTimeRemapping, u"Time Remapping"},
    {&WSP::kMTViewID, &WSP::kMTViewClassID, Tesk::kMomentTrimmingModuleID, WSP::kCmdMomentTrimming, u"Trimwise"},
};
const ToolModule* FindToolModule(const qelcore::utility::PlatformString& viewID) {
    for (const auto& tool : kToolModules)
        if (*tool.viewID == viewID) return &tool;
    return nullptr;
}

void LoadToolModule(const ToolModule& tool) {
    try {
        Tesk::CreateHandlerModule(tool.moduleID);
    } catch (const Tesk::ModuleLoadError& e) {
        // The view stays missing; the workspace manager says so for it.
        std::cerr << "tool mode " << qelcore::utility::UTF16to8(*tool.viewID) << ": " << e.what() << '\n';
    }
}
}  // namespace

// Listening to the workspace station before the workspace manager does (it
// starts with the main window, after this), a view request reaches this
// first: a guided step told to a tool's view before the tool opened finds
// its class known by the time the manager registers the view.
ToolModes::ToolModes() {
    qelcore::messaging::AddListener(Dravo::kStation_Workflow, this);
    // Opened again if a manager before this one closed it.
    qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
    qelcore::messaging::AddListener(WSP::kStation_Workspace, this);
}

ToolModes::~ToolModes() { LeaveAllStations(); }

void ToolModes::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* request = message.As<WSP::LoadViewDependenciesAndRegisterMessage>()) {
        const ToolModule* tool = FindToolModule(request->GetViewID());
        if (tool && Tesk::Module::IsInitialized() && !qelcore::classref::ClassFactory::IsRegistered(*tool->classID))
            LoadToolModule(*tool);
        return;
    }
    const auto* mode = message.As<Dravo::SetupWorkflowModeMessage>();
    if (!mode) return;
    if (const ToolModule* tool = FindToolModule(mode->GetViewID())) {
        LoadToolModule(*tool);
        // The tool's view floats over the workspace, centred, until the tool
        // closes it.
        if (auto keeper = WM::StageKeeper::Instance(); keeper && keeper->IsInitialized())
            keeper->ShowPanel(tool->command, keeper.get(), mode->GetViewID(), true, true,
                              WSP::kWSPFloatingViewAlignment_None, 1, tool->header);
    }
}

}  // namespace Startup
