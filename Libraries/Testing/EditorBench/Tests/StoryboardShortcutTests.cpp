// The storyboard's keyboard-shortcut context as the editor starts it: the
// application's context comes first, the storyboard adds its own when its
// library loads, a click on the storyboard puts that one on duty, and the
// application's keys still answer then.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Dravo/Dravo.h"
#include "Dravo/SharedPlayer.h"
#include "EditorBench/EditorBench.h"
#include "Tuvex/CommandContext.h"
#include "Tuvex/Keys.h"
#include "Tuvex/ShortcutManager.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using EditorBench::Bench;

std::vector<std::string> ContextNames() {
    std::vector<std::string> names;
    auto* shortcuts = Tuvex::ShortcutManager::Instance();
    for (std::uint64_t i = 0; shortcuts && i < shortcuts->GetContextCount(); ++i)
        names.push_back(shortcuts->GetContextAt(i)->GetName());
    return names;
}

bool Playing() {
    const auto player = Dravo::GetSharedPlayer(Dravo::GetActiveSequence());
    return player && player->GetPlaySpeed() != 0;
}

TEST(StoryboardShortcuts, TheStoryboardsContextExistsAndSpaceStillPlaysAfterAClickOnIt) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    EXPECT_EQ(ContextNames(), (std::vector<std::string>{"global", "storyrail"}));
    auto* shortcuts = Tuvex::ShortcutManager::Instance();
    ASSERT_NE(shortcuts, nullptr);
    // The editor's own set is read: Space plays.
    const auto& global = shortcuts->GetContext("global")->GetFullKeyCommandMap();
    ASSERT_EQ(global.count(Tuvex::KeySpec(Tuvex::VK::kSpace, false, false, false)), 1u);

    ASSERT_FALSE(bench.ScreenRect(WSP::kStoryrailViewID).IsEmpty());
    bench.Click(bench.ScreenPoint(WSP::kStoryrailViewID));
    EXPECT_EQ(shortcuts->GetActiveContextName(), "storyrail");

    ASSERT_FALSE(Playing());
    bench.Key(Tuvex::VK::kSpace);
    EXPECT_TRUE(Playing());
    bench.Key(Tuvex::VK::kSpace);
    EXPECT_FALSE(Playing());
}

}  // namespace
