/*
 * Checks the property store that sequences and master clips both offer through the same interface.
 * Values are written and read by key, a key can be made read-only, and a refused write posts a
 * warning that arrives once the main thread's queue is pumped.
 */
#include <gtest/gtest.h>

#include "BE/IAction.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Testing/ModelTesting.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using qelcore::utility::ImmutableString;

TEST(Properties, ReadOnlyRefusesKeepsTheValueAndWarns) {
    ProjectBuilder b("V1: A[0,2)");
    // Starts from an empty queue, so that the single warning counted below comes from this test's
    // own refused write.
    qelcore::threads::ClearMainThreadQueue();
    for (Ref<IProperties> props : {Ref<IProperties>{b.Sequence()}, Ref<IProperties>{b.Master("A")}}) {
        ASSERT_TRUE(props);
        const ImmutableString key("TL.SQTimePerPixel");
        qelcore::testing::MessageCatcher warnings(props->GetWarningStation());
        ASSERT_TRUE(props->SetValue(key, SerializeableValue(0.5), false));
        // Has to follow the first write, which would otherwise be refused as well.
        props->SetReadOnly(key, true);
        EXPECT_FALSE(props->SetValue(key, SerializeableValue(2.0), false));
        // Starts at a value other than 0.5, so the check proves that the read filled it in.
        SerializeableValue read(0.0);
        ASSERT_TRUE(props->GetValue(key, read));
        EXPECT_EQ(read.GetDouble(), 0.5);
        EXPECT_EQ(warnings.Count(), 0u);  // posted, delivered by the UI loop
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        EXPECT_EQ(warnings.Count<OverrideReadOnlyPropertyWarningMessage>(), 1u);
        // A read of another kind finds nothing and leaves the record alone.
        SerializeableValue flag(true);
        EXPECT_FALSE(props->GetValue(key, flag));
        EXPECT_TRUE(flag.GetBool());
    }
}

// Property writes bypass the undo history and leave the project unchanged.
TEST(Properties, WriteMakesNoStepAndNoChangeMark) {
    ProjectBuilder b("V1: A[0,2)");
    Ref<IProperties> props{b.Sequence()};
    ASSERT_TRUE(props->SetValue(ImmutableString("Key"), SerializeableValue(std::uint32_t{3}), true));
    EXPECT_FALSE(Ref<IExecutor>{b.Sequence()}->CanUndo());
    EXPECT_FALSE(b.Project()->IsChanged());
}
}  // namespace
