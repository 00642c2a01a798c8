// The handler system loads the console library by its module id; the
// library's own registrations make the module and the console window.
// This binary does not link the library: the loader opens it.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "PromptBay/ConsoleClassIDs.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : type.name();
}

TEST(ConsoleModule, LoadingTheLibraryRegistersTheConsole) {
    EXPECT_FALSE(Tesk::Module::IsFactoryRegistered(Tesk::kConsoleModuleID));
    EXPECT_FALSE(qelcore::classref::ClassFactory::IsRegistered(PromptBay::GetConsoleWindowClassID()));
    Tesk::Module::Initialize();
    Tesk::Module* module = Tesk::CreateHandlerModule(Tesk::kConsoleModuleID);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(Tesk::Module::IsFactoryRegistered(Tesk::kConsoleModuleID));
    EXPECT_EQ(module->GetModuleID(), Tesk::kConsoleModuleID);
    EXPECT_EQ(TypeName(typeid(*module)), "PromptBay::ConsoleModule");
    EXPECT_EQ(Tesk::CreateHandlerModule(Tesk::kConsoleModuleID), module);  // made once
    EXPECT_EQ(Tesk::Testing::GetHandlerLibraryLoadCount(), 1);

    // The console window answers the workspace view interface.
    auto view = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(PromptBay::GetConsoleWindowClassID());
    ASSERT_TRUE(view);
    EXPECT_EQ(TypeName(typeid(*view.get())), "PromptBay::ConsoleWindow");
    void* unknown = nullptr;
    EXPECT_EQ(view->QueryInterface(qelcore::utility::Guid{"{00000000-0000-0000-0000-00000000BEEF}"}, &unknown),
              qelcore::classref::kResult_NoInterface);
    EXPECT_EQ(unknown, nullptr);
    view.Reset();
    Tesk::Module::Terminate();
}

}  // namespace
