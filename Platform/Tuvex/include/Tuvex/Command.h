#pragma once
// Commands of the command chain: numeric ids or big-endian four-character
// codes, with a phase and a time stamp.
#include <cstdint>
#include <string>

#include "Tuvex/Types.h"

namespace Tuvex {

using CommandID = std::int32_t;

// 'undo' -> 0x756E646F: the first character in the high byte.
constexpr CommandID MakeCommandID(const char (&code)[5]) {
    return static_cast<CommandID>((std::uint32_t(std::uint8_t(code[0])) << 24) |
                                  (std::uint32_t(std::uint8_t(code[1])) << 16) |
                                  (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3])));
}
// The four characters of an id, or its decimal digits when it is not made of
// printable characters (for traces).
std::string CommandIDToString(CommandID id);

// Continuous gestures (drags, held keys) post a begin, continuing and end command.
enum class CommandPhase : std::uint8_t { kNone = 0, kBegin = 1, kContinue = 2, kEnd = 3 };

class Command {
public:
    // Time stamp: the process clock in nanoseconds at construction.
    explicit Command(CommandID id, CommandPhase phase = CommandPhase::kNone);
    Command(CommandID id, CommandPhase phase, std::int64_t timeStampNanos);
    Command(const char (&code)[5]) : Command(MakeCommandID(code)) {}  // NOLINT: 'save' reads as a command
    virtual ~Command() = default;
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;

    CommandID GetID() const { return mID; }
    CommandPhase GetPhase() const { return mPhase; }
    std::int64_t GetTimeStamp() const { return mTimeStamp; }
    bool IsSynthetic() const { return mSynthetic; }

protected:
    bool mSynthetic = false;

private:
    CommandID mID;
    CommandPhase mPhase;
    std::int64_t mTimeStamp;
};

// A command made by the program rather than by the user (menus replayed,
// automation).
class SyntheticCommand : public Command {
public:
    explicit SyntheticCommand(CommandID id, CommandPhase phase = CommandPhase::kNone) : Command(id, phase) {
        mSynthetic = true;
    }
    static bool IsSynthetic(const Command& command) { return command.IsSynthetic(); }
};

// The check mark a menu item shows.
enum class MenuMark : std::uint8_t { kNone = 0, kCheck = 1, kBullet = 2, kDash = 3 };

// Command names (menus, shortcut files) map to ids. Registering a name again
// with another id re-points it; names are case-sensitive.
void RegisterCommandID(const PlatformString& name, CommandID id);
// The id of a registered name, or 0.
CommandID FindCommandID(const PlatformString& name);
// The registered name of an id, or empty.
PlatformString FindCommandName(CommandID id);

}  // namespace Tuvex
