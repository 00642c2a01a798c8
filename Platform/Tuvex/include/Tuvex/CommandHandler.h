#pragma once
// Something that can carry out commands and report their menu status.
#include "Tuvex/Command.h"

namespace Tuvex {

class CommandHandler {
public:
    virtual ~CommandHandler() = default;
    // Reports the status of a command it owns and returns true; false when
    // it does not own the id (the chain then asks the next handler).
    virtual bool FindCommandStatus(int commandID, bool& enabled, bool& checked, MenuMark& mark,
                                   PlatformString& menuText);
    // Carries out a command it owns and returns true; false passes it on.
    virtual bool ObeyCommand(const Command& command);
};

}  // namespace Tuvex
