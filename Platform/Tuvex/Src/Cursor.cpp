#include "Tuvex/Cursor.h"

#include <vector>

#include "Tuvex/Testing/CursorHistory.h"

namespace Tuvex {

namespace {
Cursor::Kind gCurrent = Cursor::kOSArrow;
std::vector<Cursor::Kind>& History() {
    static std::vector<Cursor::Kind> h;
    return h;
}
}  // namespace

void Cursor::Set(Kind kind) {
    gCurrent = kind;
    auto& h = History();
    // A long drag sets the same cursor on every move; keep changes only.
    if (h.empty() || h.back() != kind) h.push_back(kind);
}
Cursor::Kind Cursor::GetCurrent() { return gCurrent; }
namespace Testing {
std::vector<Cursor::Kind> GetCursorHistory() { return History(); }
void ClearCursorHistory() { History().clear(); }
}  // namespace Testing

}  // namespace Tuvex
