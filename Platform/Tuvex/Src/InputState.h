#pragma once
// Who has the mouse capture, the keyboard focus and the hover, shared by the
// views and the event driver. A view going away is forgotten everywhere.
namespace Tuvex {
class ViewBase;
}

namespace Tuvex::internal {

struct InputState {
    ViewBase* capture = nullptr;
    ViewBase* focus = nullptr;
    ViewBase* hover = nullptr;
};

InputState& Input();
void ForgetView(ViewBase* view);
// Moves the capture; the view that had it hears of the loss.
void SetCapture(ViewBase* view);

}  // namespace Tuvex::internal
