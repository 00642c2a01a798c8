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

namespace WM {

class WorkspaceTitleBar;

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

    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WM
