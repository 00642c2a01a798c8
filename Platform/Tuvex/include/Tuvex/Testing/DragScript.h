#pragma once
// Scripted drags and their records, for tests. Headless, a drag runs inside
// the mouse move that starts it (DataSource::DoDragAndDrop), so the path is
// scripted first and queued for the next drag: pointer moves to screen
// points with the modifier keys held, holds (the fake clock advanced as
// Loop::AdvanceBy, the target asked again every kHoldRepeatMilliseconds),
// then a drop or a cancel. A drag with no script is cancelled at once; a
// script that ends without a drop or a cancel is cancelled, with a contract
// report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// One call made on a drag target: the view's name, the point in the
// target's coordinates, the modifier keys and the answer (enter and over).
struct DragCall {
    enum Kind { kEnter, kOver, kLeave, kDrop };
    Kind kind = kEnter;
    std::string target;
    Point point;
    KeyModifiers mods = kKeyModNone;
    std::int32_t answer = 0;
};

struct DragRecord {
    std::int32_t allowedEffects = 0;
    std::vector<std::string> types;
    bool sameProcess = false;
    bool scripted = false;
    bool nested = false;
    std::int32_t result = 0;
    std::vector<DragCall> calls;
};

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
