#include "Tuvex/Cursor.h"

#include <vector>

#include "Tuvex/Testing/CursorHistory.h"
#include "qelcore/testing/Recorder.h"

namespace Tuvex {

namespace {
Cursor::Kind gCurrent = Cursor::kOSArrow;
bool gChanged = false;  // no cursor recorded since the last clear
unsigned long long gSetCount = 0;
qelcore::testing::Recorder<Cursor::Kind>& History() {
    static qelcore::testing::Recorder<Cursor::Kind> h;
    return h;
}
}  // namespace

void Cursor::Set(Kind kind) {
    // A long drag sets the same cursor on every move; keep changes only.
    if (!gChanged || gCurrent != kind) History().Append(kind);
    gChanged = true;
    gCurrent = kind;
    ++gSetCount;
}
unsigned long long Cursor::GetSetCount() { return gSetCount; }
Cursor::Kind Cursor::GetCurrent() { return gCurrent; }
namespace Testing {
std::vector<Cursor::Kind> GetCursorHistory() { return History().Snapshot(); }
void ClearCursorHistory() {
    History().Clear();
    gChanged = false;
}
}  // namespace Testing

}  // namespace Tuvex
