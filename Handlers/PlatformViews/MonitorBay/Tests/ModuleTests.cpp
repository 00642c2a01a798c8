// The handler system loads the monitor's library by its module id; the
// library's own registrations make the module and the monitor views. This
// binary does not link the library: the loader opens it.
#include <gtest/gtest.h>

#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Tuvex/ViewBase.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

TEST(MonitorModule, LoadingTheLibraryRegistersTheMonitorViews) {
    EXPECT_FALSE(qelcore::classref::ClassFactory::IsRegistered(WSP::kMonitorClassID));
    Tesk::Module::Initialize();
    Tesk::Module* module = Tesk::CreateHandlerModule(Tesk::kMonitorModuleID);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetModuleID(), Tesk::kMonitorModuleID);
    EXPECT_EQ(Tesk::CreateHandlerModule(Tesk::kMonitorModuleID), module);  // made once
    EXPECT_EQ(Tesk::Testing::GetHandlerLibraryLoadCount(), 1);
    for (const auto* classID : {&WSP::kMonitorClassID, &WSP::kSourceMonitorClassID}) {
        auto view = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(*classID);
        ASSERT_TRUE(view);
        ASSERT_NE(view->GetView(), nullptr);
        EXPECT_EQ(view->GetView()->GetName(), "Monitor");
    }
    Tesk::Module::Terminate();
}

}  // namespace
