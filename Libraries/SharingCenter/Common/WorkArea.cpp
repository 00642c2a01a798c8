/*
 * Measures the sequence's work area in ticks and sets the work-area box from the automation's
 * export preference. The two functions are independent and keep no state.
 */
#include "WorkArea.h"

#include "Dravo/ScriptActions.h"
#include "Dravo/SequenceTimes.h"
#include "PanelControls.h"
#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/Debug.h"

namespace SharingCenter {

long long WorkAreaTicks(const BE::Ref<BE::ISequence>& sequence) {
    qelmediatypes::TickTime in = Dravo::SequenceActions::GetWorkInPoint(sequence);
    qelmediatypes::TickTime out = Dravo::SequenceActions::GetWorkOutPoint(sequence);
    if (in == qelmediatypes::kTime_Invalid) in = qelmediatypes::kTime_Zero;
    if (out == qelmediatypes::kTime_Invalid) out = sequence->GetEnd();
    // An out point equal to the in point also gives 0: with both at 4 seconds the area is empty,
    // not one tick long.
    return out > in ? out.GetTicks() - in.GetTicks() : 0;
}

void FollowAutomationWorkArea(Tuvex::CheckBoxControl& box, const char* file, const char* function) {
    // Without automation the box keeps its present state, and the repository is not asked for at
    // all.
    if (!AutomationEnabled()) return;
    const auto repository = Dravo::ScriptActions::GetAutomationDataRepository();
    if (!repository) throw qelcore::classref::NullInterfaceException();
    const auto item = repository->GetItem("ExportPreferences");
    const auto preferences = qelcore::classref::QueryInterfaceRef<Dravo::ScriptActions::IExportPreferences>(item.get());
    if (!preferences) {
        qelcore::debug::BreakAfterContractDialog("exportPref != NULL", file, function);
        qelcore::config::ThrowError(qelcore::debug::kInputContractViolationKey);
        throw qelcore::classref::NullInterfaceException();
    }
    box.SetCheck(preferences->GetWorkAreaBarOnly());
}

}  // namespace SharingCenter
