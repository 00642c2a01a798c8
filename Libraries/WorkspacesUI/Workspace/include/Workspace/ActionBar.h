#pragma once
// The base of every workspace's bottom bar. Derived bars override the hooks;
// the base does nothing in them.
#include <cstdint>

#include "CoachMarks/GEWorkflowMove.h"
#include "Tuvex/SubView.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class ActionBar : public Tuvex::SubView {
public:
    explicit ActionBar(Tuvex::ViewBase* parent);
    ~ActionBar() override;

    virtual void HideAnyOpenPopups() {}
    virtual void RepositionOpenPopups() {}
    // The bar's height at the display scale.
    virtual std::uint32_t GetViewHeight();
    // Lets a bar keep its own layout with the workspace's.
    virtual void UpdateLayoutInfo(qelcore::utility::PlatformString workspaceID) {}
    virtual void SetCoachMarksState(std::uint32_t stepID) {}
    virtual void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) {}
};

}  // namespace WSP
