// The Freeze Frame window: the frame at the playhead, Export and Cancel.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <filesystem>
#include <memory>
#include <string>

#include "BE/IProject.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Recipebox/SyntheticMedia.h"
#include "StartupEditor/FreezeFrame.h"
#include "Tesk/Player.h"
#include "Tuvex/Application.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/ModalDialog.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

namespace {

namespace LumaSteps = GE::Steps::LumaKeyTransition;

constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;  // not-an-id: a frame size
constexpr int kPictureWidth = 320, kPictureHeight = 180;

Tuvex::PlatformString FreezeText(const char* key) { return qelcore::config::Localizer::Get()->Localize(key); }

constexpr char kFreezeTitleKey[] = "$$$/Startup/FreezeFrame/Title=Freeze Frame";

// The still's size: the project's frame.
Tuvex::Extent FrameSize() {
    // The settings are asked for only when there is a project. A missing setting, or a side of
    // zero or less, gives the default size; larger sides are cut to kMaxFreezeFrameSide, beyond
    // which ExportFreezeFrame would refuse the frame.
    const BE::Ref<BE::IProjectSettings> settings = Dravo::GetProject() ? Dravo::GetCurrentProjectSettings() : nullptr;
    const BE::Ref<BE::IVideoSettings> video = settings ? settings->GetVideoSettings() : nullptr;
    if (!video || video->GetFrameWidth() <= 0 || video->GetFrameHeight() <= 0) return {kDefaultWidth, kDefaultHeight};
    return {std::min(video->GetFrameWidth(), kMaxFreezeFrameSide), std::min(video->GetFrameHeight(), kMaxFreezeFrameSide)};
}

// Moves on the guided step that waits for this (the window opened, or the
// frame exported). The opening's report may still wait in the queue at the
// export (the window keeps the desktop's input to itself): the export then
// moves on past both steps.
void ReportStep(std::initializer_list<GE::Steps::StepID> waiting) {
    // Posts nothing unless the guide is running and its present step is among those given, so an
    // export made outside the guide moves nothing.
    const auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return;
    if (std::find(waiting.begin(), waiting.end(), manager->GetWorkflowStepID()) != waiting.end())
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
}

Tuvex::Bitmap BitmapOf(const Recipebox::Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    // The alpha byte of each pixel is set to full, as the picture has none of its own. An empty
    // picture has already been answered with an empty bitmap, and PaintSelf asks IsValid before it
    // draws.
    auto pixels = std::make_shared<Tuvex::PixelBuffer>(picture.width, picture.height);
    const std::uint8_t* in = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x, in += 3)
            pixels->SetRaw(x, y, 0xFF000000u | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2]);
    return Tuvex::Bitmap(std::move(pixels));
}

// Shows a preview and records the user's answer, but does not close itself: the loop in
// RunFreezeFrameWindow ends once the answer is no longer kNone. The buttons, the keys and the
// close request therefore all work by way of Export and Cancel, which set it.
class FreezeFrameWindow : public Tuvex::WindowImpl {
public:
    // Leaves 20 pixels on either side of the picture, 40 above it for the title and 90 below it
    // for the status line and the buttons: 360 × 310 in all.
    static constexpr int kWidth = kPictureWidth + 40, kHeight = kPictureHeight + 130;
    enum class Answer { kNone, kExported, kCancel };

    FreezeFrameWindow(BE::Ref<BE::ISequence> sequence, qelmediatypes::TickTime at)
        : mSequence(std::move(sequence)), mAt(at) {}

    Answer GetAnswer() const { return mAnswer; }
    Tuvex::ViewBase& GetExportButton() { return mExport; }

    // The still written and imported, or the reason it was not in the window.
    void Export() {
        // A failure leaves mAnswer at kNone, so the window stays open with the reason in it, and
        // the user can export again or cancel.
        const std::filesystem::path folder = FreezeFrameFolder();
        // An empty folder is passed on as an empty file, so the one test below catches both a
        // missing folder and a lack of free names, while reason already tells which it was.
        // ExportFreezeFrame is not called in either case.
        const std::filesystem::path file = folder.empty() ? folder : NextFreezeFramePath(folder);
        std::string reason = folder.empty() ? "There is no folder to export to." : "Every freeze-frame name is taken.";
        // The still is rendered anew at the project's frame size; the small preview is not used
        // for it.
        const Tuvex::Extent size = FrameSize();
        if (file.empty() || !ExportFreezeFrame(mSequence, mAt, size.width, size.height, file, reason)) {
            mStatus.SetString(qelcore::utility::UTF8to16(reason));
            return;
        }
        mAnswer = Answer::kExported;
    }
    void Cancel() { mAnswer = Answer::kCancel; }

    bool ObeyCommand(const Tuvex::Command& command) override {
        if (command.GetID() == kExportButtonID) {
            Export();
            return true;
        }
        if (command.GetID() == kCancelButtonID) {
            Cancel();
            return true;
        }
        return WindowImpl::ObeyCommand(command);
    }

protected:
    // The desktop's close request (the close box, Alt+F4) is Cancel.
    void OnClose() override { Cancel(); }
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override {
        WindowImpl::FinishCreateSelf(position, size);
        // The still's shape, fitted into the picture's place.
        const Tuvex::Extent frame = FrameSize();
        // The full width is tried first, then the full height if that is too tall. A 1280 × 720
        // frame gives 320 × 180 and fits; a 1080 × 1920 one would be 568 high, so it becomes 180
        // high and 101 wide.
        int width = kPictureWidth, height = kPictureWidth * frame.height / frame.width;
        if (height > kPictureHeight) {
            height = kPictureHeight;
            width = std::max(1, kPictureHeight * frame.width / frame.height);
        }
        Recipebox::Picture picture;
        // Rendered once, at the preview's own size, and kept for painting. Without a sequence the
        // picture stays empty and the window shows just the black place.
        if (mSequence) Recipebox::SyntheticMediaEngine(mSequence).RenderFrame(mAt, width, height, picture);
        mPicture = BitmapOf(picture);
        // Starts empty, 12 pixels under the picture, which ends at 220; Export writes here why it
        // failed.
        mStatus.Create(this, Tuvex::Rect(20, kHeight - 78, kWidth - 40, 20), false);
        mStatus.SetTextColor(Tuvex::Color(220, 60, 60));
        mStatus.Show();
        mExport.Create(this, Tuvex::DialogButtonRect({kWidth, kHeight}, 1),
                       FreezeText("$$$/Startup/FreezeFrame/Export=Export"), kExportButtonID);
        mExport.SetName("Export");
        mExport.Show();
        mCancel.Create(this, Tuvex::DialogButtonRect({kWidth, kHeight}, 0),
                       FreezeText("$$$/Startup/FreezeFrame/Cancel=Cancel"), kCancelButtonID);
        mCancel.SetName("Cancel");
        mCancel.Show();
    }
    // The controls are members of this window, so they are destroyed before the base takes down
    // the window they sit in; those that were not created are passed over.
    void DestroySelf() override {
        for (Tuvex::SubView* control : {static_cast<Tuvex::SubView*>(&mStatus), static_cast<Tuvex::SubView*>(&mExport),
                                        static_cast<Tuvex::SubView*>(&mCancel)})
            if (control->IsCreated()) control->Destroy();
        WindowImpl::DestroySelf();
    }
    void PaintSelf(Tuvex::DC& dc) override {
        const Tuvex::Rect client = ClientRect();
        Tuvex::PaintDialogChrome(dc, client, FreezeText(kFreezeTitleKey));
        // The corner has to match the margins counted into kWidth and kHeight, and the status
        // line's place below it.
        const Tuvex::Rect place(20, 40, kPictureWidth, kPictureHeight);
        dc.FillRect(place, Tuvex::Color(0, 0, 0));
        if (mPicture.IsValid()) {
            const Tuvex::Extent shown = mPicture.GetSize();
            // Centres a still that does not fill the place: one 101 pixels wide starts 109 from
            // its left edge, with black on both sides.
            dc.DrawImage(mPicture, place.x + (kPictureWidth - shown.width) / 2,
                         place.y + (kPictureHeight - shown.height) / 2, shown.width, shown.height);
        }
    }

private:
    static constexpr std::uint32_t kExportButtonID = 1179796824;
    static constexpr std::uint32_t kCancelButtonID = 1179796302;

    BE::Ref<BE::ISequence> mSequence;
    // Fixed when the window is made, so the preview and the exported still show the same moment.
    qelmediatypes::TickTime mAt;
    Tuvex::Bitmap mPicture;
    Answer mAnswer = Answer::kNone;
    Tuvex::Static mStatus;
    Tuvex::TextButton mExport, mCancel;
};

}  // namespace

// Returns at once where modal dialogs are not run. Otherwise it stays here until the user has
// answered, with the window living in this call, so the lambdas below may hold references to it.
void RunFreezeFrameWindow() {
    if (!Tuvex::RunsModalDialogs()) return;
    const BE::Ref<BE::ISequence> sequence = Dravo::GetActiveSequence();
    // Time zero stands when there is no sequence or no player for it (Create answers 0 on
    // success). The window opens even without a sequence; Export then gives a reason instead of a
    // still.
    qelmediatypes::TickTime at = qelmediatypes::kTime_Zero;
    std::shared_ptr<Tesk::Player> player;
    if (sequence && Tesk::SequencePlayer::Create(sequence, Dravo::GetProject(), player) == 0 && player)
        at = player->GetCurrentPosition();
    FreezeFrameWindow window(sequence, at);
    const Tuvex::Rect place =
        Tuvex::Desktop::Get().CentredOnScreen({FreezeFrameWindow::kWidth, FreezeFrameWindow::kHeight});
    // Stays null when there is no application object, and the window is then created without an
    // owner.
    Tuvex::OSWindow* owner = Tuvex::Application::Instance() ? Tuvex::Application::Instance()->GetMainWindow() : nullptr;
    window.CreateTopLevel("Freeze Frame", place, owner, Tuvex::WindowKind::kPopup);
    window.SetWindowTitle(qelcore::utility::UTF16to8(FreezeText(kFreezeTitleKey)));
    window.Show();
    ReportStep({LumaSteps::kFreezeFrame});
    // Return and Escape do what the two buttons do; false tells the dialog loop that the key was
    // not used here.
    const auto keys = [&window](int virtualKey) {
        if (virtualKey == Tuvex::VK::kReturn) window.Export();
        else if (virtualKey == Tuvex::VK::kEscape) window.Cancel();
        else return false;
        return true;
    };
    // The condition is what ends the loop, so a failed export, which sets no answer, keeps it
    // running.
    Tuvex::RunModalDialog(window, window.GetExportButton(), keys,
                          [&window] { return window.GetAnswer() != FreezeFrameWindow::Answer::kNone; });
    // Read before the window is destroyed; the guide is told of the outcome only after the window
    // has gone.
    const bool exported = window.GetAnswer() == FreezeFrameWindow::Answer::kExported;
    window.Destroy();
    if (exported) {
        // While the opening's message still waits, the step reads kFreezeFrame, and this second
        // message queues behind it, so the two together carry the guide over both steps. With
        // kExportFreezeFrame alone in the list, the guide would be left standing at the export
        // step.
        ReportStep({LumaSteps::kFreezeFrame, LumaSteps::kExportFreezeFrame});
    } else if (const auto manager = GE::CoachMarksManager::Instance();
               manager && manager->IsActive() && manager->GetWorkflowStepID() == LumaSteps::kExportFreezeFrame) {
        // The export step takes presses nowhere but here: cancelled, the edit
        // goes back to the step whose button opens the window again.
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEMoveToPrevStepMessage());
    }
}

}  // namespace Startup
