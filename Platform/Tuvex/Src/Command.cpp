/*
 * Gives commands their ID, phase and time stamp, and keeps one process-wide table between command
 * names and IDs. RegisterCommandID writes both directions under one lock, and the Find functions
 * take the same lock and answer 0 or an empty string for an unknown entry. CommandHandler's base
 * versions decline, which lets a caller try another handler.
 */
#include "Tuvex/Command.h"
#include "Tuvex/CommandHandler.h"

#include <map>
#include <mutex>

#include "qelcore/utility/Timer.h"

namespace Tuvex {

Command::Command(CommandID id, CommandPhase phase)
    : Command(id, phase, qelcore::utility::GetClock().NowNanos()) {}

Command::Command(CommandID id, CommandPhase phase, std::int64_t timeStampNanos)
    : mID(id), mPhase(phase), mTimeStamp(timeStampNanos) {}

// Four printable ASCII bytes are spelled out, high byte first, so 0x43757420 gives "Cut "; one
// unprintable byte turns the whole ID into its decimal number.
std::string CommandIDToString(CommandID id) {
    const auto u = static_cast<std::uint32_t>(id);
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((u >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) return std::to_string(id);
        s.push_back(c);
    }
    return s;
}

namespace {
struct CommandNames {
    std::mutex lock;
    std::map<PlatformString, CommandID> byName;
    std::map<CommandID, PlatformString> byID;
};
CommandNames& Names() {
    static CommandNames names;
    return names;
}
}  // namespace

void RegisterCommandID(const PlatformString& name, CommandID id) {
    auto& n = Names();
    std::lock_guard guard(n.lock);
    n.byName[name] = id;
    n.byID[id] = name;
}

CommandID FindCommandID(const PlatformString& name) {
    auto& n = Names();
    std::lock_guard guard(n.lock);
    const auto it = n.byName.find(name);
    return it == n.byName.end() ? 0 : it->second;
}

PlatformString FindCommandName(CommandID id) {
    auto& n = Names();
    std::lock_guard guard(n.lock);
    const auto it = n.byID.find(id);
    return it == n.byID.end() ? PlatformString{} : it->second;
}

bool CommandHandler::FindCommandStatus(int, bool&, bool&, MenuMark&, PlatformString&) { return false; }
bool CommandHandler::ObeyCommand(const Command&) { return false; }

}  // namespace Tuvex
