/*
 * Runs one guided edit at a time and looks after what surrounds it: the list and steps panels, the
 * information window, the arrow, the lights and the views that take input. StartWorkflow creates
 * the guided edit and listens on the manager station, ListenToMessage turns messages into calls on
 * it, and EndWorkflow takes it down. The station is registered by Initialize or by the Instance
 * call that builds the manager, and DeInitialize ends the edit before disposing of it. A guided
 * edit may end itself from inside a call, so the code holds its own reference or empties a member
 * before calling out.
 */
#include "CoachMarks/CoachMarksManager.h"

#include <new>
#include <utility>
#include <vector>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/GuidedLight.h"
#include "CoachMarks/InfoWindow.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "MainWindow.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/ActiveViewsOpen.h"
#include "Tuvex/Application.h"
#include "Tuvex/OSWindow.h"
#include "Widgetry/VoskApplication.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/classref/CountedSingleton.h"

namespace GE {

using internal::MainWindow;

using qelcore::classref::InterfaceRef;
using qelcore::messaging::AddListener;
using qelcore::messaging::RemoveListener;

namespace {

// With the application window's top at 100, the steps panel starts at 137.
constexpr int kStepsPanelTopOffset = 37;  // below the application window's top, not scaled

// The last step asks for nothing in particular (play the movie, look at it,
// go back and edit): every view takes input again, as after the edit.
void OpenViewsAtLastStep(const qelcore::classref::InterfaceRef<IGEWorkflow>& workflow) {
    if (workflow && workflow->IsLastStep()) Tuvex::OpenActiveViewsToEveryView();
}

// Holds a reference of its own, which keeps the manager alive between calls to Instance until
// DeleteInstance drops it.
CoachMarksManager::Ref& CachedInstance() {
    static CoachMarksManager::Ref cached;
    return cached;
}

// Shared by registration and DeInitialize, so the station is registered once and disposed of once
// per round.
bool gStationRegistered = false;

void RegisterStationOnce() {
    if (gStationRegistered) return;
    qelcore::messaging::RegisterStation(GetGEManagerStation());
    gStationRegistered = true;
}

Tuvex::Rect ApplicationWindowRect() {
    auto* app = Tuvex::Application::Instance();
    return app ? app->GetApplicationWindowRect() : Tuvex::Rect{};
}

// The rectangle with its top moved to y and its bottom kept.
Tuvex::Rect WithTopAt(Tuvex::Rect rect, int y) {
    // The bottom is taken before y changes. A rectangle at y 20 with height 1000 and its top moved
    // to 60 keeps bottom 1020 and gets height 960; a top below the bottom gives height 0.
    const int bottom = rect.y + rect.height;
    rect.y = y;
    rect.height = std::max(0, bottom - y);
    return rect;
}

}  // namespace

// The manager lives in static storage, built on first use and destroyed in
// place by its last release, so a later Instance builds a fresh one.
using ManagerSlot = qelcore::classref::CountedSingleton<CoachMarksManager>;

const qelcore::classref::InterfaceID& CoachMarksManager::GetIID() {
    static const qelcore::utility::Guid id("{96527491-2792-4F0B-82B0-625251500119}");
    return id;
}

CoachMarksManager::CoachMarksManager() = default;

CoachMarksManager::~CoachMarksManager() {
    // Leaves the stations first, so that no message reaches a manager that is half taken down.
    LeaveAllStations();
    if (mDataGroup) {
        // A guided edit still being recorded at this point counts as not finished.
        mDataGroup->EndWorkflow(false);
        mDataGroup.reset();
    }
    if (mListPanel) {
        mListPanel->Destroy();
        mListPanel.Reset();
    }
    if (mStepsPanel) {
        mStepsPanel->Close();
        mStepsPanel.Reset();
    }
    mInfoWindow.reset();
    mArrowWindow.reset();
    mWorkflow.Reset();
}

// The count is kept by the slot that holds the static storage, not by the object, so both calls go
// there.
std::uint32_t CoachMarksManager::AddRef() { return ManagerSlot::AddRef(); }

std::uint32_t CoachMarksManager::Release() { return ManagerSlot::Release(); }

qelcore::classref::ResultCode CoachMarksManager::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID() || iid == qelcore::classref::GetIUnknownIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

CoachMarksManager::Ref CoachMarksManager::Instance() {
    Ref& cached = CachedInstance();
    if (!cached) {
        // The slot hands over the address and the object is built in place there. Registration
        // belongs to this branch: once DeInitialize has disposed of the station, a cached manager
        // does not register it again, and Initialize has to.
        cached = ManagerSlot::Acquire<Ref>([](void* at) { new (at) CoachMarksManager(); });
        if (!cached) throw qelcore::classref::NullInterfaceException();
        RegisterStationOnce();
    }
    return cached;
}

void CoachMarksManager::DeleteInstance() {
    // Moved into a local so that the cache is already empty when the reference is released at the
    // end of the scope. Other holders can still keep the manager alive.
    Ref dropped = std::move(CachedInstance());
    CachedInstance().Reset();
}

void CoachMarksManager::Initialize() { RegisterStationOnce(); }

void CoachMarksManager::DeInitialize() {
    if (!gStationRegistered) return;
    if (mListPanel) {
        mListPanel->Destroy();
        mListPanel.Reset();
    }
    if (mStepsPanel) {
        mStepsPanel->Close();
        mStepsPanel.Reset();
    }
    // Must precede DisposeStation, because ending a guided edit removes the manager as a listener
    // of that station.
    EndWorkflow();
    qelcore::messaging::DisposeStation(GetGEManagerStation());
    gStationRegistered = false;
}

void CoachMarksManager::SetActiveViewMode(bool on, bool off) {
    if (auto* app = Tuvex::VoskApplication::Instance()) app->SetGuideOverlayState(on, off);
}

void CoachMarksManager::ToggleCoachMarks(const Tuvex::Point& point) {
    // While a guided edit is active the panels stay as they are; ShowStepsInfoPanel and HidePanels
    // keep to the same rule.
    if (IsActive()) return;
    if (mStepsPanel) {
        mStepsPanel->Close();
        mStepsPanel.Reset();
    }
    const Tuvex::Rect rect = WithTopAt(ApplicationWindowRect(), point.y);
    if (mListPanel) {
        const bool shown = mListPanel->IsShown();
        // Bounds are refreshed only on the way to being shown, as the application window may have
        // moved or changed size in the meantime. Only the point's y counts: it becomes the panel's
        // top.
        if (!shown) mListPanel->SetBounds(rect);
        mListPanel->Show(!shown);
        return;
    }
    mListPanel = qelcore::classref::CreateClassInstanceRef<IGEWorkflowListPanel>(kGEWorkflowListPanelClassID);
    mListPanel->SetSuperCommander(MainWindow(), this);
    mListPanel->Create(rect);
    mListPanel->Show(true);
}

void CoachMarksManager::ShowStepsInfoPanel(std::int32_t commandID) {
    if (IsActive()) return;
    if (mStepsPanel) {
        mStepsPanel->Close();
        mStepsPanel.Reset();
    }
    HidePanels();
    mStepsPanel = qelcore::classref::CreateClassInstanceRef<IGEStepsInfoPanel>(kGEStepsInfoPanelClassID);
    mStepsPanel->SetSuperCommander(MainWindow(), this);
    const Tuvex::Extent size = mStepsPanel->GetPreferredSize();
    const Tuvex::Rect app = ApplicationWindowRect();
    // Flush with the application window's right edge: at x 0 and width 1920, a panel 400 wide
    // starts at 1520.
    Tuvex::Rect rect(app.x + app.width - size.width, app.y + kStepsPanelTopOffset, size.width, size.height);
    if (auto* main = MainWindow()) {
        Tuvex::Rect client = main->ClientRect();
        main->ClientToScreen(client);
        const int bottom = client.y + client.height;
        // Cut at the bottom of the main window's client area: a panel at y 137 with height 1100
        // and a bottom of 1040 is left with height 903. The position does not change.
        if (rect.y + rect.height > bottom) rect.height = std::max(0, bottom - rect.y);
    }
    mStepsPanel->Show(rect, commandID);
}

void CoachMarksManager::HidePanels() {
    if (IsActive() || !mListPanel || !mListPanel->IsShown()) return;
    // Reached only if the list panel is up, so the overlay state is not touched by a call that has
    // nothing to hide.
    SetActiveViewMode(false, true);
    mListPanel->Hide();
}

void CoachMarksManager::StartWorkflow(std::int32_t commandID) {
    mListPanel->Hide();  // the caller is the list panel; none raises the empty-reference exception
    if (mStepsPanel) {
        mStepsPanel->Close();
        mStepsPanel.Reset();
    }
    if (!mDataGroup) mDataGroup = std::make_unique<Glimmet::GlimmetWorkflowDataGroup>("CoachMarks", 1, true);
    mInfoWindow.reset();
    mArrowWindow.reset();

    // Stands as the recorded theme when the command has no entry in the table.
    std::string themeName(kGENoGuidedEditName);
    if (const GEWorkflowEntry* entry = FindGEWorkflow(commandID)) {
        if (mWorkflow) {
            // The guided edit before this one is told to end before its reference goes, so that
            // two never run together.
            mWorkflow->End();
            mWorkflow.Reset();
        }
        mWorkflow = qelcore::classref::CreateClassInstanceRef<IGEWorkflow>(*entry->classID);
        themeName = std::string(entry->analyticsName);
        mWorkflowName = std::make_unique<std::string>(themeName);
    }
    if (mDataGroup) mDataGroup->SetDataValue("Theme Name", themeName);
    if (mWorkflow) {
        // Runs before Start, because it puts out the lights and clears the active views: after
        // Start it would wipe out what the first step has just set up. The listener is also added
        // first, so that messages sent from inside Start arrive.
        ResetActiveViewList();
        AddListener(GetGEManagerStation(), this);
        // Held across the calls: a guided edit may end itself from inside them.
        InterfaceRef<IGEWorkflow> workflow = mWorkflow;
        workflow->Start();
        workflow->Show();
        // Takes the member and not the local: if the guided edit ended itself above, the member is
        // empty and nothing is opened.
        OpenViewsAtLastStep(mWorkflow);
    }
}

void CoachMarksManager::EndWorkflow() {
    PutOutLights();
    Tuvex::ActiveView::ClearActiveViews();
    if (mWorkflow) {
        // Empties the member first, so a nested EndWorkflow finds no guided edit, and a message
        // sent from inside End is ignored by ListenToMessage.
        InterfaceRef<IGEWorkflow> workflow = std::move(mWorkflow);
        mWorkflow.Reset();
        if (mDataGroup) {
            // Step name and last-step state are read before End, while the guided edit still
            // stands at the step the user left.
            mDataGroup->SetDataValue("Exit Step", workflow->GetCurrentStepName());
            mDataGroup->EndWorkflow(workflow->IsLastStep());
            mDataGroup.reset();
        }
        workflow->End();
        workflow.Reset();
        RemoveListener(GetGEManagerStation(), this);
        SetActiveViewMode(false, true);
    }
    // Moved out before Destroy, so that calls made during the teardown no longer find the window.
    // GetInfoWindow cannot build a new one either, as mWorkflow is empty by now.
    if (auto info = std::move(mInfoWindow)) info->Destroy();
    DestroyArrowWindow();
    mWorkflowName.reset();
}

bool CoachMarksManager::IsGuidedPanelShown() const { return mListPanel && mListPanel->IsShown(); }

std::uint32_t CoachMarksManager::GetWorkflowStepID() const { return mWorkflow ? mWorkflow->GetCurrentStep() : 0; }

qelcore::utility::PlatformString CoachMarksManager::GetWorkflowStepName() const {
    return mWorkflow ? mWorkflow->GetCurrentStepName() : qelcore::utility::PlatformString(u"WorkflowStep_Invalid");
}

std::int32_t CoachMarksManager::GetWorkflowCommandID() const { return mWorkflow ? mWorkflow->GetInfoPanelState() : 0; }

std::shared_ptr<InfoWindow> CoachMarksManager::GetInfoWindow() {
    // No guided edit, no window: callers must be ready for an empty pointer. GetArrowWindow and
    // CreateArrowWindow do the same.
    if (!mWorkflow) return {};
    if (!mInfoWindow) {
        Tuvex::OSWindow* main = MainWindow();
        auto window = std::make_shared<InfoWindow>(main, this);
        Tuvex::Extent minSize, maxSize;
        window->GetWindowMinMaxSize(minSize, maxSize);
        Tuvex::Point start = InfoWindow::GetStartPosition();
        if (main) main->ClientToScreen(start);
        // Stored before CreateInfoWindow, so that a call back into GetInfoWindow during creation
        // gets this window and does not build a second one.
        mInfoWindow = window;
        window->CreateInfoWindow(Tuvex::Rect(start.x, start.y, minSize.width, minSize.height));
    }
    return mInfoWindow;
}

Tuvex::Rect CoachMarksManager::GetShownInfoWindowRect() const {
    // Unlike GetInfoWindow, this never creates the window; an empty rectangle means there is
    // nothing to keep clear of.
    if (!mInfoWindow || !mInfoWindow->IsCreated() || !mInfoWindow->IsVisible()) return {};
    // Sliding, it is about to leave where it stands: what keeps clear of it
    // (the arrow) keeps clear of where it comes to rest, or it would stand
    // where the window passed and move again once the window arrived.
    return mInfoWindow->GetRestingBounds();
}

std::shared_ptr<ArrowWindowImpl> CoachMarksManager::GetArrowWindow() {
    if (!mWorkflow) return {};
    if (!mArrowWindow) {
        Tuvex::OSWindow* main = MainWindow();
        mArrowWindow = std::make_shared<ArrowWindowImpl>(main, this, 70, kArrowUp);
        // The down direction given here replaces the up direction of the constructor. The window
        // stays hidden until the caller shows the arrow at a target.
        mArrowWindow->CreateArrowWindow(main, Tuvex::Point(0, 0), kArrowDown);
    }
    return mArrowWindow;
}

std::shared_ptr<ArrowWindowImpl> CoachMarksManager::CreateArrowWindow(Tuvex::OSWindow* parent) {
    if (!mWorkflow) return {};
    // An arrow window gets its owner when it is created, so pointing into another top-level window
    // takes a new one. Pointers still held to the old arrow refer to a destroyed window.
    DestroyArrowWindow();
    Tuvex::OSWindow* owner = parent ? parent : MainWindow();
    mArrowWindow = std::make_shared<ArrowWindowImpl>(owner, this, 70, kArrowUp);
    mArrowWindow->CreateArrowWindow(owner, Tuvex::Point(0, 0), kArrowDown);
    return mArrowWindow;
}

void CoachMarksManager::DestroyArrowWindow() {
    // The member is empty before Destroy runs, so nothing called from there can reach the arrow
    // through the manager.
    if (auto arrow = std::move(mArrowWindow)) arrow->Destroy();
}

void CoachMarksManager::EnsureInfoPanelVisible(const Tuvex::Rect& rect) {
    if (mInfoWindow) mInfoWindow->EnsureVisible(rect);
}

void CoachMarksManager::RepositionViews(const Tuvex::Rect& rect) {
    // The list panel hangs below the given rectangle: y 100 and height 30 put its top at 130, with
    // its bottom still at that of the application window.
    if (mListPanel && mListPanel->IsShown())
        mListPanel->SetBounds(WithTopAt(ApplicationWindowRect(), rect.y + rect.height));
    if (mWorkflow) mWorkflow->UpdateHighlight();
}

void CoachMarksManager::ResetActiveViewList() {
    // Everything from the last step goes first, and without a guided edit that is all that
    // happens. Otherwise the information window and the kept views are entered again, so what a
    // step adds itself must be added after this call.
    PutOutLights();
    Tuvex::ActiveView::ClearActiveViews();
    if (!mWorkflow) return;
    if (auto info = GetInfoWindow()) {
        Tuvex::ActiveView::AddActiveView(info.get());
        info->MoveToPreviousPosition();
    }
    // Entries of destroyed views are dropped here, so the loop below does not pass on a null view.
    std::erase_if(mKeptActive, [](const Tuvex::WeakRef<Tuvex::ActiveView>& kept) { return !kept; });
    for (const auto& kept : mKeptActive) Tuvex::ActiveView::AddActiveView(kept.Get());
    SetActiveViewMode(true, false);
}

void CoachMarksManager::KeepActiveThroughSteps(Tuvex::ActiveView& view) {
    // A view is listed once however often it asks. Without a guided edit it is only remembered,
    // and ResetActiveViewList enters it when one starts. EndWorkflow leaves the list alone, so it
    // carries over to the next guided edit.
    for (const auto& kept : mKeptActive)
        if (kept == &view) return;
    mKeptActive.emplace_back(&view);
    if (mWorkflow) Tuvex::ActiveView::AddActiveView(&view);
}


void CoachMarksManager::KeepLight(GuidedLight& light) {
    // Dropping destroyed lights on each call keeps the list from growing, and the check below
    // keeps a light from being put out twice in one step.
    std::erase_if(mLights, [](const Tuvex::WeakRef<GuidedLight>& kept) { return !kept; });
    for (const auto& kept : mLights)
        if (kept == &light) return;
    mLights.emplace_back(&light);
}

void CoachMarksManager::PutOutLights() {
    // Taken first: a light put out may light another (a view told a step
    // from inside its own put-out), which then belongs to the next step.
    const std::vector<Tuvex::WeakRef<GuidedLight>> lights = std::move(mLights);
    mLights.clear();
    for (const auto& light : lights)
        if (GuidedLight* on = light.Get()) on->PutOutGuidedLight();
}

void CoachMarksManager::ShowListPanelTooltip(std::int32_t category, std::int32_t commandID,
                                             const qelcore::utility::PlatformString& text) {
    // Needs the list panel to exist, as StartWorkflow does.
    mListPanel->HighlightWorkflow(category, commandID, text);
}

void CoachMarksManager::ListenToMessage(const qelcore::messaging::Message& message) {
    if (!mWorkflow) return;
    // The guided edit may end (and be released) from inside any of its calls.
    InterfaceRef<IGEWorkflow> workflow = mWorkflow;
    if (message.Is<GEStepDoneMessage>()) {
        if (mDataGroup) mDataGroup->SetAttempted(true);
        // The old step's lights and views go before the move, so that those of the next step are
        // not cleared with them.
        ResetActiveViewList();
        // During a move back a finished step must not lead forward: from step 3, a step-done
        // message sent inside OnBack would first go to 4, and the move back would then end at 3
        // instead of 2.
        if (!mBackMove) workflow->MoveToNextStep();
    } else if (message.Is<GEMoveToNextStepMessage>()) {
        if (mDataGroup) mDataGroup->SetAttempted(true);
        // The views are not reset here; that happens when a step-done message arrives.
        workflow->OnNext();
    } else if (message.Is<GEMoveToPrevStepMessage>()) {
        mBackMove = true;
        // OnBack runs while the old step's views and lights are still in place; they are cleared
        // next, and only then does the previous step set up its own.
        workflow->OnBack();
        ResetActiveViewList();
        workflow->MoveToPrevStep();
        mBackMove = false;
    } else if (message.Is<GEMoreInfoMessage>()) {
        workflow->ShowMoreInfo();
    } else if (const auto* drop = message.As<GEDragNDropDoneMessage>()) {
        workflow->OnDragAndDropDone(drop->GetValue());
    } else if (message.Is<GEReInitStateMessage>()) {
        workflow->ReInitState();
    } else if (const auto* update = message.As<GEUpdateInfoPanelMessage>()) {
        workflow->UpdateInfoPanel(update->GetState());
    }
    // Reads the member again, because the calls above may have ended the guided edit that the
    // local still holds.
    OpenViewsAtLastStep(mWorkflow);
}

}  // namespace GE
