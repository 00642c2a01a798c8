#pragma once
// Who has the keyboard focus, shared by the views and the key routing (the
// pointer's state is the router's, PointerRouter.h). A view going away is
// forgotten everywhere.
namespace Tuvex {
class ViewBase;
}

namespace Tuvex::internal {

struct InputState {
    ViewBase* focus = nullptr;
};

InputState& Input();
void ForgetView(ViewBase* view);

}  // namespace Tuvex::internal
