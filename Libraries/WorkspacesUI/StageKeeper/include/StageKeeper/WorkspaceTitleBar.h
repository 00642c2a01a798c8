#pragma once
// The strip at the top of the content area: the workspace selector and the
// media and export buttons. Its height is the bar plus the band under it.
#include <cstdint>

#include "Tuvex/SubView.h"
#include "Tuvex/Types.h"
#include "qelcore/utility/PlatformString.h"

namespace WM {

// The title bar's own mode, following the tool or creation that runs.
enum WorkspaceTitleBarMode : std::int32_t {
    kWorkspaceTitleBarMode_Normal = 0,
    kWorkspaceTitleBarMode_MovieMenus = 1,
    kWorkspaceTitleBarMode_Trimwise = 2,
    kWorkspaceTitleBarMode_MotionTracking = 3,
    kWorkspaceTitleBarMode_Talecut = 4,
    kWorkspaceTitleBarMode_Tilecast = 5,
    kWorkspaceTitleBarMode_Snapfind = 6,
};

class WorkspaceTitleBar : public Tuvex::SubView {
public:
    explicit WorkspaceTitleBar(Tuvex::Commander* commander);
    ~WorkspaceTitleBar() override;

    // Bar plus band, at the view scale.
    static std::int32_t GetTitleBarHeight();
    // The screen rectangle of a button by its command; zero-wide at the left
    // edge for a command without a button.
    Tuvex::Rect GetButtonScreenRect(std::uint32_t commandID) const;

    // Selector state.
    void ToggleWSButtons(bool quick);
    void SetNoviceMode(bool on);
    void SetGlimsaMode(bool on);
    void SetGlimsaButtonHidden(bool hidden);

    bool IsQuickToggled() const { return mQuickToggled; }
    bool IsExpertToggled() const { return mExpertToggled; }
    bool IsGlimsaToggled() const { return mGlimsaToggled; }
    bool IsNoviceMode() const { return mNoviceMode; }
    bool IsGlimsaButtonHidden() const { return mGlimsaButtonHidden; }

    // Modes and guided-edit state (WorkspaceTitleBarModes.cpp).
    WorkspaceTitleBarMode GetTitleBarMode() const { return mMode; }
    void SetTitleBarMode(WorkspaceTitleBarMode mode);
    // Keeps the selector in step after a command of the manager's.
    void SyncWorkspaceButtons(std::int32_t commandID);
    void SetCoachMarksMode(bool on);
    bool IsGuidedToggled() const { return mGuidedToggled; }
    void ShowUpdateIcon();
    bool IsUpdateIconShown() const { return mUpdateIconShown; }
    void ShowGlimsaNewContentView(const qelcore::utility::PlatformString& count);

protected:
    void PaintSelf(Tuvex::DC& dc) override;

private:
    bool mQuickToggled = false;
    bool mExpertToggled = false;
    bool mGlimsaToggled = false;
    bool mNoviceMode = false;
    bool mGlimsaButtonHidden = false;
    WorkspaceTitleBarMode mMode = kWorkspaceTitleBarMode_Normal;
    bool mGuidedToggled = false;
    bool mUpdateIconShown = false;
};

}  // namespace WM
