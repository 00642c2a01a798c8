#pragma once
// The list panel of guided edits and the steps panel, as the overlay creates
// them by class id. The steps panel only keeps its shown state for now; its
// work replaces this body, keeping its name and class id.
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "Coachline/CountedObject.h"
#include "Coachline/WorkflowListPanel.h"

namespace GEW {

class StepsInfoPanel final : public CountedObject<GE::IGEStepsInfoPanel> {
public:
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Show(const qelcore::geom::RectT<int>&, std::int32_t) override { mShown = true; }
    void SetBounds(const qelcore::geom::RectT<int>&) override {}
    qelcore::geom::ExtentT<int> GetPreferredSize() override { return {}; }
    bool IsShown() override { return mShown; }
    void Close() override { mShown = false; }
    qelcore::classref::InterfaceRef<> GetSelfRef() { return qelcore::classref::InterfaceRef<>(GetUnknown()); }

private:
    bool mShown = false;
};

}  // namespace GEW
