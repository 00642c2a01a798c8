#pragma once
// The drag loop's shared parts: the handler under a screen point, the
// modifier keys the running drag holds, and what those who watch drags (the
// test-side tools) see of each and give the headless ones.
#include <cstdint>
#include <deque>
#include <functional>

#include "Tuvex/DragReport.h"
#include "Tuvex/Types.h"
#include "qelui/RefCounted.h"
#include "qelui/datatransfer/DataTransfer.h"
#include "qelui/ui/Node.h"

namespace Tuvex {
class ViewBase;
}

namespace Tuvex::internal {

// The innermost node at a screen point that takes drag and drop now, or null.
qelui::RefPtr<qelui::ui::UI_Node> FindDragDropNodeAt(const Point& screen);

// The modifier keys of the running drag; outside one, those held now.
KeyModifiers CurrentDragModifiers();

// Watches the drags and plays the user of a headless one (where no window
// system moves the pointer): installed by the test-side tools.
class DragWatcher {
public:
    virtual ~DragWatcher() = default;
    // The input of the user of a drag that starts now headless, in order,
    // one item a round of the drag's loop; false when there is none (the
    // drag ends at once).
    virtual bool TakeUserInput(std::deque<std::function<void()>>& input) = 0;
    virtual void Ended(DragReport report) = 0;
};
void SetDragWatcher(DragWatcher* watcher);

// Runs a drag of this data in its own loop over the user's input until it
// is dropped or cancelled, and answers the effect taken. A drag started by a
// view (source) begins where the pointer is and ends, cancelled, when its
// window goes; one coming from another program (no source) begins with the
// user's first move.
std::int32_t RunDrag(const qelui::datatransfer::OS_ReceiveData& data, std::int32_t allowedEffects,
                     const ViewBase* source);

}  // namespace Tuvex::internal
