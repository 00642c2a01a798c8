/*
 * Shows message boxes and returns the chosen button, from a user on a window system or from a test
 * script. The MessageBoxW overloads pack their arguments into a record for Run, which settles the
 * default, takes a script entry if one waits, and then either runs a modal loop or shows the box
 * to an observer. One window class serves both ways: given answers it makes real buttons,
 * otherwise it paints them. Scripts, records and observer sit in one shared state, so a test must
 * push its script before the box opens. A service for the Windows layer translates its flags and
 * results.
 */
#include "Tuvex/MessageBox.h"

#include "Limits.h"
#include "ModalLoop.h"
#include "PointerRouter.h"
#include "Tuvex/Testing/MessageBoxScript.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <memory>
#include <vector>

#include "Tuvex/Application.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "Win/MessageBox.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/testing/Recorder.h"
#include "qelcore/utility/UTF.h"
#include "qelui/ui/NodeManager.h"

namespace Tuvex {

using Testing::MessageBoxRecord;

namespace {

// One queued answer; the tick counts only for a box that shows a check box.
struct Scripted {
    MBResult::Type answer;
    bool tick;
};

// The script is consumed from the front, one entry per box, while the records grow by one for each
// box Run finishes, scripted or not.
struct BoxState {
    std::deque<Scripted> script;
    qelcore::testing::Recorder<MessageBoxRecord> records;
    std::function<void(OSWindow&, const MessageBoxRecord&)> observer;
};
BoxState& TheBoxState() {
    static BoxState s;
    return s;
}

// Also used for the log line in Run, which therefore names the answer and not a custom caption. An
// answer not listed gives an empty string.
PlatformString StandardText(MBResult::Type answer) {
    switch (answer) {
        case MBResult::kOK: return u"OK";
        case MBResult::kCancel: return u"Cancel";
        case MBResult::kAbort: return u"Abort";
        case MBResult::kRetry: return u"Retry";
        case MBResult::kIgnore: return u"Ignore";
        case MBResult::kYes: return u"Yes";
        case MBResult::kNo: return u"No";
        default: return {};
    }
}

// Null means no icon to both callers: LayOutBox reserves no space for it and PaintSelf draws no
// picture.
const char* IconPicture(int icon) {
    switch (icon) {
        case MBIcon::kQuestion: return "TuvexMessageQuestion";
        case MBIcon::kCaution:
        case MBIcon::kExclamation: return "TuvexMessageWarning";
        case MBIcon::kStop: return "TuvexMessageError";
        case MBIcon::kNote:
        case MBIcon::kInformation: return "TuvexMessageInfo";
        default: return nullptr;
    }
}

// Measuring, button widths and painting all go through this one font; changing it in just one of
// them would make text outgrow its room.
Tuvex::Font BoxFont() { return Font::GetFont(GDIObjectID("fonts.app.normal")); }

// Where a box's parts go, in view pixels: lengths at scale 1 times the view
// scale, as the fonts are. The text's height is measured with the font and
// width it is drawn with, so the box grows by each wrapped line.
struct BoxLayout {
    Extent size;
    Rect icon;  // empty without an icon
    Rect text;
    Rect checkBox;  // empty without a check box
    std::vector<Rect> buttons;  // in label order, right-aligned at the bottom
};

// Works downwards: the text's height decides where the check box and buttons go, and those decide
// the box's height. At scale 1 with an icon the text starts at 20 + 32 + 12 = 64 and is 400 - 64 -
// 20 = 316 wide; without one it starts at 20 and is 360 wide.
BoxLayout LayOutBox(const MessageBoxRecord& record, const std::vector<PlatformString>& labels) {
    const float scale = GetViewScaleFactor();
    const auto S = [scale](int length) { return int(length * scale); };
    const int margin = S(20), iconSide = S(32), buttonHeight = S(28), bottom = S(16);
    BoxLayout box;
    box.size.width = S(400);
    const bool icon = IconPicture(record.icon) != nullptr;
    if (icon) box.icon = Rect(margin, margin, iconSide, iconSide);
    const int textX = icon ? margin + iconSide + S(12) : margin;
    const int textWidth = std::max(1, box.size.width - textX - margin);
    DC probe(1, 1);
    // The text area is at least as tall as the icon, so a one-line text cannot pull the buttons up
    // over it. Rounding up keeps a fractional height from losing its last pixel row.
    int textHeight =
        std::max(iconSide, int(std::ceil(probe.MeasureMultilineStringHeight(BoxFont(), textWidth, record.text))));
    const int checkRow = record.showCheckBox ? S(28) : 0;
    // All of the box's height except the text: at scale 1 without a check box, 20 + 20 + 0 + 28 +
    // 16 = 84.
    const int chrome = margin + margin + checkRow + buttonHeight + bottom;
    // Taller than the screen, the buttons would be out of reach: a text that
    // long is cut at the screen's bottom and the buttons stay.
    const int screen = Desktop::Get().GetScreenSize().height;
    // With those 84 and a screen 600 high the text gets at most 516, and the box comes out exactly
    // 600 high. A screen with no more room than an icon's height skips the limit, so the text area
    // is never forced below the icon.
    if (screen > chrome + iconSide) textHeight = std::min(textHeight, screen - chrome);
    box.text = Rect(textX, margin, textWidth, textHeight);
    const int buttonsTop = box.text.Bottom() + margin + checkRow;
    // Lies in the row reserved between text and buttons: at scale 1 the row is 28 high and the
    // check box 18, which leaves 10 above the buttons.
    if (record.showCheckBox) box.checkBox = Rect(textX, buttonsTop - checkRow, S(250), S(18));
    box.size.height = buttonsTop + buttonHeight + bottom;
    box.buttons.resize(labels.size());
    int x = box.size.width - S(16);
    // Goes from the last label to the first so that the last button ends at the right margin. At
    // scale 1 with two buttons of minimum width, x starts at 384, the second button lands at 304
    // and the first at 304 - 8 - 80 = 216. The test precedes the decrement, so the body never sees
    // a wrapped index.
    for (std::size_t i = labels.size(); i-- > 0;) {
        const int w = std::max(S(80), int(BoxFont().StringWidth(labels[i])) + S(24));
        x -= w;
        box.buttons[i] = Rect(x, buttonsTop, w, buttonHeight);
        x -= S(8);
    }
    return box;
}

// The box as the user would see it: icon, wrapped text, optional check box
// and the buttons, right-aligned. On a window system the buttons are buttons
// the user clicks (named by their labels); the box then has its answer.
class MessageBoxWindow : public WindowImpl {
public:
    // AskOnDesktop passes one answer per label, in the same order. ShowHeadless passes none, so
    // its box has no clickable buttons and never gets an answer of its own.
    MessageBoxWindow(const MessageBoxRecord& r, std::vector<PlatformString> labels,
                     std::vector<MBResult::Type> answers = {})
        : mRecord(r), mLabels(std::move(labels)), mAnswers(std::move(answers)), mLayout(LayOutBox(mRecord, mLabels)) {}

    const Extent& GetLayoutSize() const { return mLayout.size; }
    // The answer clicked (none yet: kNone).
    MBResult::Type GetAnswer() const { return mAnswer; }
    void SetAnswer(MBResult::Type answer) { mAnswer = answer; }
    // The way out, as Escape takes it: Cancel, else No, else the only
    // button (a box of several buttons and none of those waits for one).
    void LeaveByTheWayOut() {
        for (const MBResult::Type way : {MBResult::kCancel, MBResult::kNo})
            if (std::find(mAnswers.begin(), mAnswers.end(), way) != mAnswers.end()) {
                mAnswer = way;
                return;
            }
        // An Abort, Retry, Ignore box gets here with three answers, so mAnswer stays kNone and the
        // box stays up.
        if (mAnswers.size() == 1) mAnswer = mAnswers.front();
    }

    bool ObeyCommand(const Command& command) override {
        // The command carries the button's position: base + 1 in a Yes, No box is index 1 and
        // answers kNo. An ID below the base would give a meaningless index, so the next line
        // checks the ID itself as well as the range and leaves foreign commands to the base class.
        const auto index = static_cast<std::size_t>(command.GetID() - kAnswerCommand);
        if (command.GetID() < kAnswerCommand || index >= mAnswers.size()) return WindowImpl::ObeyCommand(command);
        mAnswer = mAnswers[index];
        return true;
    }

protected:
    // The desktop's close request (the close box, Alt+F4) is Escape.
    void OnClose() override { LeaveByTheWayOut(); }
    // Runs as the last step of creation, when the window already counts as created and can take
    // child views. The loop is bounded by the answers, so a headless box makes no buttons.
    void FinishCreateSelf(const Point& position, const Extent& size) override {
        WindowImpl::FinishCreateSelf(position, size);
        for (std::size_t i = 0; i < mAnswers.size() && i < mLayout.buttons.size(); ++i) {
            auto button = std::make_unique<TextButton>();
            button->Create(this, mLayout.buttons[i], mLabels[i], kAnswerCommand + static_cast<CommandID>(i));
            button->SetName(qelcore::utility::UTF16to8(mLabels[i]));
            button->Show();
            mButtons.push_back(std::move(button));
        }
    }
    void DestroySelf() override {
        // The buttons are children of this window, so they are taken down before the base class
        // tears down the window itself.
        for (auto& button : mButtons)
            if (button->IsCreated()) button->Destroy();
        WindowImpl::DestroySelf();
    }
    void PaintSelf(DC& dc) override {
        const Rect client = ClientRect();
        dc.FillRect(client, ColorManager::GetColor(kColor_WindowBackground));
        dc.FrameRect(client, Color(20, 20, 20));
        dc.FillRect(Rect(0, 0, client.width, int(4 * GetViewScaleFactor())), ColorManager::GetColor(kColor_Blue));
        if (const char* picture = IconPicture(mRecord.icon))
            if (const Bitmap b = GetResourceCollection()->GetPicture(picture); b.IsValid())
                dc.DrawImage(b, mLayout.icon.x, mLayout.icon.y, mLayout.icon.width, mLayout.icon.height);
        const Color textColor = ColorManager::GetColor(kColor_TextDefault);
        dc.Save();
        // LayOutBox may have cut the text area to fit the screen; without the clip the rest of the
        // text would run over the buttons.
        dc.ClipRect(mLayout.text);
        dc.DrawMultilineString(BoxFont(), mLayout.text, mRecord.text, textColor);
        dc.Restore();
        if (mRecord.showCheckBox) {
            const Rect& row = mLayout.checkBox;
            const int side = int(14 * GetViewScaleFactor());
            // The square is centred in its row: at scale 1, (18 - 14) / 2 puts it 2 below the
            // row's top.
            dc.FrameRect(Rect(row.x, row.y + (row.height - side) / 2, side, side), textColor);
            dc.DrawString(BoxFont(), Rect(row.x + side + side / 2, row.y, row.width, row.height), u"Do not show again",
                          textColor, Align::kLeft, VerticalAlignment::kCenter);
        }
        if (!mButtons.empty()) return;  // they draw themselves
        for (std::size_t i = 0; i < mLayout.buttons.size(); ++i) {
            const Rect& r = mLayout.buttons[i];
            dc.FillRect(r, ColorManager::GetColor(GDIObjectID("colors.kasp.actionbarbutton.normal")));
            dc.FrameRect(r, Color(20, 20, 20));
            dc.DrawString(BoxFont(), r, mLabels[i], textColor, Align::kCenter, VerticalAlignment::kCenter);
        }
    }

private:
    // The buttons' commands: this plus the answer's index.
    static constexpr CommandID kAnswerCommand = 0x4D420000;  // 'MB'

    MessageBoxRecord mRecord;
    std::vector<PlatformString> mLabels;
    std::vector<MBResult::Type> mAnswers;
    // Has to stay declared after the record and the labels: members are initialised in declaration
    // order, and the layout is computed from those two.
    BoxLayout mLayout;
    std::vector<std::unique_ptr<TextButton>> mButtons;
    MBResult::Type mAnswer = MBResult::kNone;
};

// An empty or absent custom text falls back to the standard one, and texts beyond the number of
// answers are ignored. For a Yes, No, Cancel box, the texts "Save", "" and "" give Save, No,
// Cancel.
std::vector<PlatformString> ButtonLabels(const MessageBoxRecord& record, const std::vector<MBResult::Type>& answers) {
    std::vector<PlatformString> labels;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const PlatformString& custom = i < record.buttonTexts.size() ? record.buttonTexts[i] : PlatformString{};
        labels.push_back(custom.empty() ? StandardText(answers[i]) : custom);
    }
    return labels;
}

// A box taller than the screen keeps its top, with the title, on it.
Rect CentredOnScreen(const Extent& size) { return Desktop::Get().CentredOnScreen(size); }

// As the owner, the main window takes an open box down with it when destroyed. Without an
// Application the box simply has no owner.
OSWindow* BoxOwner() { return Application::Instance() ? Application::Instance()->GetMainWindow() : nullptr; }

// The keys of a box: Enter gives the default answer, Escape the way out;
// presses outside it do nothing.
class BoxKeys : public internal::ModalInput {
public:
    // The default must be one of the box's answers and not kNone, or Enter would not end the loop
    // properly; Run checks it against the answers.
    BoxKeys(MessageBoxWindow& box, MBResult::Type defaultAnswer) : mBox(box), mDefault(defaultAnswer) {}
    void PressOutside(const Point&) override {}
    bool Key(int virtualKey) override {
        if (virtualKey == VK::kReturn) {
            mBox.SetAnswer(mDefault);
            return true;
        }
        // Other keys are reported as not taken, yet they go no further: ModalGrab swallows them
        // because this input does not pass typing.
        if (virtualKey != VK::kEscape) return false;
        mBox.LeaveByTheWayOut();
        // The key counts as taken even when the box has no way out and the answer is unchanged.
        return true;
    }

private:
    MessageBoxWindow& mBox;
    MBResult::Type mDefault;
};

// The box on the screen until the user answers it; the default answer when
// the editor quits first.
MBResult::Type AskOnDesktop(const MessageBoxRecord& record, const std::vector<MBResult::Type>& answers,
                            MBResult::Type defaultAnswer) {
    MessageBoxWindow box(record, ButtonLabels(record, answers), answers);
    box.CreateTopLevel("MessageBox", CentredOnScreen(box.GetLayoutSize()), BoxOwner(), WindowKind::kPopup);
    box.SetWindowTitle(qelcore::utility::UTF16to8(record.title));
    box.Show();
    BoxKeys keys(box, defaultAnswer);
    // kNone stands for unanswered. A button's command, Enter, Escape or a close request sets the
    // answer, and the loop sees it on its next check.
    internal::RunModal(box, keys, [&] { return box.GetAnswer() != MBResult::kNone; });
    const MBResult::Type answer = box.GetAnswer();
    box.Destroy();
    // Still kNone only if a quit request ended the loop before an answer came.
    return answer == MBResult::kNone ? defaultAnswer : answer;
}

// Builds the box only when an observer wants to look at it, and keeps it up just for that call.
// The observer sees the record before the final answer is stored, and nothing it does to the box
// changes what Run returns.
void ShowHeadless(const MessageBoxRecord& record, const std::vector<MBResult::Type>& answers) {
    auto& observer = TheBoxState().observer;
    if (!observer) return;
    MessageBoxWindow box(record, ButtonLabels(record, answers));
    box.CreateTopLevel("MessageBox", CentredOnScreen(box.GetLayoutSize()), BoxOwner(), WindowKind::kPopup);
    box.Show();
    observer(box, record);
    box.Destroy();
}

// Order of precedence: a valid script entry, then the user on a window system, then the default.
// The record is filled in along the way and logged at the end.
MBResult::Type Run(MessageBoxRecord& record) {
    internal::CheckUIThread("MessageBoxW");
    const auto answers = MessageBoxAnswers(MBFlag::Type(record.buttons));
    auto valid = [&](int a) { return std::find(answers.begin(), answers.end(), MBResult::Type(a)) != answers.end(); };
    // A default the box does not offer gives way to its first button: kOK on a Yes, No box becomes
    // kYes.
    MBResult::Type answer = valid(record.defaultAnswer) ? MBResult::Type(record.defaultAnswer) : answers.front();
    auto& s = TheBoxState();
    if (!s.script.empty()) {
        const Scripted next = s.script.front();
        // Removed before it is checked, so a wrong entry is used up by this box and cannot shift
        // onto the next one. The box then goes on as if unscripted.
        s.script.pop_front();
        if (valid(next.answer)) {
            answer = next.answer;
            record.scripted = true;
            // The tick is dropped for a box without a check box, so the record never shows a state
            // the user could not have set.
            record.checked = record.showCheckBox && next.tick;
        } else {
            // A script that answers a button the box does not have is a test bug.
            qelcore::debug::ReportInputContractViolation("scripted answer is a button of the box", __FILE__, __func__);
        }
    }
    // A window system's user answers an unscripted box.
    const bool asked = !record.scripted && internal::RunsModalWindows();
    {
        // Covers both ways of showing the box, so that code run by a headless observer is inside a
        // modal scope just as the desktop loop is.
        qelui::ui::ModalScope modal;
        if (asked) {
            answer = AskOnDesktop(record, answers, answer);
        } else {
            // No modal loop runs on this path to borrow the pointer, so the press is taken from
            // the router here.
            internal::PointerRouter::Get().TakePress();
            ShowHeadless(record, answers);
        }
    }
    record.answer = answer;
    std::cerr << "[message box] " << qelcore::utility::UTF16to8(record.title) << ": "
              << qelcore::utility::UTF16to8(record.text) << " -> " << qelcore::utility::UTF16to8(StandardText(answer))
              << (record.scripted ? " (scripted)" : asked ? " (answered)" : " (default)") << std::endl;
    // Appended last, so a stored record holds the final answer. A box opened by the observer is
    // therefore recorded before the one it was opened from.
    s.records.Append(record);
    return answer;
}

MessageBoxRecord MakeRecord(const PlatformString& text, const PlatformString& title, int buttons, int icon, int def,
                            std::vector<PlatformString> buttonTexts) {
    MessageBoxRecord r;
    r.text = text;
    r.title = title;
    r.buttons = buttons;
    r.icon = icon;
    r.defaultAnswer = def;
    r.buttonTexts = std::move(buttonTexts);
    return r;
}

}  // namespace

// The order is the button order from left to right. Captions, command indexes and the Windows
// default-button number all count along it, so reordering a list changes all of them. The list is
// never empty, which lets Run take its front.
std::vector<MBResult::Type> MessageBoxAnswers(MBFlag::Type buttons) {
    switch (buttons) {
        case MBFlag::kOKCancel: return {MBResult::kOK, MBResult::kCancel};
        case MBFlag::kAbortRetryIgnore: return {MBResult::kAbort, MBResult::kRetry, MBResult::kIgnore};
        case MBFlag::kYesNoCancel: return {MBResult::kYes, MBResult::kNo, MBResult::kCancel};
        case MBFlag::kYesNo: return {MBResult::kYes, MBResult::kNo};
        case MBFlag::kRetryCancel: return {MBResult::kRetry, MBResult::kCancel};
        default: return {MBResult::kOK};
    }
}

MBResult::Type MessageBoxW(const PlatformString& text, const PlatformString& title, MBFlag::Type buttons,
                           MBIcon::Type icon, MBResult::Type defaultAnswer, const PlatformString& button1,
                           const PlatformString& button2, const PlatformString& button3) {
    MessageBoxRecord record = MakeRecord(text, title, buttons, icon, defaultAnswer, {button1, button2, button3});
    return Run(record);
}

MBResult::Type MessageBoxW(const PlatformString& text, const PlatformString& title, MBFlag::Type buttons,
                           MBResult::Type defaultAnswer) {
    MessageBoxRecord record = MakeRecord(text, title, buttons, MBIcon::kNone, defaultAnswer, {});
    return Run(record);
}

// The window handle is ignored. The check state is read and written only when the check box is
// shown; otherwise the caller's variable is left as it was.
MBResult::Type MessageBoxW(const PlatformString& text, const PlatformString& title, MBFlag::Type buttons, HWND,
                           const PlatformString& button1, const PlatformString& button2, const PlatformString& button3,
                           bool showCheckBox, bool& checkState) {
    MessageBoxRecord r = MakeRecord(text, title, buttons, MBIcon::kNone, 0, {button1, button2, button3});
    r.showCheckBox = showCheckBox;
    r.checked = showCheckBox && checkState;
    const MBResult::Type answer = Run(r);
    if (showCheckBox) checkState = r.checked;
    return answer;
}

}  // namespace Tuvex

namespace Tuvex::Testing {

void MessageBoxScript::Push(MBResult::Type answer, bool tickCheckBox) {
    TheBoxState().script.push_back({answer, tickCheckBox});
}
// Drops only the unused answers; the records and the observer stay, and the records have their own
// clearing call.
void MessageBoxScript::Clear() { TheBoxState().script.clear(); }
std::size_t MessageBoxScript::Pending() { return TheBoxState().script.size(); }
std::vector<MessageBoxRecord> MessageBoxScript::GetRecords() { return TheBoxState().records.Snapshot(); }
void MessageBoxScript::ClearRecords() { TheBoxState().records.Clear(); }
// An empty function turns headless display off again, and boxes then answer without a window being
// built.
void MessageBoxScript::SetObserver(std::function<void(OSWindow&, const MessageBoxRecord&)> observer) {
    TheBoxState().observer = std::move(observer);
}

}  // namespace Tuvex::Testing

namespace Tuvex {

// The flags word packs button set, icon and default button into separate bit fields, each masked
// out on its own. An unknown button set becomes a plain OK box and an unknown icon none; null text
// or caption becomes an empty string.
void InstallWindowsMessageBoxService() {
    Win::SetMessageBoxService([](HWND, const char16_t* text, const char16_t* caption, UINT type) -> int {
        MBFlag::Type buttons = MBFlag::kOK;
        switch (type & MB_TYPEMASK) {
            case MB_OKCANCEL: buttons = MBFlag::kOKCancel; break;
            case MB_ABORTRETRYIGNORE: buttons = MBFlag::kAbortRetryIgnore; break;
            case MB_YESNOCANCEL: buttons = MBFlag::kYesNoCancel; break;
            case MB_YESNO: buttons = MBFlag::kYesNo; break;
            case MB_RETRYCANCEL: buttons = MBFlag::kRetryCancel; break;
            default: break;
        }
        MBIcon::Type icon = MBIcon::kNone;
        switch (type & MB_ICONMASK) {
            case MB_ICONERROR: icon = MBIcon::kStop; break;
            case MB_ICONQUESTION: icon = MBIcon::kQuestion; break;
            case MB_ICONWARNING: icon = MBIcon::kCaution; break;
            case MB_ICONINFORMATION: icon = MBIcon::kInformation; break;
            default: break;
        }
        const auto answers = MessageBoxAnswers(buttons);
        const std::size_t defIndex = (type & MB_DEFMASK) == MB_DEFBUTTON3   ? 2
                                     : (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1
                                                                            : 0;
        // The index is held to the last button: MB_YESNO with MB_DEFBUTTON3 gives min(2, 1) = 1,
        // so kNo is the default, just as with MB_DEFBUTTON2.
        const MBResult::Type def = answers[std::min(defIndex, answers.size() - 1)];
        const MBResult::Type answer =
            MessageBoxW(text ? PlatformString(text) : PlatformString{},
                        caption ? PlatformString(caption) : PlatformString{}, buttons, icon, def);
        switch (answer) {
            case MBResult::kOK: return IDOK;
            case MBResult::kCancel: return IDCANCEL;
            case MBResult::kAbort: return IDABORT;
            case MBResult::kRetry: return IDRETRY;
            case MBResult::kIgnore: return IDIGNORE;
            case MBResult::kYes: return IDYES;
            case MBResult::kNo: return IDNO;
            default: return 0;
        }
    });
}

namespace {
// Message boxes of the Windows layer answer through the framework while it is
// loaded.
struct ServiceInstaller {
    ServiceInstaller() { InstallWindowsMessageBoxService(); }
    // Withdraws the callback at unload, so the Windows layer does not keep a pointer into code
    // that is going away.
    ~ServiceInstaller() { Win::SetMessageBoxService(nullptr); }
} gServiceInstaller;
}  // namespace

}  // namespace Tuvex
