/*
 * Runs a window that holds an Area and, optionally, an action bar along its bottom edge. The
 * constructor loads the area from the layout data stored under the workspace ID; the child windows
 * come later, in FinishCreateSelf, and SetSizeSelf then keeps them in step with the window.
 * UpdateLayoutInfo goes the other way and hands the stored data to the area for updating. Commands
 * are offered to the views in ViewFactory's map first and to the action bar last, and the first
 * taker ends the search.
 */
#include "Workspace/Workspace.h"

#include <atomic>
#include <string>

#include "Tuvex/SubView.h"
#include "Workspace/Area.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewFactory.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace WSP {

namespace {

// Throws when there is no manager, so callers can use the result without a null check.
qelcore::classref::InterfaceRef<LayoutManager> RequireLayoutManager() {
    auto manager = LayoutManager::Instance();
    if (!manager) throw qelcore::classref::NullInterfaceException();
    return manager;
}

// The window a command is offered to: a created WindowImpl or SubView.
Tuvex::ViewBase* CommandWindow(const IWSPViewRef& view) {
    if (!view) return nullptr;
    Tuvex::ViewBase* window = view->GetView();
    if (!window || !window->IsCreated()) return nullptr;
    // A view whose window is of another kind yields null and is passed over, just like one whose
    // window is not created yet.
    if (dynamic_cast<Tuvex::WindowImpl*>(window) || dynamic_cast<Tuvex::SubView*>(window)) return window;
    return nullptr;
}

// Shared by every workspace in the process and off until SetCommandOwnershipCheck turns it on. It
// is atomic, so it may be switched while another thread reads it.
std::atomic<bool> gCommandOwnershipCheck{false};

// Asks the views after the one that obeyed whether they answer the command
// too; each that does is a contract report naming both views.
void ReportOtherOwners(ViewMap::const_iterator owner, ViewMap::const_iterator end, Tuvex::CommandID id) {
    // Views before the owner have already declined the command, so the search starts one past it.
    // It goes on after a report: three views answering the same command give two reports.
    for (auto it = std::next(owner); it != end; ++it) {
        Tuvex::ViewBase* window = CommandWindow(it->second);
        if (!window) continue;
        bool enabled = false, checked = false;
        Tuvex::MenuMark mark = Tuvex::MenuMark::kNone;
        Tuvex::PlatformString text;
        if (!window->FindCommandStatus(id, enabled, checked, mark, text)) continue;
        const std::string condition = "one view obeys " + Tuvex::CommandIDToString(id) + " (" +
                                      qelcore::utility::UTF16to8(owner->first) + ", then " +
                                      qelcore::utility::UTF16to8(it->first) + ")";
        qelcore::debug::BreakAfterContractDialog(condition.c_str(), __FILE__, __func__);
    }
}

}  // namespace

void Workspace::SetCommandOwnershipCheck(bool on) { gCommandOwnershipCheck = on; }

struct Workspace::PrivateImpl {
    PrivateImpl(Workspace* owner, const qelcore::utility::PlatformString& id, std::shared_ptr<ActionBar> bar)
        : mID(id), mArea(owner), mActionBar(std::move(bar)) {}

    qelcore::utility::PlatformString mID;
    Area mArea;
    std::shared_ptr<ActionBar> mActionBar;
};

Workspace::Workspace(Tuvex::Commander* commander, const qelcore::utility::PlatformString& workspaceID)
    : Workspace(commander, nullptr, workspaceID) {}

// LoadArea comes before SetCurrentWSPID so that the ID can reach the views the area has just
// loaded. Without a layout manager the constructor throws.
Workspace::Workspace(Tuvex::Commander* commander, std::shared_ptr<ActionBar> actionBar,
                     const qelcore::utility::PlatformString& workspaceID)
    : Tuvex::WindowImpl(commander), mImpl(std::make_unique<PrivateImpl>(this, workspaceID, std::move(actionBar))) {
    if (mImpl->mActionBar) mImpl->mActionBar->SetSuperCommander(this);
    auto manager = RequireLayoutManager();
    mImpl->mArea.LoadArea(manager->GetLayoutData(mImpl->mID));
    mImpl->mArea.SetCurrentWSPID(mImpl->mID);
}

Workspace::~Workspace() {
    // The window has to go while mImpl and this class's overrides still exist; once the base
    // destructor runs, a virtual call no longer reaches DestroySelf here.
    if (IsCreated()) Destroy();
}

qelcore::geom::RectT<int> Workspace::GetWorkspaceAreaRect() {
    Tuvex::Rect r = ClientRect(false);
    // With a bar 40 high, a client height of 600 leaves 560 for the area. A client height of 30
    // would give -10, which is clamped to 0.
    if (mImpl->mActionBar) r.height = std::max(0, r.height - static_cast<int>(mImpl->mActionBar->GetViewHeight()));
    return r;
}

void Workspace::HideAnyOpenPopups() {
    if (mImpl->mActionBar) mImpl->mActionBar->HideAnyOpenPopups();
}

void Workspace::RepositionOpenPopups() {
    if (mImpl->mActionBar) mImpl->mActionBar->RepositionOpenPopups();
}

std::shared_ptr<ActionBar> Workspace::GetActionBar() { return mImpl->mActionBar; }

const qelcore::utility::PlatformString& Workspace::GetID() const { return mImpl->mID; }

ViewContainer* Workspace::FindViewContainer(const IWSPViewRef& view) { return mImpl->mArea.FindViewContainer(view); }

Area& Workspace::GetArea() { return mImpl->mArea; }

void Workspace::UpdateLayoutInfo() {
    auto manager = RequireLayoutManager();
    mImpl->mArea.UpdateAreaInfo(manager->GetLayoutData(mImpl->mID));
    if (mImpl->mActionBar) mImpl->mActionBar->UpdateLayoutInfo(mImpl->mID);
}

bool Workspace::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                  Tuvex::PlatformString& menuText) {
    for (const auto& [id, view] : ViewFactory::GetViewMap())
        if (Tuvex::ViewBase* window = CommandWindow(view))
            if (window->FindCommandStatus(commandID, enabled, checked, mark, menuText)) return true;
    return mImpl->mActionBar && mImpl->mActionBar->FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

bool Workspace::ObeyCommand(const Tuvex::Command& command) {
    const ViewMap& views = ViewFactory::GetViewMap();
    for (auto it = views.begin(); it != views.end(); ++it) {
        Tuvex::ViewBase* window = CommandWindow(it->second);
        if (!window || !window->ObeyCommand(command)) continue;
        // Runs after the command has been carried out, so the check can report a second owner but
        // never changes which view obeyed.
        if (gCommandOwnershipCheck) ReportOtherOwners(it, views.end(), command.GetID());
        return true;
    }
    return mImpl->mActionBar && mImpl->mActionBar->ObeyCommand(command);
}

void Workspace::EnableMouseEventsIfNonActive(bool enable) { mImpl->mArea.EnableMouseEventsIfNonActive(enable); }

void Workspace::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    // GetWorkspaceAreaRect already leaves room for the bar here, so the bar's GetViewHeight must
    // give its height before the bar's window is created.
    mImpl->mArea.Create("WSPArea", this, GetWorkspaceAreaRect());
    mImpl->mArea.Show(true);
    if (mImpl->mActionBar) {
        const int h = static_cast<int>(mImpl->mActionBar->GetViewHeight());
        mImpl->mActionBar->Create(this, Tuvex::Rect(0, size.height - h, size.width, h));
        mImpl->mActionBar->Show(true);
    }
    EnableDoubleBuffering(true, false);
}

void Workspace::SetSizeSelf(int width, int height) {
    mImpl->mArea.SetPositionAndSize(GetWorkspaceAreaRect());
    if (mImpl->mActionBar) {
        const int h = static_cast<int>(mImpl->mActionBar->GetViewHeight());
        // At height 600 and a bar of 40, the bar starts at 560, where the area ends.
        mImpl->mActionBar->SetPositionAndSize(Tuvex::Rect(0, height - h, width, h));
    }
}

void Workspace::DestroySelf() {
    // Either child may have no window at this point, so each is tested before it is destroyed.
    if (mImpl->mArea.IsCreated()) mImpl->mArea.Destroy();
    if (mImpl->mActionBar && mImpl->mActionBar->IsCreated()) mImpl->mActionBar->Destroy();
}

}  // namespace WSP
