/*
 * Asks for a clip's speed, direction and ripple in a modal window. AskClipSpeedOnDesktop gives the
 * window a copy of the choice and runs the dialog until an answer is set; only OK copies the
 * result back. The buttons arrive as commands and the Return and Escape keys through a handler,
 * and both routes end in Confirm or Cancel. A speed that Confirm refuses leaves the answer unset,
 * so the window stays open for another try.
 */
#include "ClipSpeedWindow.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "Tuvex/Application.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/ModalDialog.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {

Tuvex::PlatformString Text(const char* key) { return qelcore::config::Localizer::Get()->Localize(key); }

constexpr char kTitleKey[] = "$$$/Tesk/ClipSpeed/Title=Time Stretch";

// The speed typed, in percent, when it is a number within the bounds.
std::optional<double> ReadPercent(const Tuvex::PlatformString& typed) {
    const std::string text = qelcore::utility::UTF16to8(typed);
    std::size_t used = 0;
    double percent = 0.0;
    try {
        // Reads the longest number at the start and puts the count of characters used in used; it
        // throws when there is no number or it does not fit a double. For "150 %" it gives 150 and
        // 3, and the loop below then passes the blank and the sign.
        percent = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    while (used < text.size() && (text[used] == ' ' || text[used] == '%')) ++used;
    // Text left over, as in "12abc", is refused rather than cut. The finite check is needed
    // because stod also reads "nan", which compares false with both bounds and would get past
    // them.
    if (used != text.size() || !std::isfinite(percent)) return std::nullopt;
    if (percent < kMinSpeedPercent || percent > kMaxSpeedPercent) return std::nullopt;
    return percent;
}

// Rounds to a tenth of a percent and drops needless zeros: 0.3333 becomes 33.3, printed as
// "33.300000" and cut to "33.3". For 1.0 the search stops at the point of "100.000000", so the
// zeros of 100 itself stay and only the point is then removed.
Tuvex::PlatformString PercentText(double speed) {
    const double percent = std::round(speed * 1000.0) / 10.0;
    std::string text = std::to_string(percent);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return qelcore::utility::UTF8to16(text);
}

class ClipSpeedWindow : public Tuvex::WindowImpl {
public:
    static constexpr int kWidth = 340, kHeight = 200;
    // While the answer is kNone the modal loop goes on; either other value ends it.
    enum class Answer { kNone, kOK, kCancel };

    explicit ClipSpeedWindow(const Dravo::ClipSpeedChoice& choice) : mChoice(choice) {}

    Answer GetAnswer() const { return mAnswer; }
    Tuvex::ViewBase& GetSpeedField() { return mSpeed; }
    const Dravo::ClipSpeedChoice& GetChoice() const { return mChoice; }

    // OK: the choice is taken when the speed is good, else the field says so.
    void Confirm() {
        const std::optional<double> percent = ReadPercent(mSpeed.GetText());
        // Checked before any part of the choice is written, so a refused speed changes nothing in
        // it.
        if (!percent) {
            mError.SetString(Text("$$$/Tesk/ClipSpeed/SpeedOutOfRange=Enter a speed from 1% to 10000%."));
            mError.Show();
            mSpeed.SelectAll();
            mSpeed.SetFocus();
            return;
        }
        // The field holds percent, the choice a factor: 150 becomes 1.5.
        mChoice.speed = *percent / 100.0;
        mChoice.reversed = mReverse.GetCheck();
        mChoice.ripple = mRipple.GetCheck();
        mAnswer = Answer::kOK;
    }
    void Cancel() { mAnswer = Answer::kCancel; }

    bool ObeyCommand(const Tuvex::Command& command) override {
        if (command.GetID() == kOKCommand) {
            Confirm();
            return true;
        }
        if (command.GetID() == kCancelCommand) {
            Cancel();
            return true;
        }
        return WindowImpl::ObeyCommand(command);
    }

protected:
    // The desktop's close request (the close box, Alt+F4) is Cancel.
    void OnClose() override { Cancel(); }
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override {
        // The base goes first, as the controls below are created as children of this window.
        WindowImpl::FinishCreateSelf(position, size);
        mLabel.Create(this, Tuvex::Rect(20, 48, 70, 20), false);
        mLabel.SetString(Text("$$$/Tesk/ClipSpeed/Speed=Speed:"));
        mLabel.Show();
        mSpeed.Create(this, Tuvex::Rect(90, 44, 80, 26), 0, 0, 0, false, 2);
        mSpeed.SetName("Speed");
        mSpeed.SetText(PercentText(mChoice.speed));
        mSpeed.Show();
        mPercent.Create(this, Tuvex::Rect(176, 48, 20, 20), false);
        mPercent.SetString(u"%");
        mPercent.Show();
        mReverse.Create(this, Tuvex::Rect(20, 80, 300, 20));
        mReverse.SetTitle(Text("$$$/Tesk/ClipSpeed/Reverse=Reverse Speed"));
        mReverse.SetName("Reverse Speed");
        mReverse.SetCheck(mChoice.reversed);
        mReverse.Show();
        mRipple.Create(this, Tuvex::Rect(20, 106, 300, 20));
        mRipple.SetTitle(Text("$$$/Tesk/ClipSpeed/Ripple=Later clips follow the new end"));
        mRipple.SetName("Ripple");
        mRipple.SetCheck(mChoice.ripple);
        mRipple.Show();
        // Not shown here, unlike the other controls: Confirm sets its text and shows it when it
        // refuses a speed.
        mError.Create(this, Tuvex::Rect(20, 130, 300, 18), false);
        mError.SetTextColor(Tuvex::Color(220, 60, 60));
        mOK.Create(this, Tuvex::DialogButtonRect({kWidth, kHeight}, 1),
                   Text("$$$/Tesk/ClipSpeed/OK=OK"), kOKCommand);
        mOK.SetName("OK");
        mOK.Show();
        mCancel.Create(this, Tuvex::DialogButtonRect({kWidth, kHeight}, 0),
                       Text("$$$/Tesk/ClipSpeed/Cancel=Cancel"), kCancelCommand);
        mCancel.SetName("Cancel");
        mCancel.Show();
        // The speed is what the user comes to change: typing replaces it.
        mSpeed.SelectAll();
    }
    void DestroySelf() override {
        // The controls go before the window that is their parent. A new control must be added to
        // this list too; the casts give the different classes one element type, and IsCreated
        // passes over any that were never created.
        for (Tuvex::SubView* control : {static_cast<Tuvex::SubView*>(&mLabel), static_cast<Tuvex::SubView*>(&mSpeed),
                                        static_cast<Tuvex::SubView*>(&mPercent), static_cast<Tuvex::SubView*>(&mReverse),
                                        static_cast<Tuvex::SubView*>(&mRipple), static_cast<Tuvex::SubView*>(&mError),
                                        static_cast<Tuvex::SubView*>(&mOK), static_cast<Tuvex::SubView*>(&mCancel)})
            if (control->IsCreated()) control->Destroy();
        WindowImpl::DestroySelf();
    }
    void PaintSelf(Tuvex::DC& dc) override {
        Tuvex::PaintDialogChrome(dc, ClientRect(), Text(kTitleKey));
    }

private:
    static constexpr Tuvex::CommandID kOKCommand = 0x53504F4B;      // 'SPOK'
    static constexpr Tuvex::CommandID kCancelCommand = 0x5350434E;  // 'SPCN'

    // The window's own copy, filled from the controls only by a successful Confirm.
    Dravo::ClipSpeedChoice mChoice;
    Answer mAnswer = Answer::kNone;
    Tuvex::Static mLabel, mPercent, mError;
    Tuvex::EditControl mSpeed;
    Tuvex::CheckBoxControl mReverse{nullptr, 1, qelcore::utility::ImmutableString("tesk.clipspeed")};
    Tuvex::CheckBoxControl mRipple{nullptr, 2, qelcore::utility::ImmutableString("tesk.clipspeed")};
    Tuvex::TextButton mOK, mCancel;
};

}  // namespace

bool AskClipSpeedOnDesktop(Dravo::ClipSpeedChoice& choice) {
    ClipSpeedWindow window(choice);
    const Tuvex::Rect place =
        Tuvex::Desktop::Get().CentredOnScreen({ClipSpeedWindow::kWidth, ClipSpeedWindow::kHeight});
    // Without an application object the window is created with no owner.
    Tuvex::OSWindow* owner = Tuvex::Application::Instance() ? Tuvex::Application::Instance()->GetMainWindow() : nullptr;
    window.CreateTopLevel("Time Stretch", place, owner, Tuvex::WindowKind::kPopup);
    window.SetWindowTitle(qelcore::utility::UTF16to8(Text(kTitleKey)));
    window.Show();
    // Returns true for the two keys it acts on and false for the rest.
    const auto keys = [&window](int virtualKey) {
        if (virtualKey == Tuvex::VK::kReturn) window.Confirm();
        else if (virtualKey == Tuvex::VK::kEscape) window.Cancel();
        else return false;
        return true;
    };
    Tuvex::RunModalDialog(window, window.GetSpeedField(), keys, [&window] { return window.GetAnswer() != ClipSpeedWindow::Answer::kNone; });
    const bool confirmed = window.GetAnswer() == ClipSpeedWindow::Answer::kOK;
    // After Cancel the caller's choice keeps its old values, whatever was typed or ticked.
    if (confirmed) choice = window.GetChoice();
    window.Destroy();
    return confirmed;
}

}  // namespace Tesk
