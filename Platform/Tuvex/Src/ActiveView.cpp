/*
 * Keeps one shared list of active views, and a flag that opens the set to every view for as long
 * as it is on. Adding, removing or clearing views, and opening the set, end by comparing the
 * shut-out state with the one last announced, and a message goes out when it has flipped.
 * IsActiveView answers for a single view by walking up its parents.
 */
#include "Tuvex/ActiveView.h"
#include "Tuvex/ActiveViewsOpen.h"

#include <algorithm>
#include <vector>

#include "PointerRouter.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {
std::vector<ActiveView*>& ActiveViews() {
    static std::vector<ActiveView*> views;
    return views;
}

bool& OpenToEveryView() {
    static bool open = false;
    return open;
}

// Tells those who draw what the set shuts out whenever that changes.
void AnnounceShutOut() {
    // Starts false to match an empty set: with the flag off, the first view added is announced and
    // a second is not.
    static bool announced = false;
    const bool shut = AreActiveViewsShuttingOthersOut();
    if (shut == announced) return;
    announced = shut;
    qelcore::messaging::BroadcastMessage(kStation_ActiveViews, ActiveViewsShutOthersOutMessage(shut));
}
}  // namespace

const qelcore::utility::ImmutableString kStation_ActiveViews =
    qelcore::utility::ImmutableString::CreateStatic("Tuvex.ActiveViews");

ActiveView::~ActiveView() {
    ExpireWeakReferences();
    auto& s = ActiveViews();
    // The list holds raw pointers, so a dying view takes itself out before its address goes stale.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void ActiveView::AddActiveView(ActiveView* view) {
    auto& s = ActiveViews();
    if (!view || std::find(s.begin(), s.end(), view) != s.end()) return;
    s.push_back(view);
    // A set declared mid-press may shut out the view that holds it.
    internal::PointerRouter::Get().GateChanged();
    AnnounceShutOut();
}

void ActiveView::RemoveActiveView(ActiveView* view) {
    auto& s = ActiveViews();
    const auto it = std::find(s.begin(), s.end(), view);
    if (it == s.end()) return;
    // Erased before DeactivateView runs, so a call back into this class already finds the view
    // gone.
    s.erase(it);
    view->DeactivateView();
    internal::PointerRouter::Get().GateChanged();
    AnnounceShutOut();
}

void ActiveView::ClearActiveViews() {
    OpenToEveryView() = false;
    auto views = std::move(ActiveViews());
    // A moved-from vector has no promised content, hence the clear; the loop then walks its own
    // copy.
    ActiveViews().clear();
    for (ActiveView* v : views) v->DeactivateView();
    AnnounceShutOut();
}

bool ActiveView::IsActiveViewSet() { return !ActiveViews().empty(); }

void OpenActiveViewsToEveryView() {
    OpenToEveryView() = true;
    AnnounceShutOut();
}

bool AreActiveViewsOpenToEveryView() { return OpenToEveryView(); }

bool AreActiveViewsShuttingOthersOut() { return !ActiveViews().empty() && !OpenToEveryView(); }

bool ActiveView::IsActiveViewRegistered(const ActiveView* view) {
    const auto& s = ActiveViews();
    return view && std::find(s.begin(), s.end(), view) != s.end();
}

bool ActiveView::IsActiveView() const {
    const auto& s = ActiveViews();
    if (s.empty() || OpenToEveryView()) return true;
    int depth = 0;
    // A view below a registered one counts as active. The limit of 256 ends the walk even if the
    // parents form a loop.
    for (const ActiveView* v = this; v && depth < 256; v = v->mActiveParent.Get(), ++depth) {
        if (std::find(s.begin(), s.end(), v) != s.end()) return true;
    }
    return false;
}

}  // namespace Tuvex
