#pragma once
// Runs one guided edit at a time: shows and hides the list and steps panels,
// creates the guided edit of a command id, relays the messages of
// "ge.manager" to it, owns the information and arrow windows while it runs
// and keeps its usage record. A singleton reached through Instance.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "Tuvex/Commander.h"
#include "Tuvex/Types.h"
#include "Tuvex/WeakRef.h"
#include "qelcore/messaging/Messaging.h"

namespace Glimmet {
class GlimmetWorkflowDataGroup;
}
namespace Tuvex {
class ActiveView;
class OSWindow;
}

namespace GE {

class InfoWindow;
class ArrowWindowImpl;
class GuidedLight;

class CoachMarksManager : public Tuvex::Commander,
                          public qelcore::messaging::Listener,
                          public qelcore::classref::Unknown {
public:
    using Ref = qelcore::classref::InterfaceRef<CoachMarksManager>;

    static const qelcore::classref::InterfaceID& GetIID();

    // The manager, built on first use; the first call also registers "ge.manager".
    static Ref Instance();
    // Drops the cached reference; the manager goes with its last reference.
    static void DeleteInstance();

    void Initialize();
    // Destroys the panels, ends a running guided edit and disposes "ge.manager"; once.
    void DeInitialize();

    void ToggleCoachMarks(const Tuvex::Point& point);
    // For callers outside the editor: no code of the editor opens the steps panel.
    void ShowStepsInfoPanel(std::int32_t commandID);
    void HidePanels();
    void StartWorkflow(std::int32_t commandID);
    void EndWorkflow();

    bool IsActive() const { return static_cast<bool>(mWorkflow); }
    // The running guided edit; empty while none runs.
    const qelcore::classref::InterfaceRef<IGEWorkflow>& GetWorkflow() const { return mWorkflow; }
    bool IsGuidedPanelShown() const;
    bool IsProcessingMoveToPrevStep() const { return mBackMove; }
    std::uint32_t GetWorkflowStepID() const;
    qelcore::utility::PlatformString GetWorkflowStepName() const;
    std::int32_t GetWorkflowCommandID() const;
    // The running guided edit's analytics name, or null.
    const char* GetCurrentWorkflowName() const { return mWorkflowName ? mWorkflowName->c_str() : nullptr; }
    Glimmet::GlimmetWorkflowDataGroup* GetDataGroup() const { return mDataGroup.get(); }

    std::shared_ptr<InfoWindow> GetInfoWindow();
    // The information window's place on the screen while it shows (empty
    // otherwise), where a slide under way takes it; unlike GetInfoWindow,
    // never makes it.
    Tuvex::Rect GetShownInfoWindowRect() const;
    std::shared_ptr<ArrowWindowImpl> GetArrowWindow();
    std::shared_ptr<ArrowWindowImpl> CreateArrowWindow(Tuvex::OSWindow* parent);
    void DestroyArrowWindow();

    void EnsureInfoPanelVisible(const Tuvex::Rect& rect);
    void RepositionViews(const Tuvex::Rect& rect);
    // Makes the information window the only active view, with the views kept
    // usable through every step: a step ends, so the lights of the views it
    // told go out too.
    void ResetActiveViewList();
    // A view that stays usable beside the information window at every step
    // of every guided edit (the workspace selector, whose click asks
    // whether to leave the edit); kept for the view's life.
    void KeepActiveThroughSteps(Tuvex::ActiveView& view);
    // A view's light of the step showing, put out when the step ends.
    void KeepLight(GuidedLight& light);
    void PutOutLights();
    void ShowListPanelTooltip(std::int32_t category, std::int32_t commandID,
                              const qelcore::utility::PlatformString& text);

    // Unknown.
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }

    void ListenToMessage(const qelcore::messaging::Message& message) override;

    ~CoachMarksManager() override;

private:
    CoachMarksManager();
    friend struct ManagerStorage;

    void SetActiveViewMode(bool on, bool off);

    qelcore::classref::InterfaceRef<IGEWorkflowListPanel> mListPanel;
    qelcore::classref::InterfaceRef<IGEWorkflow> mWorkflow;
    std::unique_ptr<std::string> mWorkflowName;
    std::shared_ptr<InfoWindow> mInfoWindow;
    std::shared_ptr<ArrowWindowImpl> mArrowWindow;
    bool mBackMove = false;
    qelcore::classref::InterfaceRef<IGEStepsInfoPanel> mStepsPanel;
    std::unique_ptr<Glimmet::GlimmetWorkflowDataGroup> mDataGroup;
    std::vector<Tuvex::WeakRef<GuidedLight>> mLights;
    std::vector<Tuvex::WeakRef<Tuvex::ActiveView>> mKeptActive;
};

}  // namespace GE
