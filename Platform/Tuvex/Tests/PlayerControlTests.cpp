// Stopping every registered player.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Tuvex/PlayerControl.h"

namespace {
using Tuvex::PlayerControl;

TEST(PlayerControlTest, StopsRegisteredPlayersInOrderUntilUnregistered) {
    std::string stopped;
    const auto base = PlayerControl::GetPlayerCount();
    std::optional<PlayerControl::Registration> second;
    auto first = PlayerControl::RegisterPlayer([&] {
        stopped += "1";
        second.reset();  // a stop that ends another player: that one is not called
    });
    second = PlayerControl::RegisterPlayer([&] { stopped += "2"; });
    auto third = PlayerControl::RegisterPlayer([&] { stopped += "3"; });
    EXPECT_EQ(PlayerControl::GetPlayerCount(), base + 3);
    PlayerControl::StopAllPlayers();
    EXPECT_EQ(stopped, "13");

    // Moving a registration keeps one entry; resetting ends it.
    PlayerControl::Registration moved = std::move(third);
    EXPECT_EQ(PlayerControl::GetPlayerCount(), base + 2);
    moved.Reset();
    first.Reset();
    EXPECT_EQ(PlayerControl::GetPlayerCount(), base);
    auto none = PlayerControl::RegisterPlayer({});  // nothing to call: not registered
    EXPECT_EQ(PlayerControl::GetPlayerCount(), base);
    stopped.clear();
    PlayerControl::StopAllPlayers();
    EXPECT_EQ(stopped, "");
}

}  // namespace
