/*
 * Gives a workspace's action bar its fixed height, taken from the shared workspace metrics and
 * returned as an unsigned number.
 */
#include "Workspace/ActionBar.h"

#include "Workspace/WorkspaceMetrics.h"

namespace WSP {

ActionBar::ActionBar(Tuvex::ViewBase* parent) : Tuvex::SubView(parent) {}

ActionBar::~ActionBar() = default;

std::uint32_t ActionBar::GetViewHeight() {
    return static_cast<std::uint32_t>(GetWorkspaceMetrics().actionBarHeight);
}

}  // namespace WSP
