#pragma once
// The list panel of guided edits and the steps panel, as the overlay creates
// them by class id. For now they only keep their shown state; the panels
// replace these bodies, keeping their names and class ids.
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "Coachline/CountedObject.h"

namespace GEW {

class WorkflowListPanel final : public CountedObject<GE::IGEWorkflowListPanel> {
public:
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander*) override {}
    void Create(const qelcore::geom::RectT<int>&) override {}
    bool SetBounds(const qelcore::geom::RectT<int>&) override { return true; }
    void Destroy() override { mShown = false; }
    qelcore::geom::ExtentT<int> GetPreferredSize() override { return {}; }
    void Show(bool show) override { mShown = show; }
    void Hide() override { mShown = false; }
    bool IsShown() override { return mShown; }
    void HighlightWorkflow(std::int32_t, std::int32_t, const qelcore::utility::PlatformString&) override {}
    qelcore::classref::InterfaceRef<> GetSelfRef() { return qelcore::classref::InterfaceRef<>(GetUnknown()); }

private:
    bool mShown = false;
};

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
