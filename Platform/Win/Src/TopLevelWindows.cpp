/*
 * Keeps a table of top-level windows in memory and answers the window calls from it. Windows enter
 * through AddTopLevelWindow, which hands out the handle that the other functions look up. Calls
 * that would raise or restore a window append an entry to a list of actions, which can be read
 * back and cleared. Minimised state is held for handles outside the table as well. Table and
 * minimised state share one mutex.
 */
#include "Win/TopLevelWindows.h"

#include "qelcore/testing/Recorder.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace {

struct TopLevelWindowsState {
    std::recursive_mutex mutex;
    std::map<HWND, Win::TopLevelWindow> windows;  // in creation order (increasing handles)
    qelcore::testing::Recorder<Win::WindowAction> actions;
    std::uintptr_t next = 0x10000;
    std::set<HWND> iconicOthers;  // minimised windows of other UI layers
};
TopLevelWindowsState& GetTopLevelWindowsState() {
    static TopLevelWindowsState state;
    return state;
}

// Truncates to leave room for the terminator and returns the length without it: a title of 6 units
// with maxCount 5 copies 4 and returns 4.
int CopyText(const qelcore::utility::PlatformString& text, LPWSTR out, int maxCount) {
    if (!out || maxCount <= 0) return 0;
    const int n = std::min<int>(static_cast<int>(text.size()), maxCount - 1);
    text.copy(out, static_cast<std::size_t>(n));
    out[n] = u'\0';
    return n;
}

void Record(HWND window, const char* action) { GetTopLevelWindowsState().actions.Append({window, action}); }

}  // namespace

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
    if (!callback) return FALSE;
    // The handles are copied so that the callback runs without the lock and may add or remove
    // windows. Windows added meanwhile are not visited, and a handle may already be gone when its
    // turn comes.
    std::vector<HWND> handles;
    {
        TopLevelWindowsState& s = GetTopLevelWindowsState();
        std::lock_guard lock(s.mutex);
        for (const auto& [h, w] : s.windows) handles.push_back(h);
    }
    for (HWND h : handles)
        if (!callback(h, param)) break;
    return TRUE;
}

// An unknown window gives 0 and leaves the buffer untouched, whereas an empty title also gives 0
// but writes the terminator.
int GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    auto it = s.windows.find(window);
    return it == s.windows.end() ? 0 : CopyText(it->second.title, text, maxCount);
}

int GetClassNameW(HWND window, LPWSTR className, int maxCount) {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    auto it = s.windows.find(window);
    return it == s.windows.end() ? 0 : CopyText(it->second.className, className, maxCount);
}

HWND GetLastActivePopup(HWND window) {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    auto it = s.windows.find(window);
    if (it == s.windows.end()) return nullptr;
    // A window with no popup recorded answers with itself; null is kept for unknown handles.
    return it->second.lastActivePopup ? it->second.lastActivePopup : window;
}

// Records the request without consulting the table, so it succeeds for unknown handles and changes
// no order.
BOOL SetForegroundWindow(HWND window) {
    Record(window, "foreground");
    return TRUE;
}

BOOL BringWindowToTop(HWND window) {
    Record(window, "top");
    return TRUE;
}

BOOL IsIconic(HWND window) { return Win::IsWindowIconic(window) ? TRUE : FALSE; }

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM) {
    // Other messages are ignored. The restore is recorded even when the handle is not in the
    // table.
    if (message == WM_SYSCOMMAND && wParam == SC_RESTORE) {
        TopLevelWindowsState& s = GetTopLevelWindowsState();
        std::lock_guard lock(s.mutex);
        auto it = s.windows.find(window);
        if (it != s.windows.end()) it->second.iconic = false;
        s.actions.Append({window, "restore"});
    }
    return 0;
}

namespace Win {

HWND AddTopLevelWindow(const TopLevelWindow& window) {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    const auto h = reinterpret_cast<HWND>(s.next);
    // Handles run 0x10000, 0x10010 and so on, and are not reused after a removal or a clear, so an
    // old handle cannot come to mean a newer window.
    s.next += 16;
    s.windows.emplace(h, window);
    return h;
}

void RemoveTopLevelWindow(HWND window) {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    s.windows.erase(window);
}

// Empties the table alone: recorded actions, minimised handles from outside it and the handle
// counter stay.
void ClearTopLevelWindows() {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    s.windows.clear();
}

bool IsWindowIconic(HWND window) {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    auto it = s.windows.find(window);
    // The table has the first say; the separate set is asked only about handles it does not hold.
    if (it != s.windows.end()) return it->second.iconic;
    return s.iconicOthers.count(window) != 0;
}

void SetWindowIconic(HWND window, bool iconic) {
    TopLevelWindowsState& s = GetTopLevelWindowsState();
    std::lock_guard lock(s.mutex);
    auto it = s.windows.find(window);
    if (it != s.windows.end()) {
        it->second.iconic = iconic;
    } else if (iconic) {
        // The set stores just the minimised handles, so being absent from it means not minimised.
        s.iconicOthers.insert(window);
    } else {
        s.iconicOthers.erase(window);
    }
}

std::vector<WindowAction> GetWindowActions() { return GetTopLevelWindowsState().actions.Snapshot(); }

void ClearWindowActions() { GetTopLevelWindowsState().actions.Clear(); }

}  // namespace Win
