// Handler modules loaded on demand from real shared libraries.
#include <gtest/gtest.h>

#include "Handlers/TestHandler.h"
#include "Tesk/HandlerModules.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {
using Tesk::ModuleLoadError;

// Each test runs between its own Initialize and Terminate. The reset follows Terminate, so the
// modules are destroyed before the test's library and factory settings are dropped.
class HandlerModuleTest : public ::testing::Test {
protected:
    void SetUp() override { Tesk::Module::Initialize(); }
    void TearDown() override {
        Tesk::Module::Terminate();
        Tesk::Testing::ResetHandlerModules();
    }
};

TEST_F(HandlerModuleTest, LibraryLoadsOnceAndItsFactoryMakesTheModule) {
    Tesk::Testing::SetHandlerLibrary(TestHandler::kModuleID, "TeskTestHandler");
    // These counters run on for the whole process, so the test compares against their values at
    // the start instead of fixed numbers.
    const int loads = Tesk::Testing::GetHandlerLibraryLoadCount();
    const int made = TestHandler::HandlerModule::Made();
    auto* module = Tesk::CreateHandlerModule(TestHandler::kModuleID);
    ASSERT_NE(module, nullptr);
    // The cast succeeds only if the factory registered by the library made the object; a plain
    // Tesk::Module would give null.
    EXPECT_NE(dynamic_cast<TestHandler::HandlerModule*>(module), nullptr);
    EXPECT_EQ(module->GetModuleID(), TestHandler::kModuleID);
    // A second request returns the same pointer, and the count below shows that nothing more was
    // made.
    EXPECT_EQ(Tesk::CreateHandlerModule(TestHandler::kModuleID), module);
    EXPECT_EQ(TestHandler::HandlerModule::Made(), made + 1);

    // Terminate destroys the module; after Initialize it is made again
    // without loading the library again.
    const int destroyed = TestHandler::HandlerModule::Destroyed();
    Tesk::Module::Terminate();
    EXPECT_EQ(TestHandler::HandlerModule::Destroyed(), destroyed + 1);
    Tesk::Module::Initialize();
    ASSERT_NE(Tesk::CreateHandlerModule(TestHandler::kModuleID), nullptr);
    EXPECT_EQ(TestHandler::HandlerModule::Made(), made + 2);
    // At most one load rather than exactly one, since an earlier test in the same process may have
    // loaded the library already.
    EXPECT_LE(Tesk::Testing::GetHandlerLibraryLoadCount(), loads + 1);
}

TEST_F(HandlerModuleTest, FailuresThrowModuleLoadErrorAndAreRetried) {
    struct Case {
        const char* what;
        const char16_t* id;
        const char* stem;  // null: no table entry
        bool loads;
    };
    const Case cases[] = {
        {"unknown id", u"Tesk.Test.Unknown", nullptr, false},
        {"missing library", u"Tesk.Test.Missing", "TeskTestDoesNotExist", false},
        {"library without a creator", u"Tesk.Test.NoCreator", "TeskTestNoCreator", false},
        {"library with the creator export", u"Tesk.Test.ExportOnly", "TeskTestExportOnly", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stem) Tesk::Testing::SetHandlerLibrary(c.id, c.stem);
        // This library registers no factory, so its exported creator has to make the module, with
        // the id it was asked for.
        if (c.loads) {
            auto* module = Tesk::CreateHandlerModule(c.id);
            ASSERT_NE(module, nullptr);
            EXPECT_EQ(module->GetModuleID(), c.id);
            continue;
        }
        // A failure must not be remembered: both attempts have to throw.
        for (int attempt = 0; attempt < 2; ++attempt) {  // the second call tries again
            try {
                Tesk::CreateHandlerModule(c.id);
                // Reached only when the call above returned instead of throwing.
                ADD_FAILURE() << "no error";
            } catch (const ModuleLoadError& e) {
                EXPECT_EQ(e.GetModuleID(), c.id);
                // Loader text is expected even for the unknown id, which names no library to load.
                EXPECT_FALSE(e.GetLoaderText().empty());
                // The id is UTF-16 and what() is bytes, so the search uses the id's UTF-8 form.
                EXPECT_NE(std::string(e.what()).find(qelcore::utility::UTF16to8(c.id)), std::string::npos);
            }
        }
    }
    // A missing library that appears later loads on the next call.
    Tesk::Testing::SetHandlerLibrary(u"Tesk.Test.Missing", "TeskTestExportOnly");
    // This id failed twice in the loop above; it works now because the table names another
    // library.
    EXPECT_NE(Tesk::CreateHandlerModule(u"Tesk.Test.Missing"), nullptr);
}

TEST_F(HandlerModuleTest, CreatorThatThrowsOrMakesNothingIsAnError) {
    int calls = 0;
    // The hook throws on its first call and returns null on its second, so the two requests below
    // cover both kinds of failure.
    Tesk::Testing::SetOutsideModuleFactory(Tesk::kHistoryModuleID, [&](const Tesk::ModuleID&) -> Tesk::Module* {
        if (++calls == 1) throw std::runtime_error("no memory");
        return nullptr;
    });
    EXPECT_THROW(Tesk::CreateHandlerModule(Tesk::kHistoryModuleID), ModuleLoadError);
    EXPECT_THROW(Tesk::CreateHandlerModule(Tesk::kHistoryModuleID), ModuleLoadError);
    // Both requests reached the hook, so the first failure was not kept as the answer.
    EXPECT_EQ(calls, 2);
    // Outside modules without a hook are plain modules.
    auto* info = Tesk::CreateHandlerModule(Tesk::kInfoModuleID);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetModuleID(), Tesk::kInfoModuleID);
}

TEST_F(HandlerModuleTest, ExceptionsAndMessagesKeepTheirTypesAcrossTheLibrary) {
    Tesk::Testing::SetHandlerLibrary(TestHandler::kModuleID, "TeskTestHandler");
    ASSERT_NE(Tesk::CreateHandlerModule(TestHandler::kModuleID), nullptr);
    // The throw happens inside the library and the catch here, so this passes only if both sides
    // agree on the exception's type.
    EXPECT_THROW(TestHandler::Throw(), TestHandler::HandlerError);
    // The catcher has to listen before the broadcast, on the station name that Broadcast uses
    // inside the library.
    qelcore::testing::MessageCatcher catcher(qelcore::utility::ImmutableString("Tesk.Test.Handler"));
    TestHandler::Broadcast(7);
    // Counting goes by message type, so a type that differed across the library would give 0.
    ASSERT_EQ(catcher.Count<TestHandler::HandlerMessage>(), 1u);
}

}  // namespace
