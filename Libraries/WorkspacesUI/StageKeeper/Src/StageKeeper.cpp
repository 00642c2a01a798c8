/*
 * Builds, sizes and tears down the workspace area of the main window through one shared manager
 * object. Instance makes that object on demand. Initialize then registers the view classes, joins
 * the message stations, creates the title bar and opens the start workspace; SetSize moves panels,
 * bar and workspace along with the window, and DeInitialize takes everything down in a fixed
 * order. The state sits in mImpl, which the command and message handling share. Callers pass
 * content rectangles in client coordinates, while mImpl keeps them in screen coordinates, so they
 * are converted on the way in.
 */
#include "StageKeeper/StageKeeper.h"

#include <cstdio>
#include <new>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/Pontoq.h"
#include "Dravo/RichTitles.h"
#include "Dravo/Stations.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/ToolMessages.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "GuidedStepReactions.h"
#include "SharedPanes/FilterView.h"
#include "StageKeeper/TitleBarOption.h"
#include "StageKeeperImpl.h"
#include "TaskWarden/TaskWarden.h"
#include "Tesk/Launchers.h"
#include "Tesk/Module.h"
#include "Tuvex/Application.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/OSWindow.h"
#include "Workspace/AreaInfo.h"
#include "Workspace/FloatingContainerInfo.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/SplitterInfo.h"
#include "Workspace/ViewContainerInfo.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/ViewInfo.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/classref/CountedSingleton.h"
#include "Workspace/CommandIDs.h"

namespace WM {

using qelcore::messaging::AddListener;
using qelcore::messaging::BroadcastMessage;
using qelcore::messaging::RemoveListener;

namespace {

// A function-local static is built on the first call, so code that runs early cannot meet it
// unconstructed. The reference held here is itself a count on the manager and keeps it alive
// between calls to Instance.
StageKeeper::Ref& CachedInstance() {
    static StageKeeper::Ref cached;
    return cached;
}

// Belongs to the process, not to a manager: one built after DeleteInstance finds the classes
// registered and only rebuilds its view map.
bool gClassesRegistered = false;
// While false, CreateTitleBar leaves mImpl->titleBar empty, which is one reason the users of the
// bar test it first.
bool gTitleBarMade = true;

// The lambda captures nothing; the class to build comes from the template argument alone, so each
// instantiation registers its own maker under the given ID.
template <class Object>
void Register(const qelcore::utility::Guid& classID, const char* classIDName, const char* className) {
    qelcore::classref::ClassFactory::RegisterClassW(classID, classIDName, className, [] {
        qelcore::classref::InterfaceRef<> made(static_cast<qelcore::classref::Unknown*>(new Object()));
        if (!made) throw qelcore::classref::InterfaceNotFoundException();
        return made;
    });
}

// The filter view is made without a parent view.
struct ParentlessFilterView : WCV::FilterView {
    // Supplies the default constructor that Register needs for its new Object().
    ParentlessFilterView() : WCV::FilterView(nullptr) {}
};

void RegisterClasses() {
    Register<WSP::AreaInfo>(WSP::kAreaInfoClassID, "WSP::kAreaInfoClassID", "WSP::AreaInfo");
    Register<WSP::ViewContainerInfo>(WSP::kViewContainerInfoClassID, "WSP::kViewContainerInfoClassID",
                                     "WSP::ViewContainerInfo");
    Register<WSP::SplitterInfo>(WSP::kSplitterInfoClassID, "WSP::kSplitterInfoClassID", "WSP::SplitterInfo");
    Register<WSP::ViewInfo>(WSP::kViewInfoClassID, "WSP::kViewInfoClassID", "WSP::ViewInfo");
    Register<ParentlessFilterView>(WSP::kFilterViewClassID, "WSP::kFilterViewClassID", "WCV::FilterView");
    Register<WSP::FloatingContainerInfo>(WSP::kFloatingContainerInfoClassID, "WSP::kFloatingContainerInfoClassID",
                                         "WSP::FloatingContainerInfo");
}

void ClearLayoutValidity() {
    static const auto kIsLayoutValidKey =
        qelcore::utility::ImmutableString::CreateStatic("WSP.LayoutManager.IsLayoutValid");
    BE::IPropertiesRef properties(BE::GetBackend());
    // Without a property store, or with a read-only key, nothing is written. The layout then keeps
    // its mark, and the caller's own exception still goes on.
    if (properties && !properties->IsReadOnly(kIsLayoutValidKey))
        properties->SetValue(kIsLayoutValidKey, BE::SerializeableValue(false), true);
}

// Null until both the application and its main window exist. The conversions below then return
// their input unchanged, so client and screen coordinates count as the same.
Tuvex::OSWindow* MainWindow() {
    auto* app = Tuvex::Application::Instance();
    return app ? app->GetMainWindow() : nullptr;
}

}  // namespace

// Converts the client point (0, 0): with the client area starting at screen position (100, 50) the
// answer is {100, 50}, and without a main window it stays {0, 0}.
Tuvex::Point MainClientOrigin() {
    Tuvex::Point origin{0, 0};
    if (auto* main = MainWindow()) main->ClientToScreen(origin);
    return origin;
}

// The rectangle comes by value, so the conversion in place changes this copy and not the caller's.
Tuvex::Rect MainClientToScreen(Tuvex::Rect rect) {
    if (auto* main = MainWindow()) main->ClientToScreen(rect);
    return rect;
}

Tuvex::Rect MainScreenToClient(Tuvex::Rect rect) {
    if (auto* main = MainWindow()) main->ScreenToClient(rect);
    return rect;
}

// The manager lives in static storage, built on first use and destroyed in
// place by its last release, so a later Instance builds a fresh one.
using StageKeeperSlot = qelcore::classref::CountedSingleton<StageKeeper>;

const qelcore::classref::InterfaceID& StageKeeper::GetIID() {
    static const qelcore::utility::Guid id("{96527491-2792-4F0B-82B0-625251500119}");
    return id;
}

StageKeeper::Ref StageKeeper::Instance() {
    Ref& cached = CachedInstance();
    // Only an empty cache reaches the slot, which hands raw storage to the lambda for a placement
    // new. Later calls just copy the cached reference.
    if (!cached) cached = StageKeeperSlot::Acquire<Ref>([](void* at) { new (at) StageKeeper(); });
    return cached;
}

// The cache is emptied before the reference is let go at the end of the scope, so a destructor run
// by that release does not find a dying manager in it. Anyone else holding a reference keeps the
// manager alive past this call.
void StageKeeper::DeleteInstance() {
    Ref dropped = std::move(CachedInstance());
    CachedInstance().Reset();
}

StageKeeper::StageKeeper() : Tuvex::Commander(nullptr), mImpl(std::make_unique<PrivateImpl>()) {}

// The stations are left first because the message handlers use mImpl without a check. The task
// warden also goes while mImpl is still there.
StageKeeper::~StageKeeper() {
    LeaveAllStations();
    WFM::TaskWarden::DeleteInstance();
    mImpl.reset();
}

std::uint32_t StageKeeper::AddRef() { return StageKeeperSlot::AddRef(); }

std::uint32_t StageKeeper::Release() { return StageKeeperSlot::Release(); }

qelcore::classref::ResultCode StageKeeper::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    // With nowhere to write, the call is refused before the ID is looked at. An ID other than the
    // manager's own sets *out to null, so the caller is not left with a stale pointer.
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID()) {
        *out = static_cast<qelcore::classref::Unknown*>(this);
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

qelcore::classref::InterfaceRef<> StageKeeper::GetSelfRef() {
    return qelcore::classref::InterfaceRef<>(static_cast<qelcore::classref::Unknown*>(this));
}

void StageKeeper::Initialize(Tuvex::Commander*, Tuvex::WindowImpl* parentWindow, const IntRect& contentRect) {
    // Three cases: the first run in the process registers the classes, fills the view map and sees
    // that Pontoq runs; a manager that is new or has been through DeInitialize only needs its map
    // again; one already initialized keeps its map.
    if (!gClassesRegistered) {
        RegisterClasses();
        BuildViewMaps();
        // A listener answers through the pointer during the broadcast. If nobody answers, the flag
        // stays false and Pontoq is launched.
        bool running = false;
        BroadcastMessage(Dravo::kStation_ScriptManager, Dravo::IsPontoqRunning(&running));
        if (!running) Dravo::Pontoq::Launch_Pontoq(0, false);
        gClassesRegistered = true;
    } else if (!mImpl->initialized) {
        BuildViewMaps();
    }

    // These two stations are registered here and disposed of in DeInitialize. The other stations
    // are only listened to.
    qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
    qelcore::messaging::RegisterStation(WSP::kStation_OpenCloseView);
    AddListener(WSP::kStation_Workspace, this);
    AddListener(Tuvex::kStation_FloatingWindow, this);
    AddListener(Dravo::kStation_ObjectTrackingActivation, this);
    AddListener(Dravo::kStation_Patchwell, this);

    // Both fields must be set before CreateTitleBar, which creates the bar in parentWindow and
    // falls back on contentRect when there is no application object.
    mImpl->contentRect = MainClientToScreen(contentRect);
    mImpl->parentWindow = parentWindow;

    CreateTitleBar();
    LoadAreaLayout(WSP::kLayoutType_SingleMonitor, false);

    if (mImpl->titleBar) mImpl->titleBar->SetGlimsaButtonHidden(true);
    const PlatformString startID = PickStartWorkspace();
    try {
        OpenWorkspace(startID);
    } catch (...) {
        // The layout may be what broke the start: the next start reads the default.
        ClearLayoutValidity();
        throw;
    }
    SetSelectorFor(startID, false);

    // Set only once the start workspace is open; a start that throws leaves it false, so the next
    // Initialize builds the view map again.
    mImpl->initialized = true;
    if (startID == WSP::kCraftRoomID) BroadcastMessage(WSP::kStation_Workspace, WSP::SetWorkspaceTalecutMode(true));
}

// May run again on a live manager: the old bar's window is destroyed before the object is dropped,
// and the overlay is then given a new commander in place of the old bar.
void StageKeeper::CreateTitleBar() {
    if (mImpl->titleBar) {
        if (mImpl->titleBar->IsCreated()) mImpl->titleBar->Destroy();
        mImpl->titleBar.reset();
    }
    if (!gTitleBarMade) {
        // The overlay's commands then come straight to the manager, where the
        // title bar would have passed them on.
        GE::CoachMarksManager::Instance()->SetSuperCommander(this);
        return;
    }
    mImpl->titleBar = std::make_shared<WorkspaceTitleBar>(this);
    GE::CoachMarksManager::Instance()->SetSuperCommander(mImpl->titleBar.get());

    // Either source is treated as screen coordinates and converted for the parent window. An area
    // of {100, 50, 1200, 800} with the client origin at (100, 50) becomes {0, 0, 1200, 800}, and
    // then only the height is cut to that of the bar.
    Tuvex::Rect rect = Tuvex::Application::Instance() ? Tuvex::Application::Instance()->GetContentAreaRect()
                                                      : mImpl->contentRect;
    rect = MainScreenToClient(rect);
    rect.height = WorkspaceTitleBar::GetTitleBarHeight();
    mImpl->titleBar->Create(mImpl->parentWindow, rect);
    mImpl->titleBar->Show(true);
}

void StageKeeper::SetSize(const IntRect& contentRect) {
    const IntRect screen = MainClientToScreen(contentRect);
    const IntRect& old = mImpl->contentRect;
    // The panels get the movement of each edge: left, top, right, bottom. Growing from 1000 x 700
    // to 1200 x 800 at the same origin gives {0, 0, 200, 100}. As old refers to the stored
    // rectangle itself, this must happen before the new one is stored.
    MovePanelsWithContent({screen.x - old.x, screen.y - old.y, screen.Right() - old.Right(),
                           screen.Bottom() - old.Bottom()});
    mImpl->contentRect = screen;

    const int titleHeight = WorkspaceTitleBar::GetTitleBarHeight();
    if (mImpl->titleBar) {
        mImpl->titleBar->SetPositionAndSize({contentRect.x, contentRect.y, contentRect.width, titleHeight});
        mImpl->titleBar->Invalidate();
    }
    if (mImpl->currentWorkspace) {
        // The workspace takes what the bar leaves: with a bar height of 40, a content area 800
        // high gives a workspace that starts 40 lower and is 760 high.
        mImpl->currentWorkspace->SetPositionAndSize(
            {contentRect.x, contentRect.y + titleHeight, contentRect.width, contentRect.height - titleHeight});
        mImpl->currentWorkspace->Invalidate();
    }
    // Comes last because the button's screen rectangle is read from the bar, which has to be in
    // its new place by then.
    if (mImpl->titleBar)
        GE::CoachMarksManager::Instance()->RepositionViews(mImpl->titleBar->GetButtonScreenRect(WSP::kCmdGuidedEdits));
}

// Order matters throughout: the guided edit ends while its views exist, the layout is saved before
// the views are destroyed, listeners go before their stations, and the shared managers are deleted
// after the windows.
void StageKeeper::DeInitialize() {
    auto coachMarks = GE::CoachMarksManager::Instance();
    if (coachMarks->IsActive()) {
        coachMarks->EndWorkflow();
        RemoveListener(GE::GetGEManagerStation(), this);
        // As every other end of an edit: the views, the action bar and the
        // title bar leave guided-edit state while they are still there.
        SetCoachMarksState(false);
    }
    {
        Glimmet::GlimmetDataGroup record("Workspace", true);
        char count[16];
        // Sixteen characters are enough for a 32-bit value, whose longest text, -2147483648, needs
        // 11 and a terminator.
        std::snprintf(count, sizeof count, "%i", static_cast<int>(mImpl->switchCount));
        record.SetDataValue("WorkspaceSwitches", count);

        if (mImpl->stayTimer.IsRunning()) ReportStay();
        mImpl->initialized = false;

        // Sent while the manager still listens to this station, so its own dispatch turns each
        // message into a HideView call. The three views are hidden before the layout is saved.
        for (const auto* id : {&WSP::kClipOptionsViewID, &WSP::kAppliedEffectsViewID, &WSP::kAdjustPropertiesViewID})
            BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(*id));
        SaveWorkspacesLayout();

        if (mImpl->currentWorkspace) {
            if (mImpl->currentWorkspace->IsCreated()) mImpl->currentWorkspace->Destroy();
            mImpl->currentWorkspace.reset();
        }
        for (auto& panel : mImpl->floatingPanels) WSP::DestroyFloatingView(panel);
        mImpl->floatingPanels.clear();
        // An entry may be empty, have no view, or have a view whose window was never created, so
        // each is tested in turn.
        for (auto& view : mImpl->swappedOutViews)
            if (view && view->GetView() && view->GetView()->IsCreated()) view->GetView()->Destroy();
        mImpl->swappedOutViews.clear();

        if (auto layouts = WSP::LayoutManager::Instance()) layouts->UnloadAreaLayout();
        WSP::LayoutManager::DeleteInstance();

        RemoveListener(Dravo::kStation_ObjectTrackingActivation, this);
        RemoveListener(Tuvex::kStation_FloatingWindow, this);
        RemoveListener(WSP::kStation_Workspace, this);
        RemoveListener(Dravo::kStation_Patchwell, this);
        qelcore::messaging::DisposeStation(WSP::kStation_Workspace);
        qelcore::messaging::DisposeStation(WSP::kStation_OpenCloseView);

        WSP::ViewFactory::DeleteInstance();

        // Destroying the window comes before dropping the pointer; a bar whose window does not
        // exist is left in mImpl, where CreateTitleBar would drop it.
        if (mImpl->titleBar && mImpl->titleBar->IsCreated()) {
            mImpl->titleBar->Destroy();
            mImpl->titleBar.reset();
        }
        coachMarks->SetSuperCommander(nullptr);
        coachMarks->DeInitialize();
        // Gives up this function's own reference first, so that it does not outlast
        // DeleteInstance.
        coachMarks.Reset();
        GE::CoachMarksManager::DeleteInstance();

        if (auto talecut = Dravo::TalecutManager::Instance()) talecut->DeInitialize();
        Dravo::TalecutManager::DeleteInstance();
        Dravo::RichTitles::RichTitleEditManager::DeleteInstance();

        mImpl->moduleLoaded.clear();
        // Initialize fills the map again, because initialized was set to false above.
        mImpl->viewMap.clear();
        Tesk::Module::Terminate();
    }
}

std::shared_ptr<WSP::Workspace> StageKeeper::GetCurrentWorkspace() const { return mImpl->currentWorkspace; }
bool StageKeeper::HasCurrentWorkspace() const { return static_cast<bool>(mImpl->currentWorkspace); }
bool StageKeeper::IsInitialized() const { return mImpl->initialized; }
std::shared_ptr<WorkspaceTitleBar> StageKeeper::GetWorkspaceTitleBar() const { return mImpl->titleBar; }
std::uint32_t StageKeeper::GetSwitchCount() const { return mImpl->switchCount; }
bool StageKeeper::IsDualMonitorLayout() const { return mImpl->dualMonitorLayout; }

// Neither the Glimsa room nor the craft room is answered as a place to go back to; the brisk room
// stands in for both. The starter room, for example, comes back unchanged.
StageKeeper::PlatformString StageKeeper::GetLastVisitedWorkspaceIDBeforeGlimsa() const {
    const auto& id = mImpl->lastVisitedWorkspaceID;
    if (id == WSP::kGlimsaRoomID || id == WSP::kCraftRoomID) return WSP::kBriskRoomID;
    return id;
}

void StageKeeper::RedrawRightPanel() { BroadcastMessage(WSP::kStation_Workspace, Tesk::RefreshClipOptionsMessage()); }

void StageKeeper::EnsureInfoPanelVisibleForView(const PlatformString& viewID) {
    auto coachMarks = GE::CoachMarksManager::Instance();
    // Outside a guided edit, and at the steps listed in kInfoWindowStays, the info panel is left
    // where it is.
    if (!coachMarks->IsActive() || internal::ReactsAt(coachMarks->GetWorkflowStepID(), internal::kInfoWindowStays)) return;
    for (const auto& panel : mImpl->floatingPanels) {
        // The first panel with this ID settles the matter: if its window is missing or hidden,
        // nothing moves and the search still ends.
        if (panel->mViewID != viewID) continue;
        if (panel->mFloatingWindow && panel->mFloatingWindow->IsVisible())
            coachMarks->EnsureInfoPanelVisible(panel->mFloatingWindow->GetBounds());
        return;
    }
}

void StageKeeper::ListenToMessage(const qelcore::messaging::Message& message) { DispatchManagerMessage(message); }

namespace Testing {

// Affects the next CreateTitleBar; a bar that already exists stays.
void SetTitleBarMade(bool made) { gTitleBarMade = made; }

bool IsTitleBarMade() { return gTitleBarMade; }

}  // namespace Testing

}  // namespace WM
