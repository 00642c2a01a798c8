#pragma once
// The progress view of one save: runs the job in steps on the UI loop (one
// step per queued call, so the loop stays responsive and Stop can cancel
// between steps) and reports the end once to the save's callback.
#include <memory>

#include "ExportHost/HostInterfaces.h"

namespace ExportHost {

class ProgressView final : public qelcore::classref::UnknownImpl<SC::IProgressView> {
public:
    ProgressView(bool handOff, bool cancelReportsCancelled);
    ~ProgressView() override;

    void SetViewData(std::shared_ptr<SC::ProgressViewData> data) override;
    void SetPlacement(const SC::ProgressPlacement& placement) override;
    void Start() override;
    bool IsRunning() const override { return mRunning; }
    void Stop() override;
    Tuvex::OSWindow* GetView() override;
    void Reset() override;
    void SetOption(bool option) override;

    const std::shared_ptr<SC::ProgressViewData>& GetViewData() const { return mData; }
    const SC::ProgressPlacement& GetPlacement() const { return mPlacement; }
    int GetStepCount() const { return mSteps; }

private:
    void ScheduleStep();
    void RunStep();
    void End(std::uint8_t event);

    bool mHandOff;
    bool mCancelReportsCancelled;
    std::shared_ptr<SC::ProgressViewData> mData;
    SC::ProgressPlacement mPlacement;
    bool mRunning = false;
    bool mStopRequested = false;
    int mSteps = 0;
    std::unique_ptr<Tuvex::OSWindow> mView;
    // Queued steps hold this, so a step after the view is gone does nothing.
    std::shared_ptr<ProgressView*> mAlive;
};

}  // namespace ExportHost
