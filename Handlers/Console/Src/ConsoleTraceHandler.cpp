/*
 * Sends each trace to the current console panel, if there is one, and passes it to DebugTrace in
 * either case.
 */
#include "PromptBay/ConsoleTraceHandler.h"

#include "PromptBay/ConsoleView.h"

namespace PromptBay {

ConsoleTraceHandler& ConsoleTraceHandler::Get() {
    static ConsoleTraceHandler handler;
    return handler;
}

void ConsoleTraceHandler::HandleTrace(const std::string& text) {
    if (ConsoleView* panel = ConsoleView::GetCurrent()) ConsoleView::PostToConsole(panel, text);
    qelcore::debug::DebugTrace(text);
}

}  // namespace PromptBay
