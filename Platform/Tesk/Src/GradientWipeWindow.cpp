/*
 * Shows a modal window for choosing the image of a gradient wipe and waits for an answer. Buttons,
 * keys and the close request all end in the same few methods of the window, which record the
 * picked image and the answer; the modal loop watches that answer and stops once it is set. The
 * asking function then reads the result, destroys the window and passes the image on only after
 * OK.
 */
#include "GradientWipeWindow.h"

#include <filesystem>
#include <string>

#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/ModalDialog.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {

using qelcore::utility::PlatformString;

PlatformString WipeText(const char* key) { return qelcore::config::Localizer::Get()->Localize(key); }

constexpr char kWipeTitleKey[] = "$$$/Tesk/GradientWipe/Title=Gradient Wipe Settings";

class GradientWipeWindow : public Tuvex::WindowImpl {
public:
    static constexpr int kWidth = 360, kHeight = 170;
    // kNone while the dialog is open; any other value ends the modal loop.
    enum class Answer { kNone, kOK, kCancel };

    explicit GradientWipeWindow(const std::vector<PlatformString>& stills) : mStills(stills) {}

    Answer GetAnswer() const { return mAnswer; }
    const PlatformString& GetImage() const { return mImage; }
    Tuvex::ViewBase& GetSelectButton() { return mSelect; }

    // The newest still first, then each one before it.
    void SelectImage() {
        // With no stills the label explains why and the answer stays open; OK can still confirm an
        // empty image.
        if (mStills.empty()) {
            mImageName.SetString(WipeText("$$$/Tesk/GradientWipe/NoStills=The project holds no still image: import one first."));
            return;
        }
        // Zero stands both for nothing picked yet and for the first still picked last, and either
        // way the count wraps to the end. With three stills the clicks give index 2, 1, 0, then 2
        // again.
        mPicked = mPicked == 0 ? mStills.size() : mPicked;
        mImage = mStills[--mPicked];
        const std::string name = std::filesystem::path(qelcore::utility::UTF16to8(mImage)).filename().string();
        mImageName.SetString(WipeText("$$$/Tesk/GradientWipe/Image=Image: ") + qelcore::utility::UTF8to16(name));
    }
    void Confirm() { mAnswer = Answer::kOK; }
    void Cancel() { mAnswer = Answer::kCancel; }

    bool ObeyCommand(const Tuvex::Command& command) override {
        // Takes the ids given to the three buttons when they were created; other commands go to
        // the base class.
        switch (command.GetID()) {
            case kSelectCommand: SelectImage(); return true;
            case kOKCommand: Confirm(); return true;
            case kCancelCommand: Cancel(); return true;
            default: return WindowImpl::ObeyCommand(command);
        }
    }

protected:
    // The desktop's close request (the close box, Alt+F4) is Cancel.
    void OnClose() override { Cancel(); }
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override {
        // The window itself comes first, since the controls below are created as its children.
        WindowImpl::FinishCreateSelf(position, size);
        mSelect.Create(this, Tuvex::Rect(20, 44, 120, 28), WipeText("$$$/Tesk/GradientWipe/Select=Select Image"),
                       kSelectCommand);
        mSelect.SetName("Select Image");
        mSelect.Show();
        mImageName.Create(this, Tuvex::Rect(20, 82, kWidth - 40, 20), false);
        mImageName.SetString(WipeText("$$$/Tesk/GradientWipe/NoImage=No image: the wipe runs from left to right."));
        mImageName.Show();
        mOK.Create(this, Tuvex::DialogButtonRect({kWidth, kHeight}, 1), WipeText("$$$/Tesk/GradientWipe/OK=OK"),
                   kOKCommand);
        mOK.SetName("OK");
        mOK.Show();
        mCancel.Create(this, Tuvex::DialogButtonRect({kWidth, kHeight}, 0),
                       WipeText("$$$/Tesk/GradientWipe/Cancel=Cancel"), kCancelCommand);
        mCancel.SetName("Cancel");
        mCancel.Show();
    }
    void DestroySelf() override {
        // The controls go before their window, and the check lets this run when some were never
        // created.
        for (Tuvex::SubView* control : {static_cast<Tuvex::SubView*>(&mSelect), static_cast<Tuvex::SubView*>(&mImageName),
                                        static_cast<Tuvex::SubView*>(&mOK), static_cast<Tuvex::SubView*>(&mCancel)})
            if (control->IsCreated()) control->Destroy();
        WindowImpl::DestroySelf();
    }
    void PaintSelf(Tuvex::DC& dc) override {
        Tuvex::PaintDialogChrome(dc, ClientRect(), WipeText(kWipeTitleKey));
    }

private:
    static constexpr Tuvex::CommandID kSelectCommand = 0x47575349;  // 'GWSI'
    static constexpr Tuvex::CommandID kOKCommand = 0x47574F4B;      // 'GWOK'
    static constexpr Tuvex::CommandID kCancelCommand = 0x4757434E;  // 'GWCN'

    // A reference, not a copy: the caller's list must outlive the window, as it does in
    // AskGradientWipeOnDesktop, where the window is a local.
    const std::vector<PlatformString>& mStills;
    std::size_t mPicked = 0;  // the still after the one selected last (0: none selected yet)
    PlatformString mImage;
    Answer mAnswer = Answer::kNone;
    Tuvex::Static mImageName;
    Tuvex::TextButton mSelect, mOK, mCancel;
};

}  // namespace

bool AskGradientWipeOnDesktop(const std::vector<PlatformString>& stills, PlatformString& image) {
    GradientWipeWindow window(stills);
    const Tuvex::Rect place =
        Tuvex::Desktop::Get().CentredOnScreen({GradientWipeWindow::kWidth, GradientWipeWindow::kHeight});
    // Without an application instance there is no main window to ask for, and the dialog opens
    // with no owner.
    Tuvex::OSWindow* owner = Tuvex::Application::Instance() ? Tuvex::Application::Instance()->GetMainWindow() : nullptr;
    window.CreateTopLevel("Gradient Wipe Settings", place, owner, Tuvex::WindowKind::kPopup);
    window.SetWindowTitle(qelcore::utility::UTF16to8(WipeText(kWipeTitleKey)));
    window.Show();
    // Enter and Escape set the same answers as the buttons; false marks a key this dialog does not
    // use.
    const auto keys = [&window](int virtualKey) {
        if (virtualKey == Tuvex::VK::kReturn) window.Confirm();
        else if (virtualKey == Tuvex::VK::kEscape) window.Cancel();
        else return false;
        return true;
    };
    Tuvex::RunModalDialog(window, window.GetSelectButton(), keys,
                          [&window] { return window.GetAnswer() != GradientWipeWindow::Answer::kNone; });
    // If the loop ends with no answer given, kNone counts as not confirmed.
    const bool confirmed = window.GetAnswer() == GradientWipeWindow::Answer::kOK;
    if (confirmed) image = window.GetImage();
    window.Destroy();
    return confirmed;
}

}  // namespace Tesk
