#pragma once
// The concrete console window: the handler window with reference counting
// and QueryInterface (WSP::IWSPView), made by the class factory under
// GetConsoleWindowClassID().
#include "PromptBay/ConsoleHandler.h"
#include "qelcore/classref/Unknown.h"

namespace PromptBay {

class ConsoleWindow : public qelcore::classref::UnknownImpl<ConsoleHandler> {
public:
    ConsoleWindow() = default;

protected:
    ~ConsoleWindow() override;
};

}  // namespace PromptBay
