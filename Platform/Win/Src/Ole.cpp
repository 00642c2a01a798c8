#include "Win/Ole.h"

#include <atomic>

namespace {
std::atomic<int> gOleCount{0};
std::atomic<bool> gOleFail{false};
}  // namespace

HRESULT OleInitialize(void*) {
    // Windows counts a failed call too, so callers balance every call with
    // OleUninitialize; the count follows that.
    const int before = gOleCount.fetch_add(1);
    if (gOleFail.load()) return E_FAIL;
    return before == 0 ? S_OK : S_FALSE;
}

void OleUninitialize() {
    int current = gOleCount.load();
    while (current > 0 && !gOleCount.compare_exchange_weak(current, current - 1)) {
    }
}

namespace Win {
int GetOleInitializeCount() { return gOleCount.load(); }
void SetOleInitializeFailure(bool fail) { gOleFail = fail; }
}  // namespace Win
