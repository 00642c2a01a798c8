// The handler system loads the project views' library by its module id; the
// library's registrations make the module, Project Assets and Add Media.
// This binary does not link the library: the loader opens it.
#include <gtest/gtest.h>

#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Tuvex/ViewBase.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

TEST(ProjectModule, LoadingTheLibraryRegistersAssetsAndAddMedia) {
    EXPECT_FALSE(qelcore::classref::ClassFactory::IsRegistered(WSP::kProjectViewClassID));
    Tesk::Module::Initialize();
    Tesk::Module* module = Tesk::CreateHandlerModule(Tesk::kProjectModuleID);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetModuleID(), Tesk::kProjectModuleID);
    EXPECT_EQ(Tesk::CreateHandlerModule(Tesk::kProjectModuleID), module);  // made once
    EXPECT_EQ(Tesk::Testing::GetHandlerLibraryLoadCount(), 1);
    const std::pair<const qelcore::utility::Guid*, const char*> views[] = {
        {&WSP::kProjectViewClassID, "ProjectAssets"}, {&WSP::kAddMediaViewClassID, "AddMedia"}};
    for (const auto& [classID, name] : views) {
        auto view = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(*classID);
        ASSERT_TRUE(view) << name;
        ASSERT_NE(view->GetView(), nullptr);
        EXPECT_EQ(view->GetView()->GetName(), name);
    }
    Tesk::Module::Terminate();
}

}  // namespace
