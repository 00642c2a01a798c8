#pragma once
// The console panel: an output area, a "Command:" field with a history of the
// last lines run, and the "Help" and "Clear" buttons. While it exists it is
// the current panel: the console's commands act on it, the platform's debug
// stream writes into it and (while echo is on) trace statements reach it.
//
// UI thread only, except where marked: texts from other threads reach it as
// posted AppendOutput calls.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "PromptBay/ConsoleStreamBuffers.h"
#include "Tesk/HandlerView.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "qelcore/utility/UTF16OutputStream.h"
#include "qelui/controls/TextEdit.h"
#include "qelui/ui/Events.h"

namespace PromptBay {

inline constexpr std::size_t kMaxHistory = 20;
inline constexpr std::int32_t kMaxOutputLines = 500;
inline constexpr int kMaxBatchDepth = 16;
inline constexpr Tuvex::CommandID kCommand_Help = 100;
inline constexpr Tuvex::CommandID kCommand_Clear = 101;
// Where the Help command points developers.
inline constexpr char kConsoleDocsAddress[] = "https://developer.cutwright.example/console";

class ConsoleView : public Tesk::HandlerView {
public:
    ConsoleView(Tuvex::ViewBase* parent, const std::string& contextName);
    ~ConsoleView() override;

    // Gives the panel the keyboard focus (its command field takes the keys).
    virtual void GiveKeyboardFocus();
    virtual Tuvex::PlatformString GetTitle() const;

    // The current panel (any thread); null when there is none.
    static ConsoleView* GetCurrent();
    // Whether the panel's trace handler is installed (any thread).
    static bool IsEchoOn();

    // Runs one line typed or read from a batch file.
    void ExecuteLine(const Tuvex::PlatformString& line);
    void Help();
    void ClearOutput();
    void RunBatchFile(const Tuvex::PlatformString& path);
    void OpenConsoleLog(const Tuvex::PlatformString& path);
    void CloseConsoleLog();
    void SetEcho(const Tuvex::PlatformString& argument);

    // Appends a UTF-8 text to the output area of panel when it is the
    // current panel.
    static void AppendOutput(ConsoleView* panel, const std::string& text);
    // Posts an AppendOutput of a copy of text to the UI thread (any thread).
    static void PostToConsole(ConsoleView* panel, const std::string& text);

    // The command field's keys: history up (44), down (45), run (5, 4).
    bool HandleConsoleKey(qelui::ui::UI_Node* node, const qelui::ui::KeyboardEvent& event, bool& handled);

    bool ObeyCommand(const Tuvex::Command& command) override;

    const std::deque<Tuvex::PlatformString>& GetHistory() const { return mHistory; }
    std::int32_t GetOutputLineCount() const { return mLineCount; }
    Tuvex::EditControl& GetOutputArea() { return mOutputArea; }
    Tuvex::EditControl& GetCommandField() { return mCommandField; }
    Tuvex::Static& GetLabel() { return mLabel; }
    Tuvex::TextButton& GetHelpButton() { return mHelpButton; }
    Tuvex::TextButton& GetClearButton() { return mClearButton; }
    qelcore::UTF16OutputStream& GetOutputStream() { return mOutput; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void DestroySelf() override;

private:
    void WriteLine(std::u16string_view text);
    void SetCommandFieldText(const Tuvex::PlatformString& text);
    void RemoveKeyboardFunction();

    Tuvex::EditControl mOutputArea;
    Tuvex::Static mLabel;
    Tuvex::EditControl mCommandField;
    qelui::RefPtr<qelui::controls::UI_TextEdit> mCommandEdit;
    Tuvex::TextButton mHelpButton;
    Tuvex::TextButton mClearButton;
    std::deque<Tuvex::PlatformString> mHistory;
    std::size_t mHistoryPosition = 0;
    std::size_t mHistoryLength = 0;
    std::unique_ptr<ConsoleStreamBuffer> mStreamBuffer;
    std::unique_ptr<ConsoleDebugStreamBuffer> mDebugStreamBuffer;
    std::int32_t mLineCount = 0;
    qelcore::UTF16OutputStream mOutput;

    qelcore::debug::UTF16StreamBuffer* mReplacedDebugBuffer = nullptr;
    qelui::RefPtr<qelui::ui::UI_Node> mKeyboardRoot;
    int mKeyboardFunctionID = 0;
    int mBatchDepth = 0;
};

}  // namespace PromptBay
