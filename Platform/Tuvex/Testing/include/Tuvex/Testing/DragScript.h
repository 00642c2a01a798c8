#pragma once
// Scripted drags and their records, for tests. A drag runs its own loop
// inside the mouse move that starts it (DataSource::DoDragAndDrop), the same
// loop headless as on a desktop; headless, its user is played from a script
// queued first for the next drag, one step a round of the loop, as input
// through InputEvents: pointer moves to screen points with the modifier
// keys held, holds (the fake clock advanced as Loop::AdvanceBy, a step of at
// most kHoldRepeatMilliseconds a round; the loop asks the target again each
// time the pointer has rested that long), then a drop (the left button let
// go where the pointer is) or a cancel (Escape). A drag with no script is
// cancelled at once; a script that ends without a drop or a cancel is
// cancelled, with a contract report. Where the window system has a user
// (Testing::ScriptedUser), that user plays the drag and scripts are not
// used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Tuvex/DragReport.h"
#include "Tuvex/Types.h"
#include "qelui/datatransfer/DataTransfer.h"

namespace Tuvex::Testing {

struct DragStep {
    enum Kind { kMove, kHold, kDrop, kCancel };
    Kind kind = kMove;
    Point screen;
    KeyModifiers mods = kKeyModNone;
    int milliseconds = 0;
};

// What a drag did, as the drag loop reports it.
using DragCall = DragTargetCall;
using DragRecord = DragReport;

class DragScript {
public:
    static constexpr int kHoldRepeatMilliseconds = 50;

    DragScript& MoveTo(const Point& screen, KeyModifiers mods = kKeyModNone);
    DragScript& Hold(int milliseconds);
    DragScript& Drop();
    DragScript& Cancel();
    const std::vector<DragStep>& GetSteps() const { return mSteps; }

    // Queues the script for the next drag that starts.
    static void Push(DragScript script);
    static void Clear();
    static std::size_t Pending();
    static std::vector<DragRecord> GetRecords();
    static void ClearRecords();

    // A drag coming from another panel or program with this data: runs the
    // script at once and answers the effect taken (0 refused or cancelled).
    static std::int32_t RunOutsideDrag(const qelui::datatransfer::OS_ReceiveData& data, const DragScript& script,
                                       std::int32_t allowedEffects = 7);

private:
    std::vector<DragStep> mSteps;
};

}  // namespace Tuvex::Testing
