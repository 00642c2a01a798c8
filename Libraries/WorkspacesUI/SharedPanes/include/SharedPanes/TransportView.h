#pragma once
// The transport bar of the timeline header. For now the bar's frame: the
// header makes, places and lends it its usage record; the controls come later.
#include <cstdint>

#include "CoachMarks/GEWorkflowMove.h"
#include "Tuvex/SubView.h"

namespace Glimmet {
class GlimmetWorkflowDataGroup;
}

namespace WCV {

class TransportView : public Tuvex::SubView {
public:
    explicit TransportView(Tuvex::ViewBase* parent);
    ~TransportView() override;

    // The header's usage record, borrowed (the header outlives the bar).
    void SetUsageDataGroup(Glimmet::GlimmetWorkflowDataGroup* group) { mUsage = group; }
    Glimmet::GlimmetWorkflowDataGroup* GetUsageDataGroup() const { return mUsage; }

    bool ObeyCommand(const Tuvex::Command& command) override { return false; }

    void SetCoachMarksState(std::uint32_t) {}
    void ProcessCoachMarksState(std::uint32_t, GE::GEWorkflowMove) {}
    void UpdateCoachMarksHighlight(std::uint32_t) {}

private:
    Glimmet::GlimmetWorkflowDataGroup* mUsage = nullptr;
};

}  // namespace WCV
