// The application-object base and the library initializer's hold on the
// shortcut service.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Widgetry/Initializer.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"

namespace {

// The instance exists only while an application object does: null before, the stub itself during,
// null again after its scope. The 3 given to the constructor must come back through the instance.
TEST(VoskApplication, InstanceIsThePlatformsApplicationObject) {
    EXPECT_EQ(Tuvex::VoskApplication::Instance(), nullptr);
    {
        Tuvex::Testing::StubApplication application{u"Test", 3};
        EXPECT_EQ(Tuvex::VoskApplication::Instance(), &application);
        EXPECT_EQ(Tuvex::VoskApplication::Instance()->GetInteractionState(), 3);
    }
    EXPECT_EQ(Tuvex::VoskApplication::Instance(), nullptr);
}

TEST(WidgetryInitializer, InstallsTheManagerForItsLifetime) {
    // Needs a process in which no manager is left over from an earlier test.
    EXPECT_EQ(Tuvex::ShortcutManager::Instance(), nullptr);
    // Outlives the manager it points to, so it must not be followed after the block.
    Tuvex::ShortcutManager* first = nullptr;
    {
        Widgetry::Initializer initializer;
        first = Tuvex::ShortcutManager::Instance();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, Tuvex::ShortcutManagerImpl::Get());
    }
    EXPECT_EQ(Tuvex::ShortcutManager::Instance(), nullptr);
    EXPECT_EQ(Tuvex::ShortcutManagerImpl::Get(), nullptr);

    // A manager made before the initializer is kept, not replaced.
    auto& early = Tuvex::ShortcutManagerImpl::GetOrCreate();
    {
        Widgetry::Initializer initializer;
        EXPECT_EQ(Tuvex::ShortcutManager::Instance(), &early);
    }
    // A second lifetime registers a fresh manager.
    {
        Widgetry::Initializer initializer;
        // Only presence is checked. A new manager may land at an old address, so comparing
        // pointers would prove nothing.
        EXPECT_NE(Tuvex::ShortcutManager::Instance(), nullptr);
    }
    EXPECT_EQ(Tuvex::ShortcutManager::Instance(), nullptr);
}

}  // namespace
