#pragma once
// The console's six commands. Each acts on the current panel and does
// nothing without one.
#include "qelcore/console/Console.h"

namespace PromptBay {

class ConsoleView;

namespace Commands {

// Name and help text of each command, in registration order.
struct CommandInfo {
    const char* name;
    const char* help;
    qelcore::console::CommandFactory factory;
};
const CommandInfo* GetCommandTable(std::size_t& count);

#define PROMPTBAY_COMMAND(Class)                                                      \
    class Class : public qelcore::console::Command {                                \
    public:                                                                         \
        using qelcore::console::Command::Command;                                   \
        void Execute(const qelcore::utility::PlatformString& argument) override;    \
    };
PROMPTBAY_COMMAND(Help)
PROMPTBAY_COMMAND(Clear)
PROMPTBAY_COMMAND(Run)
PROMPTBAY_COMMAND(OpenLog)
PROMPTBAY_COMMAND(CloseLog)
PROMPTBAY_COMMAND(Echo)
#undef PROMPTBAY_COMMAND

}  // namespace Commands
}  // namespace PromptBay
