/*
 * Answers update questions from one process-wide set of values that Testing can change, and shows
 * a box in place of a real update check. Instance is the switch: it returns null while the
 * available answer is false, so callers have to test the pointer.
 */
#include "Patchwell/Patchwell.h"

#include "Dravo/Testing/CallLog.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/config/Localizer.h"
#include "qelui/ui/NodeManager.h"

namespace PATCHWELL {

namespace {
Testing::PatchwellAnswers gAnswers;
}

Patchwell* Patchwell::Instance() {
    static Patchwell manager;
    // The manager itself is static, so a pointer obtained earlier stays valid after available
    // turns false.
    return gAnswers.available ? &manager : nullptr;
}
bool Patchwell::IsUpdateAvailable() const { return gAnswers.updateAvailable; }
bool Patchwell::IsManualMode() const { return gAnswers.manualMode; }
bool Patchwell::IsUpdaterNagDue() const { return gAnswers.nagDue; }
void Patchwell::SetViaBell(bool viaBell) {
    Dravo::Testing::RecordCall(std::string("Patchwell::SetViaBell(") + (viaBell ? "true" : "false") + ")");
}

bool DoUpdatesDialog(Tuvex::Commander*) {
    // The scope lasts until the function returns, so it covers the whole time the box is open.
    qelui::ui::ModalScope modal;
    Dravo::Testing::RecordCall("PATCHWELL::DoUpdatesDialog");
    // Updates come from outside this editor: the box says so, and nothing
    // is installed.
    auto* localizer = qelcore::config::Localizer::Get();
    Tuvex::MessageBoxW(
        localizer->Localize("$$$/Patchwell/NotHere=Checking for updates is not available in this editor."),
        localizer->Localize("$$$/Patchwell/Title=Updates"), Tuvex::MBFlag::kOK, Tuvex::MBIcon::kInformation,
        Tuvex::MBResult::kOK);
    return false;
}

namespace Testing {
PatchwellAnswers& Answers() { return gAnswers; }
// Assigning in place restores the default answers while references handed out by Answers stay
// valid.
void ResetPatchwell() { gAnswers = {}; }
}  // namespace Testing

}  // namespace PATCHWELL
