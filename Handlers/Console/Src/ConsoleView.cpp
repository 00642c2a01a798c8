/*
 * Implements the console panel, with its command field, output area and two buttons. A typed line
 * goes from HandleConsoleKey through ExecuteLine to the command registry, and the commands call
 * back into the current panel. Text from mOutput, the debug stream and the trace handler takes one
 * way to the screen: PostToConsole queues it and AppendOutput shows it and logs it. The
 * constructor makes the panel current and hooks the debug stream and the trace handler, which the
 * destructor lets go of again.
 */
#include "PromptBay/ConsoleView.h"

#include <sys/stat.h>

#include <fstream>

#include "Kasp/PathUtils.h"
#include "PromptBay/BatchReader.h"
#include "PromptBay/Commands.h"
#include "PromptBay/ConsoleTraceHandler.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Win/ShellFolders.h"
#include "qelcore/console/Console.h"
#include "qelcore/console/ConsoleLogFile.h"
#include "qelcore/utility/Streams.h"
#include "qelcore/utility/UTF.h"
#include "qelui/ui/NodeManager.h"

namespace PromptBay {

namespace {
// Read on trace threads while the UI thread writes them.
std::atomic<ConsoleView*> gCurrentPanel{nullptr};
// Follows whether ConsoleTraceHandler is installed as master trace handler; code that installs or
// removes the handler must set this as well.
std::atomic<bool> gEchoOn{false};

// Layout lengths, scaled once when the library loads.
int Scaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kOutputTop = Scaled(5);
// Taken off the panel's height to give the output area's height, not its bottom edge. With a scale
// of 1 and a height of 300, the area runs from 5 to 230, the field row from 231 to 251 and the
// button row from 254 to 274.
const int kOutputBottomGap = Scaled(75);
const int kRowTop = Scaled(69);
const int kButtonRowTop = Scaled(46);
const int kLabelLeft = Scaled(3);
const int kLabelWidth = Scaled(103);
const int kFieldLeft = Scaled(103);
const int kFieldWidth = Scaled(350);
const int kHelpLeft = Scaled(250);
// Before scaling, Clear ends at 353 + 100 = 453, which is also the right edge of the command field
// at 103 + 350.
const int kClearLeft = Scaled(353);
const int kButtonWidth = Scaled(100);
const int kRowHeight = Scaled(20);

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Folds only A to Z, which is enough for the ASCII words it is given. Lengths must agree, so "on "
// with a trailing blank does not match "on".
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t a = text[i], b = word[i];
        if (a >= u'A' && a <= u'Z') a = char16_t(a - u'A' + u'a');
        if (b >= u'A' && b <= u'Z') b = char16_t(b - u'A' + u'a');
        if (a != b) return false;
    }
    return true;
}

// A regular file (or a link to one): a folder, a device or a pipe is not a
// batch file (reading a pipe or a device could wait for ever).
bool IsRegularFile(const std::string& utf8Path) {
    struct stat info {};
    // stat follows links, so the type tested is that of the target. A path that does not exist
    // makes stat fail and gives false.
    return ::stat(utf8Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RegisterCommands() {
    std::size_t count = 0;
    const Commands::CommandInfo* table = Commands::GetCommandTable(count);
    for (std::size_t i = 0; i < count; ++i)
        qelcore::console::CommandRegistry::RegisterCommand(qelcore::utility::AsciiToUTF16(table[i].name),
                                                           qelcore::utility::AsciiToUTF16(table[i].help),
                                                           table[i].factory);
}

void UnregisterCommands() {
    std::size_t count = 0;
    const Commands::CommandInfo* table = Commands::GetCommandTable(count);
    // Goes through the table in reverse order of registration. The test comes before the
    // decrement, so the unsigned index ends after 0 without wrapping into the loop.
    for (std::size_t i = count; i-- > 0;)
        qelcore::console::CommandRegistry::UnregisterCommand(qelcore::utility::AsciiToUTF16(table[i].name));
}
}  // namespace

// mOutput is built on the pointer held by mStreamBuffer, so the class must declare mStreamBuffer
// first: members are initialised in the order of declaration, not in the order of this list.
ConsoleView::ConsoleView(Tuvex::ViewBase* parent, const std::string& contextName)
    : Tesk::HandlerView(parent, contextName),
      mOutputArea(parent),
      mLabel(this),
      mCommandField(parent),
      mHelpButton(this),
      mClearButton(this),
      mStreamBuffer(std::make_unique<ConsoleStreamBuffer>()),
      mDebugStreamBuffer(std::make_unique<ConsoleDebugStreamBuffer>()),
      mOutput(mStreamBuffer.get()) {
    gCurrentPanel.store(this);
    qelcore::console::Initialize();
    RegisterCommands();
    mStreamBuffer->SetPanel(this);
    mDebugStreamBuffer->SetPanel(this);
    // Both buffers know their panel by now, so the first text is not dropped. The buffer replaced
    // here is kept for the destructor to put back.
    mReplacedDebugBuffer = qelcore::utility::SetStreamBuffer(qelcore::utility::streams::Debug, mDebugStreamBuffer.get());
    qelcore::debug::InstallMasterTraceHandler(&ConsoleTraceHandler::Get());
    gEchoOn.store(true);
}

ConsoleView::~ConsoleView() {
    // Only the panel that is current lets go of the shared state.
    ConsoleView* self = this;
    // On a mismatch the exchange overwrites its first argument, hence the copy of this. If a newer
    // panel has become current, its pointer stays in place.
    gCurrentPanel.compare_exchange_strong(self, nullptr);
    RemoveKeyboardFunction();
    UnregisterCommands();
    // The debug stream gets its former buffer back before mDebugStreamBuffer is freed below, or it
    // would go on writing through a dangling pointer.
    qelcore::utility::SetStreamBuffer(qelcore::utility::streams::Debug, mReplacedDebugBuffer);
    // With the panel pointer cleared, Output finds no panel and posts nothing more.
    mStreamBuffer->SetPanel(nullptr);
    mStreamBuffer->Discard();
    mDebugStreamBuffer->SetPanel(nullptr);
    mDebugStreamBuffer->Discard();
    // mOutput has to let go of the buffer before the next line frees it.
    mOutput.ReplaceBuffer(nullptr);
    mStreamBuffer.reset();
    mDebugStreamBuffer.reset();
    qelcore::debug::RemoveMasterTraceHandler(&ConsoleTraceHandler::Get());
    gEchoOn.store(false);
    qelcore::console::Terminate();
    if (IsCreated()) Destroy();
}

ConsoleView* ConsoleView::GetCurrent() { return gCurrentPanel.load(); }
bool ConsoleView::IsEchoOn() { return gEchoOn.load(); }

void ConsoleView::GiveKeyboardFocus() {
    SetFocus();  // the panel joins the focus path: its shortcut context applies
    if (mCommandField.IsCreated()) mCommandField.SetFocus();
}

Tuvex::PlatformString ConsoleView::GetTitle() const { return u"Console Window"; }

void ConsoleView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    // The children are created with empty bounds; the SetSizeSelf call at the end gives them their
    // real places.
    const Tuvex::Rect empty;
    mOutputArea.Create(this, empty, 87, 0, 0, false, 0);
    mOutputArea.Show();
    mLabel.Create(this, empty, false);
    mLabel.SetTextAlign(0);
    mLabel.SetTextColorID(Tuvex::kColor_TextDefault);
    mLabel.SetFontID(Tuvex::FontManager::GetFontID(2, 0));
    mLabel.Show();
    mLabel.SetString(u"Command:");
    mCommandField.Create(this, empty, 0, 0, 0, false, 0);
    mCommandField.Show();
    mCommandEdit = qelui::RefPtr<qelui::controls::UI_TextEdit>(
        dynamic_cast<qelui::controls::UI_TextEdit*>(mCommandField.GetEditNode().Get()));
    // The cast gives null when the edit node is not a UI_TextEdit. No key function is added then,
    // and the later users of mCommandEdit test it for null.
    if (mCommandEdit) {
        // Drops a function left from an earlier creation, so that one key press is not handled
        // twice.
        RemoveKeyboardFunction();
        mKeyboardRoot = mCommandEdit->UI_GetRootNode();
        mKeyboardFunctionID = mKeyboardRoot->UI_AddCustomKeyboardEventFunction(
            [this](qelui::ui::UI_Node* node, const qelui::ui::KeyboardEvent& event, bool& handled) {
                return HandleConsoleKey(node, event, handled);
            },
            0);
    }
    mHelpButton.Create(this, empty, u"Help", kCommand_Help);
    mHelpButton.Show();
    mClearButton.Create(this, empty, u"Clear", kCommand_Clear);
    mClearButton.Show();
    const Tuvex::Extent size = Size();
    SetSizeSelf(size.width, size.height);
}

void ConsoleView::SetSizeSelf(int w, int h) {
    // Before FinishCreateSelf has made the children, or after DestroySelf, there is nothing to lay
    // out. A size that arrives too early is not lost, as FinishCreateSelf applies the current one.
    if (!mOutputArea.IsCreated()) return;
    mOutputArea.SetBounds(Tuvex::Rect(0, kOutputTop, w, h - kOutputBottomGap));
    mLabel.SetBounds(Tuvex::Rect(kLabelLeft, h - kRowTop, kLabelWidth, kRowHeight));
    mCommandField.SetBounds(Tuvex::Rect(kFieldLeft, h - kRowTop, kFieldWidth, kRowHeight));
    mHelpButton.SetBounds(Tuvex::Rect(kHelpLeft, h - kButtonRowTop, kButtonWidth, kRowHeight));
    mClearButton.SetBounds(Tuvex::Rect(kClearLeft, h - kButtonRowTop, kButtonWidth, kRowHeight));
}

void ConsoleView::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground), 255);
}

void ConsoleView::DestroySelf() {
    // Goes first, so that no key event reaches the panel while its controls are being taken down.
    RemoveKeyboardFunction();
    if (mOutputArea.IsCreated()) mOutputArea.Destroy();
    if (mLabel.IsCreated()) mLabel.Destroy();
    if (mCommandField.IsCreated()) mCommandField.Destroy();
    if (mHelpButton.IsCreated()) mHelpButton.Destroy();
    if (mClearButton.IsCreated()) mClearButton.Destroy();
}

void ConsoleView::RemoveKeyboardFunction() {
    // The function is bound to this panel; the window's root outlives it.
    if (mKeyboardRoot && mKeyboardFunctionID) mKeyboardRoot->UI_RemoveCustomKeyboardEventFunction(mKeyboardFunctionID);
    // Clearing both makes a repeated call harmless, which matters because FinishCreateSelf,
    // DestroySelf and the destructor each call this.
    mKeyboardRoot = nullptr;
    mKeyboardFunctionID = 0;
}

// The Help button runs con.help through the registry as a typed command would, while Clear acts on
// the panel directly. Neither goes through ExecuteLine, so the buttons leave no trace in the
// history.
bool ConsoleView::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
    case kCommand_Help:
        qelcore::console::ExecuteCommand(u"con.help", qelcore::utility::streams::Debug, nullptr);
        return true;
    case kCommand_Clear:
        ClearOutput();
        return true;
    default:
        return Tuvex::CommandHandler::ObeyCommand(command);
    }
}

void ConsoleView::ClearOutput() {
    mOutputArea.SetText({});
    // Has to restart together with the text, because AppendOutput uses this count to decide when
    // to clear.
    mLineCount = 0;
}

void ConsoleView::SetCommandFieldText(const Tuvex::PlatformString& text) { mCommandField.SetText(text); }

// Walks the history with Up and Down, and runs the field's text on Return or keypad Enter. A
// position equal to the history's length stands for the empty field after the newest entry. With
// a, b and c stored it starts at 3: Up shows c at 2, Up again b at 1, Down goes back to c, and one
// more Down reaches 3 and empties the field. These keys count as handled even when nothing moves,
// such as Up at the oldest entry; other keys are left to the control.
bool ConsoleView::HandleConsoleKey(qelui::ui::UI_Node*, const qelui::ui::KeyboardEvent& event, bool& handled) {
    using qelui::ui::KeyboardCode;
    handled = false;
    if (event.CompareCode(KeyboardCode::kKeyboardCode_Up)) {
        if (mHistoryPosition > 0 && mHistoryPosition <= mHistory.size()) {
            --mHistoryPosition;
            SetCommandFieldText(mHistory[mHistoryPosition]);
        }
    } else if (event.CompareCode(KeyboardCode::kKeyboardCode_Down)) {
        if (mHistoryPosition < mHistoryLength) {
            ++mHistoryPosition;
            SetCommandFieldText(mHistoryPosition < mHistoryLength && mHistoryPosition < mHistory.size()
                                    ? mHistory[mHistoryPosition]
                                    : Tuvex::PlatformString());
        } else {
            SetCommandFieldText({});
        }
    } else if (event.CompareCode(KeyboardCode::kKeyboardCode_Return) ||
               event.CompareCode(KeyboardCode::kKeyboardCode_KeypadEnter)) {
        const Tuvex::PlatformString line = mCommandField.GetText();
        ExecuteLine(line);
        SetCommandFieldText({});
    } else {
        return handled;
    }
    handled = true;
    return handled;
}

void ConsoleView::WriteLine(std::u16string_view text) {
    mOutput << text << u"\r\n";
    mOutput.Flush();
}

// Typed lines and batch lines both come through here, so both are trimmed, answered when unknown
// and stored in the history. A line such as "  con.clear" with a trailing carriage return runs as
// "con.clear".
void ConsoleView::ExecuteLine(const Tuvex::PlatformString& raw) {
    // Line breaks go first, so that a line of only breaks and blanks is empty.
    Tuvex::PlatformString line;
    line.reserve(raw.size());
    for (char16_t c : raw)
        if (c != u'\n' && c != u'\r') line.push_back(c);
    std::size_t begin = 0, end = line.size();
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    line = line.substr(begin, end - begin);
    if (line.empty()) return;

    if (!qelcore::console::ExecuteCommand(line, qelcore::utility::streams::Debug, nullptr))
        WriteLine(u"Command " + line + u" unknown!. Try 'con.help'.");

    // Only a direct repeat is left out: running a, a, b, a stores a, b, a. At kMaxHistory the
    // oldest entry makes room for the new one. Unknown commands are stored too, so a mistyped line
    // can be recalled and corrected.
    if (mHistory.empty() || mHistory.back() != line) {
        if (mHistory.size() >= kMaxHistory) mHistory.pop_front();
        mHistory.push_back(line);
    }
    // Back to the place after the newest entry, so the next Up shows the line just run.
    mHistoryPosition = mHistory.size();
    mHistoryLength = mHistory.size();
}

void ConsoleView::Help() {
    mOutput << u"Docs at " << kConsoleDocsAddress << u"\r\n";
    mOutput.Flush();
    mOutput << u"\r\n";
    mOutput.Flush();
    qelcore::console::ListCommands(mOutput);
}

void ConsoleView::RunBatchFile(const Tuvex::PlatformString& path) {
    // A batch file may itself contain con.run, even for its own path, so the depth is limited to
    // end such a recursion. The 16 in the message is written out by hand and has to be changed
    // along with kMaxBatchDepth.
    if (mBatchDepth >= kMaxBatchDepth) {
        WriteLine(u"Batch files nested too deeply (limit 16).");
        return;
    }
    const std::string utf8 = qelcore::utility::UTF16to8(path);
    std::ifstream in;
    // The stream stays closed for anything but a regular file, so a missing path, a folder and a
    // pipe all end in the same "not found" message.
    if (IsRegularFile(utf8)) in.open(utf8, std::ios::in);
    if (!in.is_open()) {
        WriteLine(u"File " + path + u" not found!");
        return;
    }
    ++mBatchDepth;
    // An overlong line only produces a message with its number; the lines after it still run.
    ReadBatchLines(
        in, [this](const std::string& line) { ExecuteLine(qelcore::utility::AsciiToUTF16(line)); },
        [this, &path](std::size_t number) {
            WriteLine(u"Line " + qelcore::utility::AsciiToUTF16(std::to_string(number)) + u" of " + path +
                      u" is too long; skipped.");
        });
    --mBatchDepth;
}

void ConsoleView::OpenConsoleLog(const Tuvex::PlatformString& argument) {
    // Line breaks are removed before the checks, so the path that is tested is the very path that
    // is opened.
    Tuvex::PlatformString path;
    for (char16_t c : argument)
        if (c != u'\n' && c != u'\r') path.push_back(c);
    if (Kasp::PathUtils::IsDirectory(path)) {
        WriteLine(u"Please specify a file name.");
        return;
    }
    // Appending to the preferences, a layout or the registry would leave
    // them unreadable.
    if (Win::IsInTheEditorsOwnFolders(path)) {
        WriteLine(u"Log failed to open: " + path + u" is among the editor's own files.");
        return;
    }
    auto& log = qelcore::console::ConsoleLogFile::GetInstance();
    if (log.OpenLogFile(qelcore::utility::UTF16to8(path)))
        WriteLine(u"Log opened.");
    else
        WriteLine(u"Log failed to open. Likely a bad path or file already in use.");
}

void ConsoleView::CloseConsoleLog() {
    // AppendOutput writes to the log when text is shown, not when it is posted, so text still
    // queued at this point misses the file.
    qelcore::console::ConsoleLogFile::GetInstance().CloseLogFile();
    WriteLine(u"Log closed.");
}

// Switches only the trace handler. Text written to mOutput or to the debug stream still reaches
// the panel while echo is off. "ON" works like "on", and an empty argument reports the state
// without changing it.
void ConsoleView::SetEcho(const Tuvex::PlatformString& argument) {
    if (argument.empty()) {
        WriteLine(Tuvex::PlatformString(u"Echo is currently ") + (gEchoOn.load() ? u"on" : u"off") + u"!");
    } else if (EqualsIgnoringCase(argument, u"on")) {
        qelcore::debug::InstallMasterTraceHandler(&ConsoleTraceHandler::Get());
        gEchoOn.store(true);
        WriteLine(u"Echo is now on!");
    } else if (EqualsIgnoringCase(argument, u"off")) {
        qelcore::debug::RemoveMasterTraceHandler(&ConsoleTraceHandler::Get());
        gEchoOn.store(false);
        WriteLine(u"Echo is now off!");
    } else {
        WriteLine(u"Echo - invalid argument: " + argument + u"!");
    }
}

// Traces can come from other threads, so the controls are not touched here; the work is queued on
// the node manager's executor. The text is copied into the task because the caller's string may be
// gone when it runs. The panel is carried as a bare pointer, which AppendOutput compares before
// use. Without a node manager the text is dropped.
void ConsoleView::PostToConsole(ConsoleView* panel, const std::string& text) {
    qelui::ui::UI_NodeManager* manager = qelui::ui::UI_NodeManager::Get(true);
    if (!manager) return;
    manager->GetExecutor().Post([panel, copy = text] { AppendOutput(panel, copy); });
}

void ConsoleView::AppendOutput(ConsoleView* panel, const std::string& text) {
    // The posted panel may be gone: only the current one is touched.
    if (!panel || panel != gCurrentPanel.load() || text.empty()) return;
    // mLineCount counts appended pieces, not line breaks. The area is emptied only once the count
    // is above the limit: with a limit of 3, four pieces would be shown and the fifth would start
    // a fresh area.
    if (panel->mLineCount > kMaxOutputLines) panel->ClearOutput();
    panel->mOutputArea.AppendText(qelcore::utility::UTF8to16(text));
    ++panel->mLineCount;
    // Clearing the area above does not touch the log, which keeps the pieces already written to
    // it.
    qelcore::console::ConsoleLogFile::GetInstance().WriteToLog(text, true);
    if (panel->mCommandEdit) panel->mCommandEdit->ScrollToEnd();
    // The output area follows its newest text.
    if (auto* output = dynamic_cast<qelui::controls::UI_TextEdit*>(panel->mOutputArea.GetEditNode().Get()))
        output->ScrollToEnd();
}

}  // namespace PromptBay
