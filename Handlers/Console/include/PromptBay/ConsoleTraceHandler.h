#pragma once
// The console's trace handler: trace statements go to the current panel (if
// any) and on to the platform's debug sink.
#include "qelcore/debug/Trace.h"

namespace PromptBay {

class ConsoleTraceHandler : public qelcore::debug::TraceHandler {
public:
    // The one handler the console installs.
    static ConsoleTraceHandler& Get();
    void HandleTrace(const std::string& text) override;
};

}  // namespace PromptBay
