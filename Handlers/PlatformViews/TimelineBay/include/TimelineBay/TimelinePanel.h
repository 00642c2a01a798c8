#pragma once
// The timeline as a workspace view: made by the class factory under the
// timeline's class id once the handler system has loaded this library.
#include <cstdint>

#include "TimelineBay/TimelineView.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/Unknown.h"

namespace TimelineBay {

class TimelinePanel : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    void Init(Tuvex::Commander* commander) override { mView.SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return &mView; }
    void SetCoachMarksState(std::uint32_t stepID) override { mView.SetCoachMarksState(stepID); }
    void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) override {
        mView.ProcessCoachMarksState(stepID, move);
    }
    void UpdateCoachMarksHighlight(std::uint32_t stepID) override { mView.UpdateCoachMarksHighlight(stepID); }
    void EndCoachMarksState() override { mView.EndCoachMarksState(); }
    TimelineView& GetTimelineView() { return mView; }

private:
    TimelineView mView;
};

}  // namespace TimelineBay
