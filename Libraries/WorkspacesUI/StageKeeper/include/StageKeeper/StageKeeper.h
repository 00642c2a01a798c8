#pragma once
// Owns the content area of the main window: the title bar at its top, the one
// open workspace below it, the floating panels and the handler modules
// loaded on a view's first request. A singleton reached through Instance.
#include <cstdint>
#include <memory>

#include "Tuvex/Commander.h"
#include "Tuvex/Types.h"
#include "Workspace/FloatingView.h"
#include "Workspace/LayoutTypes.h"
#include "Workspace/Workspace.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class WindowImpl;
}

namespace Tuvex {
class FloatingWindow;
}

namespace WM {

class WorkspaceTitleBar;

// What has taken the content area over.
enum FeatureMode : std::int32_t {
    kFeatureMode_Normal = 0,
    kFeatureMode_MovieMenus = 1,
    kFeatureMode_Trimwise = 2,
    kFeatureMode_MotionTracking = 3,
    kFeatureMode_TitleBarHidden = 4,
    kFeatureMode_MotionTitle = 5,
    kFeatureMode_Talecut = 6,
    kFeatureMode_Snapfind = 7,
};

class StageKeeper : public Tuvex::Commander,
                    public qelcore::messaging::Listener,
                    public qelcore::classref::Unknown {
public:
    using Ref = qelcore::classref::InterfaceRef<StageKeeper>;
    using PlatformString = qelcore::utility::PlatformString;
    using IntRect = qelcore::geom::RectT<int>;

    static const qelcore::classref::InterfaceID& GetIID();
    static Ref Instance();
    static void DeleteInstance();

    // contentRect is in the client coordinates of the application's main window.
    void Initialize(Tuvex::Commander* unused, Tuvex::WindowImpl* parentWindow, const IntRect& contentRect);
    void DeInitialize();
    void SetSize(const IntRect& contentRect);

    void OpenWorkspace(const PlatformString& workspaceID);
    std::shared_ptr<WSP::Workspace> GetCurrentWorkspace() const;
    bool HasCurrentWorkspace() const;
    bool IsInitialized() const;
    std::shared_ptr<WorkspaceTitleBar> GetWorkspaceTitleBar() const;
    PlatformString GetLastVisitedWorkspaceIDBeforeGlimsa() const;
    void RedrawRightPanel();

    // Layouts.
    void SaveWorkspacesLayout();
    void LoadDualMonitorLayout();
    void RestoreWorkspace();
    bool IsDualMonitorLayout() const;

    // Panels (the parts the opening of workspaces needs).
    void CloseView(const PlatformString& viewID);
    void OpenView(const PlatformString& viewID);
    void ShowViewAt(const PlatformString& viewID, const IntRect& screenRect);
    void HideAllViews(const PlatformString& sparedViewID, bool force, std::int32_t unused);
    void UpdateFloatingPanelLayout();
    void MovePanelsWithContent(const IntRect& delta);
    std::vector<WSP::WSPFloatingViewPtr>& GetFloatingPanels();

    // Handler modules.
    void OnLoadViewDependencies(PlatformString viewID);
    void LoadModuleForView(PlatformString viewID);
    void LoadHandlerModule(PlatformString moduleID);

    std::uint32_t GetSwitchCount() const;

    // Commands (StageKeeperCommands.cpp). Ids it does not own go to the
    // current workspace; with none open they are answered false.
    bool ObeyCommand(const Tuvex::Command& command) override;
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           PlatformString& menuText) override;
    // The online-content workspace (which has no workspace object) is shown.
    bool IsOnlineContentShown() const;

    // View panels (ViewPanels.cpp).
    void ShowPanel(std::uint32_t commandID, Tuvex::Commander* commander, const PlatformString& viewID, bool centre,
                   bool titleBar, std::int32_t alignment, std::int32_t type, const PlatformString& header);
    void CloseAllOpenPanels(std::int32_t commandCode);
    void DisableOtherViews(const PlatformString& viewID);
    void EnableAllViews();
    void DisableWorkspaceTitlebar();
    void EnableWorkspaceTitlebar(bool enable);
    bool IsViewVisible(const PlatformString& viewID) const;
    bool GetParentFloatingWindow(const PlatformString& viewID, Tuvex::FloatingWindow*& window) const;
    void ChangeTargetToMonitor();
    void HideAnyOpenPopups();
    void RepositionOpenPopups();
    void CloseWorkspace(const PlatformString& workspaceID);
    void HideView(const PlatformString& viewID);
    void ResizeView(const PlatformString& viewID, const IntRect& rect);

    // Feature modes and guided-edit mode (FeatureModes.cpp).
    void SetFeatureMode(FeatureMode mode);
    FeatureMode GetFeatureMode() const;
    bool EnterDVDMode();
    void LeaveDVDMode();
    bool EnterRichTitleMode();
    void LeaveRichTitleMode(bool keep);
    void SetCoachMarksState(bool on);
    bool ToggleCoachMarksMode(std::int32_t commandCode);
    void SetTilecastStartedFromYq(bool startedFromYq);
    bool IsTilecastStartedFromYq() const;
    std::size_t GetSwappedOutViewCount() const;

    // Motion-title editing (MotionTitleCommands.cpp).
    void EditMotionTitle();
    void FinishMotionTitleEditing();
    void DiscardMotionTitleEditing();

    // Commander.
    qelcore::classref::InterfaceRef<> GetSelfRef();

    // Unknown.
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }

    void ListenToMessage(const qelcore::messaging::Message& message) override;

    ~StageKeeper() override;

private:
    StageKeeper();
    friend struct StageKeeperStorage;

    void CreateTitleBar();
    void LoadAreaLayout(WSP::LayoutType layoutType, bool defaultOnly);
    PlatformString PickStartWorkspace();
    void ReportStay();
    void ParkFloatingPanels();
    void ReplaceLayout(WSP::LayoutType layoutType);
    void SetSelectorFor(const PlatformString& workspaceID, bool afterLayoutChange);
    void BuildViewMaps();
    void EnsureInfoPanelVisibleForView(const PlatformString& viewID);

    // Commands.
    // Runs the manager's row for the id; false when the id is not the manager's.
    bool ObeyManagerCommand(std::int32_t id);
    void FinishTitleStep();
    void CloseNarrationStep();
    void PostFinishTitleIfEditing();
    void ObeyGuidedEdits();
    void PassToStoryView(std::int32_t id);
    void SyncTitleBarButtons(std::int32_t id);

    // Workspace and creation commands (WorkspaceCommands.cpp).
    bool LeaveGuidedEditForSwitch();
    void SwitchToQuick(std::int32_t commandID);
    void SwitchToExpert();
    void SwitchToOnlineContent();
    void SwitchToNovice();
    void StartTalecut();
    void StartTilecast();
    void LeaveTilecast();
    void StartSnapfind();
    // Where a panel goes when a request gives no size.
    Tuvex::Rect ComputePanelPlacement(const WSP::WSPFloatingViewPtr& panel, Tuvex::Rect rect) const;
    // A panel's screen rectangle moved down to start below the title bar
    // where it would lie over it (shortened to stay in the panel area).
    Tuvex::Rect KeptBelowTitleBar(Tuvex::Rect rect) const;

    // Panel and tool commands (PanelCommands.cpp).
    void ShowNarrationPanel(std::int32_t commandID);
    void ShowNarrationForTrack(const qelcore::classref::InterfaceRef<>& track);
    void ShowAudioMetersPanel(std::int32_t commandID);
    void ShowAudioMixerPanel(std::int32_t commandID);
    void ShowMovieMenus(std::int32_t commandID);
    void ShowReadyreelPanel(std::int32_t commandID);
    void ShowEmbeddedSortavelPanel(std::int32_t commandID);
    void ShowProjectAssetsPanel(std::int32_t commandID);
    void ShowAddMediaPanel(std::int32_t commandID);
    void ShowSharePanel(std::int32_t commandID);
    void ShowCreatePanel(std::int32_t commandID);
    void ShowPropertiesPanel(std::int32_t commandID);
    void ShowCapturePanel(std::int32_t commandID);
    void ShowSourceMonitorPanel(std::int32_t commandID);
    void ShowTitledPanel(std::int32_t commandID);
    // A panel of clip options (the action bar's panel buttons, the
    // storyboard's guiding boxes), for a view not made yet: made, and handed
    // the command, which it obeys from then on.
    void ShowClipOptionsPanel(std::int32_t commandID);
    void ExportAndShare();
    void StartToolWorkflow(const PlatformString& workflowID);
    void PerformAutoDucking();
    void ApplyFixwisePreset();
    void ShowUpdatesDialog();

    // Message handlers (StageKeeperMessages.cpp).
    void DispatchManagerMessage(const qelcore::messaging::Message& message);
    void ExitGuidedEdit();
    void CompleteGuidedEdit();
    void ReturnFromCreations(bool snapfind);
    void OnUpdateCheckComplete(bool updateFound);
    void OnSwitchTimelineMode();
    void OnEnableClipOptions(bool enable);
    bool IsExpertAudioMode() const;
    void EndGuidedEditAfterConfirmation();

    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WM
