/*
 * Gives each save a progress view built with the settings in force at that moment, and notes how
 * saves end. Confirmation pages and hand-offs go into one list in call order, told apart by the
 * hand-off flag.
 */
#include "ExportHost/CommonCaps.h"

#include "ExportHost/ProgressView.h"
#include "Recipebox/Testing/RecipeboxTesting.h"

namespace ExportHost {

InterfaceRef<SC::IProgressView> CommonCaps::CreateProgressView() {
    if (!mProgressViewAvailable) return {};
    mLastProgressView = qelcore::classref::MakeRef<ProgressView>(mHandOff, mCancelReportsCancelled);
    // The reference kept here holds the view alive after the plug-in drops its own, until the next
    // view replaces it.
    return InterfaceRef<SC::IProgressView>(mLastProgressView.get());
}

void CommonCaps::ShowConfirmationPage(InterfaceRef<SC::IWizardHelper> wizard, InterfaceRef<SC::IFlowData>,
                                      std::shared_ptr<SC::ConfPageData> page,
                                      std::shared_ptr<SC::SaveFlowUIData> saveFlow) {
    Recipebox::Testing::RecordExportCall("ShowConfirmationPage");
    if (wizard) wizard->GoToPage(u"ConfirmationPage");
    // Noted even when no wizard was passed to change the page.
    mConfirmations.push_back({std::move(page), std::move(saveFlow), false});
}

void CommonCaps::HandOffSaveFlow(InterfaceRef<SC::IWizardHelper>, InterfaceRef<SC::IFlowData>,
                                 std::shared_ptr<SC::SaveFlowUIData> saveFlow) {
    Recipebox::Testing::RecordExportCall("HandOffSaveFlow");
    mConfirmations.push_back({nullptr, std::move(saveFlow), true});
}

}  // namespace ExportHost
