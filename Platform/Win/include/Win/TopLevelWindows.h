#pragma once
// Top-level windows as the window enumeration sees them. Each UI layer (and
// each test) registers the windows it wants other code to find; activation
// requests are applied to the table and recorded.
#include <string>
#include <vector>

#include "Win/Types.h"
#include "qelcore/utility/PlatformString.h"

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr WPARAM SC_RESTORE = 0xF120;

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param);
// Copies at most maxCount - 1 units and a NUL; returns the units copied (0
// for no title or an unknown window).
int GetWindowTextW(HWND window, LPWSTR text, int maxCount);
int GetClassNameW(HWND window, LPWSTR className, int maxCount);
HWND GetLastActivePopup(HWND window);
BOOL SetForegroundWindow(HWND window);
BOOL BringWindowToTop(HWND window);
BOOL IsIconic(HWND window);
// Only WM_SYSCOMMAND with SC_RESTORE has an effect: the window is no longer iconic.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace Win {
struct TopLevelWindow {
    qelcore::utility::PlatformString title;
    qelcore::utility::PlatformString className;  // empty: the class cannot be read
    bool iconic = false;
    HWND lastActivePopup = nullptr;  // null: the window itself
};
HWND AddTopLevelWindow(const TopLevelWindow& window);
void RemoveTopLevelWindow(HWND window);
void ClearTopLevelWindows();
bool IsWindowIconic(HWND window);
// Minimises or restores any window handle (also ones of other UI layers, such
// as the framework's main window), as IsIconic then answers.
void SetWindowIconic(HWND window, bool iconic);
// "foreground", "top", "restore" actions in call order.
struct WindowAction {
    HWND window;
    std::string action;
};
std::vector<WindowAction> GetWindowActions();
void ClearWindowActions();
}  // namespace Win
