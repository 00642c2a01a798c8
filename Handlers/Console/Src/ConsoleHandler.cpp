/*
 * Implements the handler that owns the console panel. GetView makes the ConsoleView on the first
 * request and returns the same one afterwards, with this handler as its parent.
 */
#include "PromptBay/ConsoleHandler.h"

#include "PromptBay/ConsoleView.h"
#include "PromptBay/ConsoleWindow.h"

namespace PromptBay {

namespace {
const std::string& ContextName() {
    // A local static is built on first use, so the name is ready even for a caller that runs
    // during static initialisation.
    static const std::string name = "console";
    return name;
}
// Made when the library loads.
[[maybe_unused]] const std::string& kContextName = ContextName();
}  // namespace

ConsoleHandler::ConsoleHandler() : Tuvex::WindowImpl(nullptr) {}

ConsoleHandler::~ConsoleHandler() {
    if (mPanel) {
        // The window goes first, while the panel object is still whole; reset then frees the
        // object.
        if (mPanel->IsCreated()) mPanel->Destroy();
        mPanel.reset();
    }
}

const std::string& ConsoleHandler::GetKeyboardShortcutContextName() const { return ContextName(); }

std::string ConsoleHandler::CopyKeyboardShortcutContextName() const { return GetKeyboardShortcutContextName(); }

void ConsoleHandler::Init(Tuvex::Commander* commander) { SetSuperCommander(commander); }

Tuvex::ViewBase* ConsoleHandler::GetView() {
    if (!mPanel) mPanel = std::make_unique<ConsoleView>(this, GetKeyboardShortcutContextName());
    return mPanel.get();
}

void ConsoleHandler::SetSizeSelf(int width, int height) {
    // A panel that now has another parent is left alone, since its size is no longer this
    // handler's concern.
    if (mPanel && mPanel->IsCreated() && mPanel->GetParent() == this) mPanel->SetBounds(Tuvex::Rect(0, 0, width, height));
}

ConsoleWindow::~ConsoleWindow() = default;

}  // namespace PromptBay
