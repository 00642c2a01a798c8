/*
 * Keeps a table of named commands, each with a help text and a factory, and runs a text line by
 * looking up its first word. One mutex guards the table and the count of Initialize calls. Lines
 * run only while that count is above zero, though commands can be registered and listed at any
 * time.
 */
#include <map>
#include <mutex>
#include <vector>

#include "qelcore/console/Console.h"

namespace qelcore::console {

namespace {
struct CommandTable {
    std::mutex mutex;
    int initializeCount = 0;
    struct Entry {
        utility::PlatformString help;
        CommandFactory factory;
    };
    std::map<utility::PlatformString, Entry> commands;
};

CommandTable& TheCommandTable() {
    static auto* registry = new CommandTable();  // outlives static destructors that unregister
    return *registry;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
}  // namespace

void Initialize() {
    auto& r = TheCommandTable();
    std::lock_guard lock(r.mutex);
    ++r.initializeCount;
}

void Terminate() {
    auto& r = TheCommandTable();
    std::lock_guard lock(r.mutex);
    // Calls nest: after two Initialize calls, one Terminate leaves the count at 1 and lines still
    // run. A surplus call stops at zero, so it can't cancel out a later Initialize.
    if (r.initializeCount > 0) --r.initializeCount;
}

bool IsInitialized() {
    auto& r = TheCommandTable();
    std::lock_guard lock(r.mutex);
    return r.initializeCount > 0;
}

bool CommandRegistry::RegisterCommand(const utility::PlatformString& name, const utility::PlatformString& help,
                                      CommandFactory factory) {
    if (name.empty() || !factory) return false;
    auto& r = TheCommandTable();
    std::lock_guard lock(r.mutex);
    // emplace leaves an existing entry alone: a name already taken keeps its first factory and the
    // call returns false.
    return r.commands.emplace(name, CommandTable::Entry{help, std::move(factory)}).second;
}

bool CommandRegistry::UnregisterCommand(const utility::PlatformString& name) {
    auto& r = TheCommandTable();
    std::lock_guard lock(r.mutex);
    return r.commands.erase(name) > 0;
}

bool CommandRegistry::IsRegistered(const utility::PlatformString& name) {
    auto& r = TheCommandTable();
    std::lock_guard lock(r.mutex);
    return r.commands.contains(name);
}

bool ExecuteCommand(const utility::PlatformString& line, UTF16OutputStream& stream, utility::PlatformString* result) {
    (void)stream;  // the stand-in's console system writes nothing of its own
    // Splits the line into name and argument: "  load  a b " gives "load" and "a b ", with the
    // trailing blank kept. A blank line gives an empty name, which RegisterCommand refuses, so the
    // lookup below fails.
    std::size_t begin = 0;
    while (begin < line.size() && IsBlank(line[begin])) ++begin;
    std::size_t end = begin;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const utility::PlatformString name = line.substr(begin, end - begin);
    while (end < line.size() && IsBlank(line[end])) ++end;
    const utility::PlatformString argument = line.substr(end);

    CommandTable::Entry entry;
    {
        auto& r = TheCommandTable();
        std::lock_guard lock(r.mutex);
        if (r.initializeCount == 0) return false;
        auto it = r.commands.find(name);
        if (it == r.commands.end()) return false;
        // Copied, because another thread may unregister the command once the lock is released.
        entry = it->second;
    }
    // Made and run outside the lock: a command may run lines of its own.
    std::unique_ptr<Command> command = entry.factory(name, entry.help);
    if (!command) return false;
    command->Execute(argument);
    // Gets the name of the command, not its output, and stays untouched on failure.
    if (result) *result = name;
    return true;
}

void ListCommands(UTF16OutputStream& stream) {
    // Gathered under the lock and written after it, so a slow stream doesn't block the table.
    std::vector<utility::PlatformString> helps;
    {
        auto& r = TheCommandTable();
        std::lock_guard lock(r.mutex);
        for (const auto& [name, entry] : r.commands) helps.push_back(entry.help.empty() ? name : entry.help);
    }
    for (const auto& help : helps) {
        stream << help << u"\r\n";
        stream.Flush();
    }
}

}  // namespace qelcore::console
