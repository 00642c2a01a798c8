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
#include "qelcore/utility/UTF.h"

namespace Startup {

namespace {
struct ToolModule {
    const qelcore::utility::PlatformString* viewID;
    const char16_t* moduleID;
    std::uint32_t command;  // the tool's command, which its panel answers to
    const char16_t* header;
};

const ToolModule kToolModules[] = {
    {&WSP::kTRViewID, Tesk::kTimeRemappingModuleID, WSP::kCmdTimeRemapping, u"Time Remapping"},
    {&WSP::kMTViewID, Tesk::kMomentTrimmingModuleID, WSP::kCmdMomentTrimming, u"Trimwise"},
};
}  // namespace

ToolModes::ToolModes() { qelcore::messaging::AddListener(Dravo::kStation_Workflow, this); }

ToolModes::~ToolModes() { LeaveAllStations(); }

void ToolModes::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* mode = message.As<Dravo::SetupWorkflowModeMessage>();
    if (!mode) return;
    for (const auto& tool : kToolModules) {
        if (*tool.viewID != mode->GetViewID()) continue;
        try {
            Tesk::CreateHandlerModule(tool.moduleID);
        } catch (const Tesk::ModuleLoadError& e) {
            // The view stays missing; the workspace manager says so for it.
            std::cerr << "tool mode " << qelcore::utility::UTF16to8(mode->GetViewID()) << ": " << e.what() << '\n';
        }
        // The tool's view floats over the workspace, centred, until the tool
        // closes it.
        if (auto keeper = WM::StageKeeper::Instance(); keeper && keeper->IsInitialized())
            keeper->ShowPanel(tool.command, keeper.get(), mode->GetViewID(), true, true,
                              WSP::kWSPFloatingViewAlignment_None, 1, tool.header);
        return;
    }
}

}  // namespace Startup
