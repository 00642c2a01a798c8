#include "Tuvex/ActiveView.h"

#include <algorithm>
#include <vector>

namespace Tuvex {

namespace {
std::vector<ActiveView*>& Set() {
    static std::vector<ActiveView*> views;
    return views;
}
}  // namespace

ActiveView::~ActiveView() {
    ExpireWeakReferences();
    auto& s = Set();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void ActiveView::AddActiveView(ActiveView* view) {
    auto& s = Set();
    if (view && std::find(s.begin(), s.end(), view) == s.end()) s.push_back(view);
}

void ActiveView::RemoveActiveView(ActiveView* view) {
    auto& s = Set();
    const auto it = std::find(s.begin(), s.end(), view);
    if (it == s.end()) return;
    s.erase(it);
    view->DeactivateView();
}

void ActiveView::ClearActiveViews() {
    auto views = std::move(Set());
    Set().clear();
    for (ActiveView* v : views) v->DeactivateView();
}

bool ActiveView::IsActiveViewSet() { return !Set().empty(); }

bool ActiveView::IsActiveViewRegistered(const ActiveView* view) {
    const auto& s = Set();
    return view && std::find(s.begin(), s.end(), view) != s.end();
}

bool ActiveView::IsActiveView() const {
    const auto& s = Set();
    if (s.empty()) return true;
    int depth = 0;
    for (const ActiveView* v = this; v && depth < 256; v = v->mActiveParent.Get(), ++depth) {
        if (std::find(s.begin(), s.end(), v) != s.end()) return true;
    }
    return false;
}

}  // namespace Tuvex
