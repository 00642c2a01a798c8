#pragma once
// The host's service object: makes the progress views of the saves and
// records the confirmation pages and hand-offs.
#include <vector>

#include "ExportHost/HostInterfaces.h"
#include "ExportHost/ProgressView.h"

namespace ExportHost {

using SC::InterfaceRef;
using SC::PlatformString;

class CommonCaps final : public qelcore::classref::UnknownImpl<SC::ICommonCaps> {
public:
    InterfaceRef<SC::IProgressView> CreateProgressView() override;
    void ShowConfirmationPage(InterfaceRef<SC::IWizardHelper> wizard, InterfaceRef<SC::IFlowData> flowData,
                              std::shared_ptr<SC::ConfPageData> page,
                              std::shared_ptr<SC::SaveFlowUIData> saveFlow) override;
    void HandOffSaveFlow(InterfaceRef<SC::IWizardHelper> wizard, InterfaceRef<SC::IFlowData> flowData,
                         std::shared_ptr<SC::SaveFlowUIData> saveFlow) override;

    // Off: CreateProgressView answers empty.
    void SetProgressViewAvailable(bool available) { mProgressViewAvailable = available; }
    // The next progress views end with a hand-off instead of their result.
    void SetHandOff(bool handOff) { mHandOff = handOff; }
    // A stopped render ends as finished (its result tells the cancel) unless
    // this asks for the cancelled event.
    void SetCancelReportsCancelled(bool cancelled) { mCancelReportsCancelled = cancelled; }
    // The progress view made last (empty before the first).
    InterfaceRef<ProgressView> GetLastProgressView() const { return mLastProgressView; }

    struct Confirmation {
        std::shared_ptr<SC::ConfPageData> page;
        std::shared_ptr<SC::SaveFlowUIData> saveFlow;
        bool handOff = false;
    };
    const std::vector<Confirmation>& GetConfirmations() const { return mConfirmations; }

private:
    bool mProgressViewAvailable = true;
    bool mHandOff = false;
    bool mCancelReportsCancelled = false;
    InterfaceRef<ProgressView> mLastProgressView;
    std::vector<Confirmation> mConfirmations;
};

}  // namespace ExportHost
