// The panel: layout, the command field's keys and history, the output area's
// cap, the buttons' commands and what the panel leaves behind when it goes.
#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "PromptBay/ConsoleTraceHandler.h"
#include "Tuvex/Command.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/console/Console.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/Streams.h"
#include "qelcore/utility/UTF.h"
#include "qelui/ui/Node.h"

namespace PromptBay::testing {
namespace {

constexpr int kUp = 0x26, kDown = 0x28, kReturn = 0x0D;

class ConsolePanel : public ConsoleFixture {
protected:
    // As the window system delivers typing: characters to the focused view.
    void Type(const std::string& text) {
        EXPECT_TRUE(Tuvex::Testing::EventDriver::TypeText(qelcore::utility::UTF8to16(text)));
    }
    // Goes through the command field and the Return key, unlike Run, which gives the line directly
    // to the panel.
    void Enter(const std::string& line) {
        Type(line);
        EXPECT_TRUE(Key(kReturn));
    }
    std::string Field() { return qelcore::utility::UTF16to8(Panel().GetCommandField().GetText()); }
    std::vector<std::string> History() {
        std::vector<std::string> lines;
        for (const auto& line : Panel().GetHistory()) lines.push_back(qelcore::utility::UTF16to8(line));
        return lines;
    }
};

// Lengths in unscaled pixels, as the panel gives them; the case runs at the
// scales the build lists.
int U(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }

TEST_F(ConsolePanel, LaysOutItsControlsForItsSize) {
    Panel().SetBounds(Tuvex::Rect(0, 0, 800, 400));
    // The panel's 800 by 400 is in actual pixels, so only the margins and control sizes go through
    // U. At scale 1 the output area covers 5 to 330, the command row starts at 331 and the buttons
    // at 354. At 1.25, U(75) is 93.75 cut to 93, so each length has to be scaled by itself to
    // match.
    EXPECT_EQ(Panel().GetOutputArea().GetBounds(), Tuvex::Rect(0, U(5), 800, 400 - U(75)));
    EXPECT_EQ(Panel().GetLabel().GetBounds(), Tuvex::Rect(U(3), 400 - U(69), U(103), U(20)));
    EXPECT_EQ(Panel().GetCommandField().GetBounds(), Tuvex::Rect(U(103), 400 - U(69), U(350), U(20)));
    EXPECT_EQ(Panel().GetHelpButton().GetBounds(), Tuvex::Rect(U(250), 400 - U(46), U(100), U(20)));
    // At scale 1 this button ends at 353 + 100 = 453, in line with the command field's right edge,
    // 103 + 350.
    EXPECT_EQ(Panel().GetClearButton().GetBounds(), Tuvex::Rect(U(353), 400 - U(46), U(100), U(20)));
    EXPECT_EQ(Panel().GetLabel().GetString(), u"Command:");
    EXPECT_EQ(Panel().GetHelpButton().GetCommandID(), 100);
    EXPECT_EQ(Panel().GetClearButton().GetCommandID(), PromptBay::kCommand_Clear);
    EXPECT_EQ(Panel().GetTitle(), u"Console Window");
    EXPECT_EQ(Window().GetKeyboardShortcutContextName(), "console");
}

TEST_F(ConsolePanel, TypedLinesRunAndEnterTheHistoryOnce) {
    Enter("con.echo");
    EXPECT_EQ(Field(), "");
    // The repeated line runs again, giving two answers, but adds no second history entry.
    Enter("con.echo");
    EXPECT_EQ(History(), std::vector<std::string>{"con.echo"});
    EXPECT_EQ(Output(), "Echo is currently on!\r\nEcho is currently on!\r\n");

    // With con.echo these make 22 different lines. The history holds 20, so con.echo and line0
    // fall out and line1 becomes the oldest.
    for (int i = 0; i < 21; ++i) Enter("line" + std::to_string(i));
    const auto history = History();
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), "line1");
    EXPECT_EQ(history.back(), "line20");
}

TEST_F(ConsolePanel, UpAndDownWalkTheHistory) {
    // Up on an empty history: handled, field unchanged.
    Type("draft");
    EXPECT_TRUE(Key(kUp));
    EXPECT_EQ(Field(), "draft");
    // Down with nothing newer empties the field, so the draft is lost and not restored.
    Key(kDown);
    EXPECT_EQ(Field(), "");

    Enter("first");
    Enter("second");
    // After a run the position is past the newest entry. With first and second stored, Up gives
    // second, then first, and stays there; Down gives second, then the empty field past the end.
    EXPECT_TRUE(Key(kUp));
    EXPECT_EQ(Field(), "second");
    Key(kUp);
    EXPECT_EQ(Field(), "first");
    Key(kUp);  // at the oldest: stays
    EXPECT_EQ(Field(), "first");
    Key(kDown);
    EXPECT_EQ(Field(), "second");
    EXPECT_TRUE(Key(kDown));  // at the end: empty
    EXPECT_EQ(Field(), "");

    Enter("third");
    // Running a line puts the position back past the end, so Down has no newer entry to show,
    // wherever the earlier walk stopped.
    EXPECT_TRUE(Key(kDown));  // right after a run
    EXPECT_EQ(Field(), "");
}

TEST_F(ConsolePanel, OtherKeysAreNotTheConsoles) {
    // Starts as true so that the check below proves the handler itself wrote false.
    bool handled = true;
    const qelui::ui::KeyboardEvent letter(qelui::ui::KeyboardEvent::kAction_KeyDown, 0x41, 0);
    EXPECT_FALSE(Panel().HandleConsoleKey(nullptr, letter, handled));
    EXPECT_FALSE(handled);
    // Return and the keypad's Enter share the virtual key 0x0D, so an event made from it must also
    // match the keypad code.
    const qelui::ui::KeyboardEvent keypadEnter(qelui::ui::KeyboardEvent::kAction_KeyDown, 0x0D, 0);
    EXPECT_TRUE(keypadEnter.CompareCode(qelui::ui::KeyboardCode::kKeyboardCode_KeypadEnter));
}

TEST_F(ConsolePanel, LinesAreTrimmedAndUnknownCommandsSaidSo) {
    // Blanks are stripped at both ends before the line is looked up and stored, so the answer and
    // the history both say "foo".
    Run("  foo \t");
    EXPECT_EQ(Output(), "Command foo unknown!. Try 'con.help'.\r\n");
    EXPECT_EQ(History(), std::vector<std::string>{"foo"});

    // Each of these is empty once trimmed and is ignored: no history entry, no answer, and the
    // count stays at the one text from "foo".
    const char* const nothing[] = {" \t ", "\r\n\t\r", "\n", ""};
    for (const char* line : nothing) Run(line);
    EXPECT_EQ(History(), std::vector<std::string>{"foo"});
    EXPECT_EQ(Panel().GetOutputLineCount(), 1);

    // A megabyte on one line runs as one (unknown) command; its answer comes
    // in pieces of the stream buffer's size.
    Run("x" + std::string(1 << 20, 'y'));
    const std::string answer = Output();
    // The ending is 27 characters long, counting the carriage return and line feed.
    EXPECT_EQ(answer.substr(answer.size() - 27), "unknown!. Try 'con.help'.\r\n");
    // One x and 1,048,576 y's: the line enters the history at its full length.
    EXPECT_EQ(History().back().size(), (1u << 20) + 1);
}

TEST_F(ConsolePanel, TheOutputAreaKeeps501TextsThenStartsAgain) {
    // t0 to t500 are 501 texts and all stay. The cap acts on the next append, which empties the
    // area before adding its own text, so "after" stands alone and the count restarts at 1.
    for (int i = 0; i < 501; ++i) ConsoleView::AppendOutput(&Panel(), "t" + std::to_string(i) + "\n");
    EXPECT_EQ(Panel().GetOutputLineCount(), 501);
    EXPECT_EQ(Output().substr(0, 3), "t0\n");
    ConsoleView::AppendOutput(&Panel(), "after\n");
    EXPECT_EQ(Output(), "after\n");
    EXPECT_EQ(Panel().GetOutputLineCount(), 1);
    ConsoleView::AppendOutput(&Panel(), "");  // empty texts count for nothing
    EXPECT_EQ(Panel().GetOutputLineCount(), 1);
}

TEST_F(ConsolePanel, TheButtonsClearAndAskForHelp) {
    ConsoleView::AppendOutput(&Panel(), "old\n");
    EXPECT_TRUE(Panel().ObeyCommand(Tuvex::Command(PromptBay::kCommand_Clear)));
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(Panel().GetOutputLineCount(), 0);
    // 100 is the Help button's command ID, as the layout test checks.
    EXPECT_TRUE(Panel().ObeyCommand(Tuvex::Command(100)));
    // rfind from position 0 can match only at the start, so this tests how the output begins.
    EXPECT_EQ(Output().rfind("Docs at ", 0), 0u);
    // An ID the panel does not know has to come back as not obeyed.
    EXPECT_FALSE(Panel().ObeyCommand(Tuvex::Command(102)));
}

TEST_F(ConsolePanel, GoingAwayWithAppendsQueuedLeavesNothingBehind) {
    // SetUp has already opened a panel, so it is closed first to read the Debug stream's buffer as
    // it is without a console. Opening then has to swap in another buffer, and closing has to put
    // this one back.
    Close();
    auto* const before = qelcore::utility::streams::Debug.GetBuffer();
    Open();
    EXPECT_NE(qelcore::utility::streams::Debug.GetBuffer(), before);
    ConsoleView* gone = &Panel();
    // Queues text by three routes: the trace handler, a direct post and the Debug stream, whose
    // text is flushed so that it is not held back in the buffer.
    QEL_TRACE("queued trace");
    ConsoleView::PostToConsole(gone, "queued post");
    qelcore::utility::streams::Debug << u"queued debug";
    qelcore::utility::streams::Debug.Flush();
    auto* root = Panel().GetCommandField().GetEditNode()->UI_GetRootNode();
    // Holds a reference to the root node so that it outlives the window and can still be sent a
    // key at the end.
    const qelui::RefPtr<qelui::ui::UI_Node> keepRoot = root;
    Close();
    // Proves that calls are still waiting after the panel is gone; without them the pump below
    // would test nothing.
    EXPECT_GT(qelcore::threads::GetPendingMainThreadCallCount(), 0u);
    Pump();  // the queued appends find no panel: nothing is touched (ASan)

    EXPECT_EQ(ConsoleView::GetCurrent(), nullptr);
    EXPECT_FALSE(ConsoleView::IsEchoOn());
    EXPECT_FALSE(qelcore::debug::IsTraceHandlerInstalled(&ConsoleTraceHandler::Get()));
    // Brings the console system up without a panel, so that a con.help left registered would be
    // found and run.
    qelcore::console::Initialize();
    EXPECT_FALSE(qelcore::console::ExecuteCommand(u"con.help", qelcore::utility::streams::Debug, nullptr));
    qelcore::console::Terminate();
    EXPECT_NE(qelcore::utility::streams::Debug.GetBuffer(), nullptr);
    EXPECT_EQ(qelcore::utility::streams::Debug.GetBuffer(), before);
    EXPECT_FALSE(qelcore::console::IsInitialized());
    // Keys reaching the old window's root find no console function.
    EXPECT_FALSE(root->UI_RunCustomKeyboardEventFunctions(
        root, qelui::ui::KeyboardEvent(qelui::ui::KeyboardEvent::kAction_KeyDown, kReturn, 0)));
    Open();  // the fixture's tear-down closes a panel
}

TEST_F(ConsolePanel, AnAppendForAnotherPanelIsDropped) {
    ConsoleView* current = &Panel();
    // An address that differs from the current panel's and belongs to no view. It may only be
    // compared, as PostToConsole and the queued append must do before using the pointer; reading
    // through it would touch unrelated memory.
    ConsoleView* stale = reinterpret_cast<ConsoleView*>(reinterpret_cast<std::uintptr_t>(current) + 64);
    ConsoleView::PostToConsole(stale, "not for this panel\n");
    EXPECT_EQ(Output(), "");
}

}  // namespace
}  // namespace PromptBay::testing
