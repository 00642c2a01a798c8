#pragma once
// The steps panel as the overlay creates it by class id and drives it
// through GE::IGEStepsInfoPanel: a counted object over the panel's window,
// which does the work (the interface's Show and SetBounds clash with the
// window's own).
//
// Nothing in the editor opens it, by design: the overlay's
// CoachMarksManager::ShowStepsInfoPanel is an entry point for callers outside
// the editor's own libraries, and no view, menu or guided edit calls it. The
// panel and its seven step lists stay whole so that such a caller finds
// them; the tests open it through that entry point.
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "Coachline/CountedObject.h"
#include "Coachline/StepsInfoWindow.h"

namespace GEW {

class StepsInfoPanel final : public CountedObject<GE::IGEStepsInfoPanel> {
public:
    // The parent view is not used: the panel's window lives in a floating
    // window of its own.
    void SetSuperCommander(Tuvex::ViewBase*, Tuvex::Commander* commander) override {
        mWindow.SetSuperCommander(commander);
    }
    void Show(const qelcore::geom::RectT<int>& rect, std::int32_t commandID) override {
        mWindow.ShowPanel(rect, commandID);
    }
    // The overlay's contract answers nothing; MovePanel tells whether it moved.
    void SetBounds(const qelcore::geom::RectT<int>& rect) override { mWindow.MovePanel(rect); }
    qelcore::geom::ExtentT<int> GetPreferredSize() override { return mWindow.GetPreferredSize(); }
    bool IsShown() override { return mWindow.IsPanelShown(); }
    void Close() override { mWindow.ClosePanel(); }
    qelcore::classref::InterfaceRef<> GetSelfRef() { return qelcore::classref::InterfaceRef<>(GetUnknown()); }

    StepsInfoWindow& GetWindow() { return mWindow; }

private:
    StepsInfoWindow mWindow;
};

}  // namespace GEW
