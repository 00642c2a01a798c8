/*
 * Keeps a process-wide list of stop callbacks so that all registered players can be stopped with
 * one call. RegisterPlayer hands back a Registration that owns the entry by its ID, and Reset
 * removes it. The list has no lock of its own.
 */
#include "Tuvex/PlayerControl.h"

#include <map>
#include <vector>

namespace Tuvex {

namespace {
struct PlayerRegistry {
    std::uint64_t lastID = 0;
    std::map<std::uint64_t, std::function<void()>> stops;  // by registration order
};

// Never destroyed: registrations in other libraries may outlive this one's statics.
PlayerRegistry& Players() {
    static auto* registry = new PlayerRegistry;
    return *registry;
}
}  // namespace

PlayerControl::Registration& PlayerControl::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Reset();
        mID = other.mID;
        other.mID = 0;
    }
    return *this;
}

void PlayerControl::Registration::Reset() {
    // ID 0 means nothing is registered; real IDs start at 1 because the counter is raised before
    // use.
    if (mID != 0) Players().stops.erase(mID);
    mID = 0;
}

namespace {
std::size_t gStopAllCount = 0;
}

std::size_t PlayerControl::GetStopAllCount() { return gStopAllCount; }
void PlayerControl::ResetStopAllCount() { gStopAllCount = 0; }

void PlayerControl::StopAllPlayers() {
    ++gStopAllCount;
    // The IDs are copied first because a callback may change the map. One removed meanwhile is
    // skipped, and one added meanwhile is not called.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, stop] : Players().stops) ids.push_back(id);
    for (auto id : ids) {
        auto it = Players().stops.find(id);
        if (it == Players().stops.end()) continue;
        auto stop = it->second;  // the call may unregister it
        stop();
    }
}

PlayerControl::Registration PlayerControl::RegisterPlayer(std::function<void()> stop) {
    auto& r = Players();
    if (!stop) return {};
    r.stops.emplace(++r.lastID, std::move(stop));
    return Registration(r.lastID);
}

std::size_t PlayerControl::GetPlayerCount() { return Players().stops.size(); }

}  // namespace Tuvex
