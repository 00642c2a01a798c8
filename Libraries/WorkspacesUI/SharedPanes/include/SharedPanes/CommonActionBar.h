#pragma once
// The bottom bar of the quick and expert workspaces: Undo, Redo, the media
// catalogue (Sortavel) and the home screen (Vorn) as capsule buttons, left to
// right, and at its right end the category buttons (Adjust, Graphics, Music,
// Effects, Titles & Text, Transitions, Tools), each opening its panel of clip
// options; those that do not fit wait behind the More button. It turns
// clicks into commands and broadcasts, keeps Undo and Redo in
// step with the project's history (or the motion title's while one is edited),
// closes the workspace's pop-ups, opens help pages and remembers whether the
// expert timeline is in its audio mode.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Tuvex/Command.h"
#include "Tuvex/PaintWindowBackground.h"
#include "Tuvex/ThemeCapsuleButton.h"
#include "Tuvex/ThemePanelButton.h"
#include "Workspace/ActionBar.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/PlatformString.h"

namespace WCV {

class CommonActionBar : public WSP::ActionBar,
                        public Tuvex::PaintWindowBackground,
                        public Tuvex::ToolTipTextSource,
                        public qelcore::messaging::Listener {
public:
    explicit CommonActionBar(Tuvex::ViewBase* parent);
    ~CommonActionBar() override;

    void SetWorkspaceID(qelcore::utility::PlatformString workspaceID);
    const qelcore::utility::PlatformString& GetWorkspaceID() const;
    bool IsExpertAudioMode() const;
    void SwitchExpertModeActionBar(bool on);

    // Message handlers, public for the derived bars' dispatchers.
    void OnUndoStackChanged();
    void OnDVDModeChanged(bool on);
    void OnTrimwiseModeChanged(bool on);
    void OnObjectTrackingModeChanged(bool on, bool flag);
    void OnButtonsViewHide();
    void OnSetupRichTitlesMode();
    void OnShutdownRichTitlesMode(bool flag);
    void OnShowContentHelp(qelcore::utility::PlatformString page);

    // Command chain.
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;
    bool ObeyCommand(const Tuvex::Command& command) override;
    void NowOffDuty() override;
    // The tool tips of Undo and Redo: their names with their shortcuts.
    void GetToolTipText(const std::uint64_t& commandID, Tuvex::PlatformString& text) override;

    // ActionBar.
    void HideAnyOpenPopups() override;
    void RepositionOpenPopups() override;
    void UpdateLayoutInfo(qelcore::utility::PlatformString workspaceID) override;
    void SetCoachMarksState(std::uint32_t stepID) override {}
    void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) override {}

    void ListenToMessage(const qelcore::messaging::Message& message) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;

    // The four capsule buttons (for the derived bars and tests).
    Tuvex::ThemeCapsuleButton& GetUndoButton();
    Tuvex::ThemeCapsuleButton& GetRedoButton();
    Tuvex::ThemeCapsuleButton& GetSortavelButton();
    Tuvex::ThemeCapsuleButton& GetVornButton();
    Tuvex::ThemeButton& GetMoreButton();
    bool IsRichTitleMode() const;
    // The category buttons the bar carries, shown or behind More, and one by
    // the panel command it posts (null when none, or before the bar's window
    // exists).
    std::size_t GetCategoryCount() const;
    Tuvex::ThemePanelButton* GetCategoryButton(int panelID) const;

protected:
    virtual bool OnSyntheticCommand(const Tuvex::Command& command);
    virtual bool OnSortavelButtonClicked(const Tuvex::Command& command);
    virtual bool OnVornButtonClicked(const Tuvex::Command& command);
    virtual bool OnUndoButtonClicked(const Tuvex::Command& command);
    virtual bool OnRedoButtonClicked(const Tuvex::Command& command);
    virtual bool ShowAdditionalButtons(const Tuvex::Command& command);
    virtual void SetButtonToggleStyle(Tuvex::ThemeButton& button, bool on);
    virtual void OnShowActionBar(bool show);
    virtual bool OnCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                 Tuvex::PlatformString& menuText);
    virtual bool HandleToolCommands(const Tuvex::Command& command);
    virtual bool OnAudioMixerButtonClicked(const Tuvex::Command& command);
    virtual bool OnBeatEditButtonClicked(const Tuvex::Command& command);
    virtual bool OnRecorderButtonClicked(const Tuvex::Command& command);

    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    // Places the category buttons right of the capsules (which end at
    // vornRight), the ones that do not fit behind More.
    void LayOutCategoryButtons(const Tuvex::Rect& client, int vornRight);

    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WCV
