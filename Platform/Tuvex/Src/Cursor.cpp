#include "Tuvex/Cursor.h"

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
std::vector<Cursor::Kind> Cursor::GetHistory() { return History(); }
void Cursor::ClearHistory() { History().clear(); }

}  // namespace Tuvex
