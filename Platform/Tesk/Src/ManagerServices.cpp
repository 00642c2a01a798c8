/*
 * Both entry points log their call before doing anything else. Ducking then answers with a
 * process-wide flag that the Testing functions set and restore, while the progress dialog runs its
 * operation directly inside a modal scope and passes on the result.
 */
#include "Tesk/ManagerServices.h"

#include "Dravo/Dravo.h"
#include "Dravo/Testing/CallLog.h"
#include "qelcore/utility/UTF.h"
#include "qelui/ui/NodeManager.h"

namespace Tesk {

namespace {
bool gDuckingResult = true;
}

bool PerformAutoDucking(const BE::Ref<BE::ISequence>& sequence) {
    Dravo::Testing::RecordCall(std::string("Tesk::PerformAutoDucking(") + (sequence ? "sequence" : "none") + ")");
    return sequence && gDuckingResult;
}

bool ProgressDialog::DoProgressDialog(const qelcore::utility::PlatformString& title,
                                      const BE::Ref<Dravo::ITalecutProcessStoryOperation>& operation,
                                      Tuvex::Commander*, int dialogID) {
    Dravo::Testing::RecordCall("ProgressDialog::DoProgressDialog(" + qelcore::utility::UTF16to8(title) + ", " +
                               std::to_string(dialogID) + ")");
    // A null operation has already been logged by now, but it returns false without opening a
    // modal scope.
    if (!operation) return false;
    qelui::ui::ModalScope modal;
    return operation->Run();
}

namespace Testing {
void SetAutoDuckingResult(bool done) { gDuckingResult = done; }
void ResetManagerServices() { gDuckingResult = true; }
}  // namespace Testing

}  // namespace Tesk
