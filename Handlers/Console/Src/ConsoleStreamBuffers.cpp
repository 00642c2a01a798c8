/*
 * Passes text written to the console's streams on to the panel as UTF-8. Text that arrives while
 * no panel is set is dropped.
 */
#include "PromptBay/ConsoleStreamBuffers.h"

#include "PromptBay/ConsoleView.h"
#include "qelcore/utility/UTF.h"

namespace PromptBay {

void ConsoleStreamBuffer::Output(const std::u16string& text) {
    if (ConsoleView* panel = mPanel.load()) ConsoleView::PostToConsole(panel, qelcore::utility::UTF16to8(text));
}

void ConsoleDebugStreamBuffer::Output(const std::u16string& text) {
    // Loaded once, so the check and the post use the same pointer even if SetPanel changes it in
    // between.
    ConsoleView* panel = mPanel.load();
    if (!panel) return;
    ConsoleView::PostToConsole(panel, qelcore::utility::UTF16to8(text));
    qelcore::debug::DebugStreamBuffer::Output(text);
}

}  // namespace PromptBay
