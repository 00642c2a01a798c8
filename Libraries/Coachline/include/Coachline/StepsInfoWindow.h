#pragma once
// The steps panel's window, hosted in a floating window of its own owned by
// the main window: a header with the guided edit's title and a close
// button over the list of its steps. It fades in when shown, is dragged by
// its header, and keeps the panel's usage record from its showing to its
// closing. A closed window is not shown again.
#include <cstdint>
#include <memory>

#include "Coachline/StepsInfoListView.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/Font.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/WindowImpl.h"

namespace GEW {

class StepsInfoWindow final : public Tuvex::WindowImpl {
public:
    // The close button's command, and the timer of the fade-in.
    static constexpr std::int32_t kCloseCommand = 13001;
    static constexpr int kFadeTimerID = 1299;

    StepsInfoWindow();
    ~StepsInfoWindow() override;

    // Records the guided edit and its theme name; the first showing also
    // makes the floating window at the screen rectangle with this window in
    // it, builds the rows and starts the fade-in.
    void ShowPanel(const Tuvex::Rect& screenRect, std::int32_t commandId);
    // Moves the floating window; false while this window does not exist.
    bool MovePanel(const Tuvex::Rect& screenRect);
    Tuvex::Extent GetPreferredSize() const;
    bool IsPanelShown() const { return IsCreated() && IsShown(); }
    // Ends the usage record and destroys this window; once only.
    void ClosePanel();

    std::int32_t GetCommandId() const { return mCommandId; }
    const Tuvex::Point& GetDragPoint() const { return mDragPoint; }
    const StepsInfoListView& GetStepsList() const { return mStepsList; }
    StepsInfoListView& GetStepsList() { return mStepsList; }
    const Tuvex::ThemeButton& GetCloseButton() const { return mCloseButton; }
    Tuvex::FloatingWindow* GetFloatingWindow() const { return mFloatingWindow.Get(); }
    const Glimmet::GlimmetWorkflowDataGroup* GetAnalyticsGroup() const { return mAnalyticsGroup.get(); }

    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           qelcore::utility::PlatformString& menuText) override;
    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void OnClose() override { ClosePanel(); }
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void CaptureLostSelf() override { mDragPoint = {0, 0}; }
    bool TimerNotifySelf(int timerID) override;

private:
    void LayoutContent();
    Tuvex::Rect ListRect() const;
    void SetFadeOpacity(float opacity);

    Tuvex::FloatingWindowPtr mFloatingWindow;
    Tuvex::ThemeButton mCloseButton;
    StepsInfoListView mStepsList;
    Tuvex::Font mTitleFont;
    float mAlpha = 0.0f;
    Tuvex::Point mDragPoint{0, 0};
    std::int32_t mCommandId = 0;
    std::unique_ptr<Glimmet::GlimmetWorkflowDataGroup> mAnalyticsGroup;
    bool mClosed = false;
};

}  // namespace GEW
