/*
 * Runs the dialogs for clip speed, the gradient wipe, plug-in errors and dropped scores, noting
 * each request in the call log. Where modal dialogs can run, the speed and wipe dialogs open a
 * real window; elsewhere they take their answer from a shared state that tests fill in and reset.
 * The caller's value is written only when the answer is a confirmation.
 */
#include "Tesk/Dialogs.h"

#include <mutex>

#include "ClipSpeedWindow.h"
#include "GradientWipeWindow.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"
#include "Dravo/Testing/CallLog.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Commander.h"
#include "Tuvex/Input.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/ModalDialog.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

using Dravo::Testing::RecordCall;

namespace {
struct DialogsState {
    // Held while a dialog reads the answers and while ResetDialogs clears them.
    std::mutex mutex;
    Testing::DialogAnswers answers;
};
DialogsState& TheDialogsState() {
    static DialogsState state;
    return state;
}
}  // namespace

bool ClipSpeedDialog::Run(Dravo::ClipSpeedChoice& choice) {
    RecordCall("ClipSpeedDialog::Run");
    if (Tuvex::RunsModalDialogs()) return AskClipSpeedOnDesktop(choice);
    // Taken only after the window branch has returned, so the lock is not held while a user
    // answers a window.
    std::lock_guard lock(TheDialogsState().mutex);
    if (!TheDialogsState().answers.clipSpeedConfirmed) return false;
    choice = TheDialogsState().answers.clipSpeed;
    return true;
}

bool GradientWipeDialog::Run(const std::vector<qelcore::utility::PlatformString>& stills,
                             qelcore::utility::PlatformString& image) {
    RecordCall("GradientWipeDialog::Run(" + std::to_string(stills.size()) + ")");
    if (Tuvex::RunsModalDialogs()) return AskGradientWipeOnDesktop(stills, image);
    std::lock_guard lock(TheDialogsState().mutex);
    const Testing::DialogAnswers& answers = TheDialogsState().answers;
    if (!answers.gradientWipeConfirmed) return false;
    // An index past the end still confirms, with an empty image: with two stills, 1 gives the
    // second and 2 gives none.
    image = answers.gradientWipeStill < stills.size() ? stills[answers.gradientWipeStill] : qelcore::utility::PlatformString();
    return true;
}

void PluginErrorDialog::DisplayDialog(std::int32_t status, const qelcore::utility::PlatformString& pluginName) {
    RecordCall("PluginErrorDialog::DisplayDialog(" + std::to_string(status) + ", " +
               qelcore::utility::UTF16to8(pluginName) + ")");
    auto* localizer = qelcore::config::Localizer::Get();
    const auto text = localizer->Localize("$$$/Tesk/PluginError/Text=The effect could not be applied: ") + pluginName +
                      u" (" + qelcore::utility::UTF8to16(std::to_string(status)) + u")";
    Tuvex::MessageBoxW(text, localizer->Localize("$$$/Tesk/PluginError/Title=Effect"), Tuvex::MBFlag::kOK,
                       Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
}

void Trimwise::DoTrimwiseOptionsDialog(void*) { RecordCall("Trimwise::DoTrimwiseOptionsDialog"); }

// Opens the score settings when the selection holds exactly one clip whose master clip is flagged
// as a sound score. Returns false, with nothing opened, for none or for several.
bool DoConformDialogForScore(const BE::Ref<BE::ITrackItemSelection>& selection) {
    BE::Ref<BE::ITrackItemGroup> group{selection};
    RecordCall("DoConformDialogForScore(" + std::to_string(group ? group->GetItemCount() : 0) + ")");
    // The settings of one dropped score, beside the pointer that dropped it.
    BE::Ref<BE::ITrackItem> score;
    for (const auto& item : group ? group->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>{}) {
        const BE::Ref<BE::IClipTrackItem> clip{item};
        const auto child = clip ? clip->GetChildClip() : nullptr;
        const auto master = child ? child->GetMasterClip() : nullptr;
        // Items that are no clip, or lack a child or master clip, are passed over rather than
        // ending the search.
        if (!master || !master->GetFlags().soundScore) continue;
        if (score) return false;
        score = item;
    }
    if (!score) return false;
    const Tuvex::Point pointer = Tuvex::GetGlobalMousePosition();
    ContextualControlLauncher::LaunchScoreSettingsControl(Tuvex::Commander::GetCurrentTarget(), {pointer.x, pointer.y},
                                                          score);
    return true;
}

namespace Testing {
DialogAnswers& GetDialogAnswers() { return TheDialogsState().answers; }
void ResetDialogs() {
    std::lock_guard lock(TheDialogsState().mutex);
    TheDialogsState().answers = {};
}
}  // namespace Testing

}  // namespace Tesk
