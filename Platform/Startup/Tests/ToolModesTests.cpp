// The tools' views: a guided step told to a tool's view before the tool
// opened asks the workspace for the view, and the view's class must then be
// known, though no tool has started and the manager loads no module for it.
#include <gtest/gtest.h>

#include "StartupEditor/ToolModes.h"
#include "Tesk/Module.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace {

TEST(ToolModes, ARequestOfAToolsViewLoadsTheToolSoItsClassIsKnown) {
    const struct {
        const qelcore::utility::PlatformString* view;
        const qelcore::utility::Guid* classID;
    } tools[] = {{&WSP::kMTViewID, &WSP::kMTViewClassID}, {&WSP::kTRViewID, &WSP::kTRViewClassID}};
    Tesk::Module::Initialize();
    Startup::ToolModes modes;
    for (const auto& tool : tools) {
        const std::string name = qelcore::utility::UTF16to8(*tool.view);
        ASSERT_FALSE(qelcore::classref::ClassFactory::IsRegistered(*tool.classID)) << name << " was loaded before";
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace,
                                             WSP::LoadViewDependenciesAndRegisterMessage(*tool.view));
        EXPECT_TRUE(qelcore::classref::ClassFactory::IsRegistered(*tool.classID)) << name;
    }
    Tesk::Module::Terminate();
}

}  // namespace
