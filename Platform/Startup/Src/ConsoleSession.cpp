/*
 * Runs the console as a window with one panel, driven through the panel's two edit controls. Open
 * must succeed before the rest has an effect: it loads the handler module, makes the view by class
 * id, and finds the output and the command field, which TypeLine and GetOutputText then use.
 * Without them, typing does nothing and the output is empty.
 */
#include "ConsoleSession.h"

#include "PromptBay/ConsoleClassIDs.h"
#include "Tesk/HandlerModules.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/Input.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"
#include "qelui/controls/TextEdit.h"

namespace Startup {

namespace {
constexpr int kReturnKey = 0x0D;
const Tuvex::Rect kConsoleBounds(80, 80, 800, 400);
}  // namespace

ConsoleSession::~ConsoleSession() {
    // mWindow points into the object mView holds, so it is destroyed before the reference goes.
    // The handler system ends last, and only if this session started it, even when Open failed
    // later.
    if (mWindow && mWindow->IsCreated()) mWindow->Destroy();
    mView.Reset();  // the handler deletes its panel
    if (mStartedHandlers) Tesk::Module::Terminate();
}

bool ConsoleSession::Open(std::string& why) {
    if (!Tesk::Module::IsInitialized()) {
        Tesk::Module::Initialize();
        mStartedHandlers = true;
    }
    try {
        Tesk::CreateHandlerModule(Tesk::kConsoleModuleID);
    } catch (const Tesk::ModuleLoadError& e) {
        why = e.what();
        return false;
    }
    try {
        mView = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(PromptBay::GetConsoleWindowClassID());
    } catch (const qelcore::classref::InterfaceNotFoundException& e) {
        why = e.what();
        return false;
    }
    mWindow = dynamic_cast<Tuvex::OSWindow*>(mView.get());
    if (!mWindow) {
        why = "the console library made no console window";
        return false;
    }
    mWindow->CreateTopLevel("Console", kConsoleBounds);
    mWindow->SetWindowTitle("Console");
    mView->Init(nullptr);
    auto* panel = dynamic_cast<Tuvex::OSWindow*>(mView->GetView());
    if (!panel) {
        why = "the console window has no panel";
        return false;
    }
    panel->Create("ConsoleView", mWindow, Tuvex::Rect(0, 0, kConsoleBounds.width, kConsoleBounds.height));
    panel->Show();
    mWindow->Show();
    // The read-only style tells the output from the command field; if several match, the last one
    // wins.
    for (Tuvex::ViewBase* child : panel->GetChildren()) {
        auto* edit = dynamic_cast<Tuvex::EditControl*>(child);
        if (!edit) continue;
        if (edit->GetStyle() & Tuvex::kEditStyle_ReadOnly) mOutput = edit;
        else mField = edit;
    }
    if (!mOutput || !mField) {
        why = "the console panel has no command field";
        return false;
    }
    mField->SetFocus();
    return true;
}

void ConsoleSession::TypeLine(const std::u16string& line) {
    if (!mField) return;
    if (auto* edit = dynamic_cast<qelui::controls::UI_TextEdit*>(mField->GetEditNode().Get())) edit->UI_TypeText(line);
    // The key events name no control, so the field needs the focus before Return is sent.
    if (!mField->HasFocus()) mField->SetFocus();
    Tuvex::InputEvents::KeyDown(kReturnKey, Tuvex::kKeyModNone, false);
    Tuvex::InputEvents::KeyUp(kReturnKey, Tuvex::kKeyModNone);
}

std::string ConsoleSession::GetOutputText() const {
    if (!mOutput) return {};
    std::string text = qelcore::utility::UTF16to8(mOutput->GetText());
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a carriage return only before a line feed: "a\r\nb" becomes "a\nb", while a lone
        // one stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace Startup
