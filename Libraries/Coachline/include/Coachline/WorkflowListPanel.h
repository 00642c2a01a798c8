#pragma once
// The list panel of guided edits as the overlay creates it by class id and
// drives it through GE::IGEWorkflowListPanel: a counted object over the
// panel's window, which does the work.
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "Coachline/CountedObject.h"
#include "Coachline/WorkflowListWindow.h"

namespace GEW {

class WorkflowListPanel final : public CountedObject<GE::IGEWorkflowListPanel> {
public:
    // The parent view is not used: the panel's window lives in a floating
    // window of its own.
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander* commander) override {
        mWindow.SetSuperCommander(commander);
    }
    void Create(const qelcore::geom::RectT<int>& rect) override { mWindow.CreatePanel(rect); }
    bool SetBounds(const qelcore::geom::RectT<int>& rect) override { return mWindow.MovePanel(rect); }
    void Destroy() override { mWindow.DestroyPanel(); }
    qelcore::geom::ExtentT<int> GetPreferredSize() override { return mWindow.GetPreferredSize(); }
    void Show(bool show) override { mWindow.ShowPanel(show); }
    void Hide() override { mWindow.ShowPanel(false); }
    bool IsShown() override { return mWindow.IsPanelShown(); }
    void HighlightWorkflow(std::int32_t category, std::int32_t commandID,
                           const qelcore::utility::PlatformString& text) override {
        mWindow.HighlightWorkflow(category, commandID, text);
    }
    qelcore::classref::InterfaceRef<> GetSelfRef() { return qelcore::classref::InterfaceRef<>(GetUnknown()); }

    WorkflowListWindow& GetWindow() { return mWindow; }

private:
    WorkflowListWindow mWindow;
};

}  // namespace GEW
