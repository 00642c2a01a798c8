#pragma once
// The platform's console command system: named commands, each made by its
// registered factory when a line names it. Thread-safe; a command runs
// outside the registry's lock, so it may run further lines or (un)register
// commands.
#include <functional>
#include <memory>

#include "qelcore/utility/PlatformString.h"
#include "qelcore/utility/UTF16OutputStream.h"

namespace qelcore::console {

// Counted: the system runs from the first Initialize to the matching last
// Terminate. Lines run only while it runs.
void Initialize();
void Terminate();
bool IsInitialized();

class Command {
public:
    Command(utility::PlatformString name, utility::PlatformString help)
        : mName(std::move(name)), mHelp(std::move(help)) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const utility::PlatformString& GetName() const { return mName; }
    const utility::PlatformString& GetHelp() const { return mHelp; }

    // The argument: the rest of the line after the name, leading blanks
    // dropped.
    virtual void Execute(const utility::PlatformString& argument) = 0;

private:
    utility::PlatformString mName;
    utility::PlatformString mHelp;
};

using CommandFactory =
    std::function<std::unique_ptr<Command>(const utility::PlatformString& name, const utility::PlatformString& help)>;

class CommandRegistry {
public:
    // False for an empty name or factory, or a name registered already.
    static bool RegisterCommand(const utility::PlatformString& name, const utility::PlatformString& help,
                                CommandFactory factory);
    static bool UnregisterCommand(const utility::PlatformString& name);
    static bool IsRegistered(const utility::PlatformString& name);
};

// Runs a line: the first token (up to a blank or tab) names the command, the
// rest is its argument. False when the system is not running or no command
// has that name. stream receives what the console system itself writes;
// result (may be null) the command's name when it ran.
bool ExecuteCommand(const utility::PlatformString& line, UTF16OutputStream& stream, utility::PlatformString* result);

// One line per registered command, its help text, in name order.
void ListCommands(UTF16OutputStream& stream);

}  // namespace qelcore::console
