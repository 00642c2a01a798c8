#pragma once
// The drag loop's shared state: the handler under a screen point, the
// modifier keys the running drag holds, and the desktop's input while a
// drag runs there.
#include "Tuvex/Types.h"
#include "qelui/RefCounted.h"
#include "qelui/ui/Node.h"

namespace Tuvex::internal {

// The innermost node at a screen point that takes drag and drop now, or null.
qelui::RefPtr<qelui::ui::UI_Node> FindDragDropNodeAt(const Point& screen);

// A drag owns the pointer and the keys: it runs and its drop is not being
// taken (what the target opens then gets them).
bool IsDragRunning();
// The modifier keys of the running drag; outside one, those held now.
KeyModifiers CurrentDragModifiers();

// Desktop input while a drag runs in its nested loop; each answers whether
// the drag took the event (then no view sees it).
bool FeedDragMove(const Point& screen, KeyModifiers mods);
bool FeedDragButtonUp();
bool FeedDragKey(int virtualKey);

}  // namespace Tuvex::internal
