#pragma once
// The Share page as a workspace view: made by the class factory under the
// sharing centre's class id once the handler system has loaded this library.
#include "ShareBay/ShareView.h"
#include "Tuvex/Scale.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/Unknown.h"

namespace ShareBay {

class SharePanel : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    void Init(Tuvex::Commander* commander) override { mView.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mView; }
    // The floating panel's size: room for the destinations, a settings view
    // and the save row, grown with the view scale as the texts are.
    qelcore::geom::ExtentT<int> GetFloatingSize() override {
        const float scale = Tuvex::GetViewScaleFactor();
        return {static_cast<int>(float(kFloatingWidth) * scale), static_cast<int>(float(kFloatingHeight) * scale)};
    }
    ShareView& GetShareView() { return mView; }
    void SetCoachMarksState(std::uint32_t stepID) override { mView.BeginGuidedStep(stepID); }
    void ProcessCoachMarksState(std::uint32_t, GE::GEWorkflowMove move) override { mView.LeaveGuidedStep(move); }
    void UpdateCoachMarksHighlight(std::uint32_t stepID) override { mView.RepointGuidedStep(stepID); }
    void EndCoachMarksState() override { mView.EndGuidedSteps(); }

    // At view scale 1.
    static constexpr int kFloatingWidth = 860;
    static constexpr int kFloatingHeight = 540;

private:
    ShareView mView;
};

}  // namespace ShareBay
