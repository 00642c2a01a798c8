#pragma once
// A contextual pop-up: a small window beside what the user clicked, under a
// title, holding rows of controls, each named by its label (what guided
// steps and tests find it by): buttons that act, a slider, a check box, a
// value with - and + beside it, a choice among options, a line of text. A
// control's change runs its row's edit at once. A button whose row closes
// the pop-up hides it before its edit runs (a dialog the edit opens stands
// alone) and takes it down afterwards; Escape, the title's x and the
// desktop's close request close it. Refresh shows every row's value again,
// as the item has it now (after an edit, also an undo made elsewhere), and
// closes the pop-up once what it was opened for is gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WeakRef.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace ContextualBay {

using qelcore::utility::PlatformString;

class ContextualPopup final : public Tuvex::WindowImpl, public qelcore::messaging::Listener {
public:
    // The window's role on the desktop (the title changes with its content).
    static constexpr char kWindowName[] = "ContextualPopup";
    // The title's close button.
    static constexpr char kCloseControl[] = "Close";

    ContextualPopup();
    ~ContextualPopup() override;
    ContextualPopup(const ContextualPopup&) = delete;
    ContextualPopup& operator=(const ContextualPopup&) = delete;

    // Starts another pop-up: the open one closes and its rows go.
    void Begin(const PlatformString& title);
    void AddButton(const std::string& label, std::function<void()> act, bool closes);
    // valueText, when given, writes the value beside the slider ("100 %").
    void AddSlider(const std::string& label, float minimum, float maximum, std::function<float()> value,
                   std::function<void(float)> set, std::function<PlatformString(float)> valueText = {});
    void AddCheck(const std::string& label, std::function<bool()> checked, std::function<void(bool)> set);
    // The value's text between - and + (controls "<label> -" and "<label> +").
    void AddStepper(const std::string& label, std::function<PlatformString()> value, std::function<void(int)> step);
    // One button per option under the label, the chosen one shown pressed
    // and ticked.
    void AddChoice(const std::string& label, std::vector<std::string> options, std::function<int()> chosen,
                   std::function<void(int)> pick);
    void AddNote(const PlatformString& text);

    // Shows the rows beside the screen point (below and right of it, kept on
    // the screen), over the main window, and takes the keyboard.
    void ShowBeside(const Tuvex::Point& screen);
    void Close();
    bool IsOpen() const { return IsCreated() && IsShown(); }
    const PlatformString& GetTitle() const { return mTitle; }
    // Every row shows its value again; closes the pop-up instead when what
    // it shows is gone.
    void Refresh();
    // Whether what the pop-up shows is still there (set for each pop-up;
    // none: always).
    void SetShowsSomething(std::function<bool()> showsSomething) { mShowsSomething = std::move(showsSomething); }
    // Runs when the pop-up closes, however (set for each pop-up).
    void SetOnClose(std::function<void()> onClose) { mOnClose = std::move(onClose); }

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;
    void OnClose() override;

private:
    enum class RowKind { kButton, kSlider, kCheck, kStepper, kChoice, kNote };
    struct Row {
        RowKind kind = RowKind::kNote;
        std::string label;
        std::vector<std::string> options;
        std::function<void()> act;
        bool closes = false;
        float minimum = 0.0f, maximum = 1.0f;
        std::function<float()> sliderValue;
        std::function<void(float)> setSlider;
        std::function<PlatformString(float)> sliderText;
        std::function<bool()> checked;
        std::function<void(bool)> setCheck;
        std::function<PlatformString()> stepValue;
        std::function<void(int)> step;
        std::function<int()> chosen;
        std::function<void(int)> pick;
        PlatformString note;
        // The row's controls while the pop-up shows.
        std::unique_ptr<Tuvex::Static> caption;
        std::vector<std::unique_ptr<Tuvex::TextButton>> buttons;
        std::unique_ptr<Tuvex::FloatSliderControl> slider;
        std::unique_ptr<Tuvex::CheckBoxControl> check;
        std::unique_ptr<Tuvex::Static> value;
    };

    // Each row's first command is kRowCommandBase + index * kRowCommandStride,
    // one more per further button of the row.
    static constexpr Tuvex::CommandID kRowCommandBase = 0x43505200;
    static constexpr int kRowCommandStride = 16;
    static constexpr Tuvex::CommandID kCloseCommandID = 0x43505001;

    int RowHeight(const Row& row) const;
    void MakeControls();
    void RunRow(std::size_t index, int sub);
    void CloseLater();

    PlatformString mTitle;
    std::vector<Row> mRows;
    std::unique_ptr<Tuvex::TextButton> mClose;
    qelcore::utility::ImmutableString mStation;
    std::function<void()> mOnClose;
    std::function<bool()> mShowsSomething;
    // The view that had the keys before the pop-up took them.
    Tuvex::WeakRef<Tuvex::ViewBase> mFocusBefore;
};

}  // namespace ContextualBay
