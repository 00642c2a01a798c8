#pragma once
// The strip at the top of the content area: the media buttons at its left
// end, the workspace selector in its middle, Create, Export & Share, project
// settings and the update button at its right end. Buttons it does not obey
// itself send their commands to its commander, the workspace manager.
#include <cstdint>
#include <memory>

#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Types.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class ThemeButton;
class Command;
class Static;
}  // namespace Tuvex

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

class WorkspaceTitleBar : public Tuvex::SubView,
                          public Tuvex::PaintWindowBackground,
                          public qelcore::messaging::Listener {
public:
    // Listens from here on; creates no window.
    explicit WorkspaceTitleBar(Tuvex::Commander* commander);
    ~WorkspaceTitleBar() override;

    // Bar plus band, at the view scale.
    static std::int32_t GetTitleBarHeight();
    // The screen rectangle of a button by its command (its last layout
    // place, shown or hidden): Project Assets, Add Media, Export & Share,
    // Create, the selector's Quick, Expert and online content, and Guided
    // down to Export's bottom; zero-wide at the left edge for any other id.
    Tuvex::Rect GetButtonScreenRect(std::uint32_t commandID) const;
    // The screen rectangle of the bar's row of buttons: the bar without the
    // strip under it, where a panel opened from a button meets its button.
    Tuvex::Rect GetButtonRowScreenRect() const;
    WorkspaceTitleBarMode GetTitleBarMode() const;

    // Selector state; each takes effect at once.
    void ToggleWSButtons(bool quick);
    void SetNoviceMode(bool on);
    void SetGlimsaMode(bool on);
    void SetGlimsaButtonHidden(bool hidden);
    void ShowUpdateIcon();
    // Keeps the count of new online content; the application may have it
    // cleared back to "0" after three seconds.
    void ShowGlimsaNewContentView(const qelcore::utility::PlatformString& count);
    // The count last given to any title bar.
    static qelcore::utility::PlatformString GetGlimsaNewContentCount();

    // The button sending a command; null for a command without one.
    Tuvex::ThemeButton* GetButton(std::uint32_t commandID) const;
    bool IsQuickToggled() const;
    bool IsExpertToggled() const;
    bool IsGlimsaToggled() const;
    bool IsGuidedToggled() const;
    bool IsGlimsaButtonHidden() const;

    void ListenToMessage(const qelcore::messaging::Message& message) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;

    // Modes and guided-edit state.
    void SetTitleBarMode(WorkspaceTitleBarMode mode);
    // Keeps the selector in step after a command of the manager's.
    void SyncWorkspaceButtons(std::int32_t commandID);
    void SetCoachMarksMode(bool on);
    // The selector's buttons stay usable beside the information window at
    // every step of every guided edit.
    void KeepSelectorUsableInGuidedEdits();
    bool IsUpdateIconShown() const;
    // A guided step shown on the buttons, its end (0 next, 1 back) and a new
    // placement of its arrow after windows moved.
    void SetCoachMarksState(std::uint32_t stepID);
    void ProcessCoachMarksState(std::uint32_t stepID, std::int32_t move);
    // Project Assets keeps taking clicks through the step shown (one that
    // closed the panel and drags from it).
    void KeepProjectAssetsUsable();
    void UpdateCoachMarksHighlight(std::uint32_t stepID);
    // The workspace manager hid the floating panel of a view: a button lit
    // for as long as its panel is in use goes out.
    void PanelHidden(const qelcore::utility::PlatformString& viewID);

    // The highlight colour of the Quick or Guided button.
    void HighlightButton(bool on, std::int32_t commandID);
    // For the collage commands: whether they apply (out) and whether the
    // command is one of them.
    virtual bool GetCollageCommandState(std::int32_t commandID, bool& enabled) const;
    void ToggleTilecastAddMediaButton();
    void OnSetWorkspaceTalecutMode(bool on);
    void OnUpdateCreationsWorkflowState(std::int32_t step);

    bool ObeyCommand(const Tuvex::Command& command) override;
    void NowOffDuty() override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool TimerNotifySelf(int timerID) override;

private:
    void Layout();
    void ShowUpdateIfAvailable();
    // Posts to the commander that gets the commands the bar does not obey:
    // run now, or deferred to the UI loop.
    void PostToCommander(std::uint32_t commandID, bool deferred = false);
    // The user clicked the button a guided step lit: as the step's Next
    // would, the click takes the light off.
    void UnlightUsedButton(std::uint32_t commandID);
    void SetModeControls(WorkspaceTitleBarMode mode);
    void PaintTab(Tuvex::DC& dc, const Tuvex::ThemeButton& button, bool left, bool right) const;

    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WM
