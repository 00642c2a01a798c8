/*
 * Keeps one status text for the whole process; GetText returns a reference, so later changes show
 * through it.
 */
#include "Tuvex/StatusBar.h"

namespace Tuvex {

namespace {
PlatformString& Text() {
    static PlatformString text;
    return text;
}
}  // namespace

void StatusBar::SetText(const PlatformString& text) { Text() = text; }
void StatusBar::ClearText() { Text().clear(); }
const PlatformString& StatusBar::GetText() { return Text(); }

}  // namespace Tuvex
