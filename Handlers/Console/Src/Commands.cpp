/*
 * Defines the con.* commands and the table from which ConsoleView registers them. The commands do
 * no work of their own: Execute looks up the current ConsoleView and calls the matching panel
 * method, with the argument where that method takes one. Without a current panel they do nothing.
 */
#include "PromptBay/Commands.h"

#include "PromptBay/ConsoleView.h"

namespace PromptBay::Commands {

namespace {
// Turns a command class into a factory without captured state, so table entries differ only in C,
// which must derive from Command and be constructible from a name and a help text.
template <class C>
qelcore::console::CommandFactory Factory() {
    return [](const qelcore::utility::PlatformString& name, const qelcore::utility::PlatformString& help) {
        return std::unique_ptr<qelcore::console::Command>(std::make_unique<C>(name, help));
    };
}

// Names and help texts go through AsciiToUTF16 when they are registered, so they have to stay
// plain ASCII.
const CommandInfo kCommands[] = {
    {"con.help", "con.help - Lists all installed commands.", Factory<Help>()},
    {"con.clear", "con.clear - Clears the console output area.", Factory<Clear>()},
    {"con.run", "con.run - <path> Runs a batch file of commands.", Factory<Run>()},
    {"con.openlog", "con.openlog <path> - Opens a log file to echo console output.", Factory<OpenLog>()},
    {"con.closelog", "con.closelog - Closes the log file.", Factory<CloseLog>()},
    {"con.echo",
     "con.echo <on | off> - Turns on or off echo of QEL_TRACE statements. Omitting arguments will return current "
     "state of echo",
     Factory<Echo>()},
};
}  // namespace

// The array is static: the pointer stays valid while the program runs and the caller must not free
// it.
const CommandInfo* GetCommandTable(std::size_t& count) {
    count = std::size(kCommands);
    return kCommands;
}

void Help::Execute(const qelcore::utility::PlatformString&) {
    if (ConsoleView* panel = ConsoleView::GetCurrent()) panel->Help();
}

void Clear::Execute(const qelcore::utility::PlatformString&) {
    if (ConsoleView* panel = ConsoleView::GetCurrent()) panel->ClearOutput();
}

void Run::Execute(const qelcore::utility::PlatformString& argument) {
    if (ConsoleView* panel = ConsoleView::GetCurrent()) panel->RunBatchFile(argument);
}

void OpenLog::Execute(const qelcore::utility::PlatformString& argument) {
    if (ConsoleView* panel = ConsoleView::GetCurrent()) panel->OpenConsoleLog(argument);
}

void CloseLog::Execute(const qelcore::utility::PlatformString&) {
    if (ConsoleView* panel = ConsoleView::GetCurrent()) panel->CloseConsoleLog();
}

// The argument is passed on unparsed; SetEcho tells empty, "on" and "off" apart.
void Echo::Execute(const qelcore::utility::PlatformString& argument) {
    if (ConsoleView* panel = ConsoleView::GetCurrent()) panel->SetEcho(argument);
}

}  // namespace PromptBay::Commands
