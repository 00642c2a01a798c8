#pragma once
// Every player of the process, as far as the UI needs them: views stop them
// all before an edit or a selection change. Players register how they stop.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Tuvex {

class PlayerControl {
public:
    // Unregisters on destruction (or on Reset); movable, not copyable.
    class Registration {
    public:
        Registration() = default;
        explicit Registration(std::uint64_t id) : mID(id) {}
        Registration(Registration&& other) noexcept : mID(other.mID) { other.mID = 0; }
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Reset(); }
        void Reset();

    private:
        std::uint64_t mID = 0;
    };

    // Stops each registered player (in the order they registered); a stop
    // that unregisters another player keeps that one from being called.
    static void StopAllPlayers();
    [[nodiscard]] static Registration RegisterPlayer(std::function<void()> stop);
    static std::size_t GetPlayerCount();
    // How often StopAllPlayers ran (for tests).
    static std::size_t GetStopAllCount();
    static void ResetStopAllCount();
};

}  // namespace Tuvex
