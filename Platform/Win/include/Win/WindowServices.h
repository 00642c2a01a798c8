#pragma once
// Window styles, animation and update locking on the UI layer's windows. The
// UI layer installs the service that knows its windows; until then every call
// answers as for a handle that names no window.
#include <memory>
#include <vector>

#include "Win/Types.h"

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

// Styles.
inline constexpr LONG WS_OVERLAPPED = 0x00000000;
inline constexpr LONG WS_POPUP = static_cast<LONG>(0x80000000u);
inline constexpr LONG WS_CHILD = 0x40000000;
inline constexpr LONG WS_VISIBLE = 0x10000000;
inline constexpr LONG WS_CAPTION = 0x00C00000;
inline constexpr LONG WS_BORDER = 0x00800000;
inline constexpr LONG WS_SYSMENU = 0x00080000;
inline constexpr LONG WS_THICKFRAME = 0x00040000;
// Extended styles.
inline constexpr LONG WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr LONG WS_EX_LAYERED = 0x00080000;

// AnimateWindow flags.
inline constexpr DWORD AW_HOR_POSITIVE = 0x00000001;
inline constexpr DWORD AW_HOR_NEGATIVE = 0x00000002;
inline constexpr DWORD AW_VER_POSITIVE = 0x00000004;
inline constexpr DWORD AW_VER_NEGATIVE = 0x00000008;
inline constexpr DWORD AW_CENTER = 0x00000010;
inline constexpr DWORD AW_HIDE = 0x00010000;
inline constexpr DWORD AW_ACTIVATE = 0x00020000;
inline constexpr DWORD AW_SLIDE = 0x00040000;
inline constexpr DWORD AW_BLEND = 0x00080000;

// The style (GWL_STYLE) or extended style (GWL_EXSTYLE) of a window; 0 for
// any other index or a handle that names no window.
LONG GetWindowLongW(HWND window, int index);
// Shows (or with AW_HIDE hides) the window. The animation itself is not
// played: the window changes at once and the call is recorded.
BOOL AnimateWindow(HWND window, DWORD milliseconds, DWORD flags);
// Holds the repaint of the window until LockWindowUpdate(nullptr). One window
// at a time: locking another while one is held fails.
BOOL LockWindowUpdate(HWND window);

namespace Win {

class WindowService {
public:
    virtual ~WindowService() = default;
    // 0 for an unknown window or index.
    virtual LONG GetWindowLong(HWND window, int index) = 0;
    // False for an unknown window.
    virtual bool ShowWindow(HWND window, bool show) = 0;
    // Null releases the window held; false when the window is unknown or
    // another window is held.
    virtual bool LockUpdate(HWND window) = 0;
};

// Installs the service of the UI layer (null removes it).
void SetWindowService(std::shared_ptr<WindowService> service);

struct RecordedAnimation {
    HWND window = nullptr;
    DWORD milliseconds = 0;
    DWORD flags = 0;
};
// The AnimateWindow calls made on windows the service knew, oldest first.
std::vector<RecordedAnimation> GetRecordedAnimations();
void ClearRecordedAnimations();

}  // namespace Win
