/*
 * Checks that modules are made from registered factories only while the module system runs, and
 * that video and audio have a default transition. A factory is registered under an id, Initialize
 * then lets GetModule make the module, and Terminate destroys it while the registration stays
 * until it is removed. CountingModule counts its living instances, so the test sees both the
 * making and the destroying.
 */
#include <gtest/gtest.h>

#include "Tesk/Module.h"
#include "Tesk/Transitions.h"

namespace {

struct CountingModule : Tesk::Module {
    static inline int alive = 0;
    explicit CountingModule(const Tesk::ModuleID& id) : Module(id) { ++alive; }
    ~CountingModule() override { --alive; }
};

TEST(TeskModule, FactoryRegistrationAndLifetime) {
    const Tesk::ModuleID id = u"Test.Module.Counting";
    auto factory = [](const Tesk::ModuleID& moduleID) -> Tesk::Module* { return new CountingModule(moduleID); };
    ASSERT_TRUE(Tesk::Module::RegisterFactory(id, factory));
    EXPECT_FALSE(Tesk::Module::RegisterFactory(id, factory));  // the first registration keeps the id
    // An empty id and an empty factory are both refused.
    EXPECT_FALSE(Tesk::Module::RegisterFactory(u"", factory));
    EXPECT_FALSE(Tesk::Module::RegisterFactory(u"Test.Module.Empty", {}));

    EXPECT_EQ(Tesk::Module::GetModule(id), nullptr);  // the system is not running yet
    Tesk::Module::Initialize();
    Tesk::Module* made = Tesk::Module::GetModule(id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetModuleID(), id);
    EXPECT_EQ(Tesk::Module::GetModule(id), made);  // made once
    // An id without a factory gives null even while the system runs.
    EXPECT_EQ(Tesk::Module::GetModule(Tesk::kStoryrailModuleID), nullptr);
    EXPECT_EQ(CountingModule::alive, 1);

    Tesk::Module::Terminate();
    EXPECT_EQ(CountingModule::alive, 0);
    EXPECT_TRUE(Tesk::Module::IsFactoryRegistered(id));
    EXPECT_TRUE(Tesk::Module::UnregisterFactory(id));
}

TEST(TeskTransitions, DefaultTransitionPerMediaType) {
    qelmediatypes::TickTime duration = qelmediatypes::kTime_Zero;
    auto video = Tesk::FindDefaultTransition({}, BE::kMediaType_Video, &duration);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->GetMediaType(), BE::kMediaType_Video);
    EXPECT_EQ(duration, qelmediatypes::kTime_OneSecond);
    EXPECT_TRUE(Tesk::FindDefaultTransition({}, BE::kMediaType_Audio, nullptr));
    // Set back to zero because the video lookup left one second here; the check below then shows
    // that a failed lookup writes nothing.
    duration = qelmediatypes::kTime_Zero;
    EXPECT_FALSE(Tesk::FindDefaultTransition({}, BE::kMediaType_Any, &duration));
    EXPECT_EQ(duration, qelmediatypes::kTime_Zero);
}
}  // namespace
