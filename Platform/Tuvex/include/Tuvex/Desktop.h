#pragma once
// The desktop: every top-level window's surface, composited by screen
// position, opacity and shape. The windowing backend sits behind one
// interface; the headless backend (the default) shows nothing, and headless
// runs of the editor read their windows and snapshots from here.
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "Tuvex/WeakRef.h"
#include "Tuvex/WindowBackend.h"

namespace Tuvex {

class Desktop {
public:
    static Desktop& Get();

    // Screen size in logical pixels: CW_SCREEN_SIZE ("1920x1080") or 1920x1080.
    Extent GetScreenSize() const;
    void SetScreenSize(const Extent& size);
    // A window rectangle moved the least way that puts it wholly on the
    // screen (one larger than the screen keeps its top left corner on it).
    Rect KeepOnScreen(const Rect& window) const;
    // A window of that size in the middle of the screen, kept on it.
    Rect CentredOnScreen(const Extent& size) const;

    void SetBackend(std::unique_ptr<WindowBackend> backend);
    WindowBackend& GetBackend();

    // Created top-level windows, bottom first.
    std::vector<OSWindow*> GetTopLevelWindows() const;
    // The shown top-level window at a screen point (shape and order respected).
    OSWindow* FindWindowAt(const Point& screenPoint) const;
    // The window a drag over the point is over: as above, but tool tips let
    // it through (they take no drop, and one shown over the target, as a
    // view's tip under the resting pointer is, would swallow it).
    OSWindow* FindDropWindowAt(const Point& screenPoint) const;

    // While a window is locked (LockWindowUpdate), the top-level window it
    // is drawn in keeps its invalid area unpainted. Null unlocks.
    void SetUpdateLock(OSWindow* window);
    OSWindow* GetUpdateLock() const;

    // Repaints the invalid parts of every window; returns how many painted.
    int UpdateAll();
    bool HasInvalidWindows() const;

    // A window's pixels (fully repainted), at the scale factor.
    PixelBuffer SnapshotWindow(OSWindow& window);
    // What the top-level window's surface holds now, without painting
    // (what a view drew with ViewBase::GetDC stays); empty for a child window.
    PixelBuffer ShownPixels(const OSWindow& window) const;
    // The whole screen: each shown top-level window over a plain background.
    PixelBuffer SnapshotDesktop();
    bool WriteSnapshot(const std::string& pngPath, OSWindow* window = nullptr);

private:
    friend class OSWindow;
    OSWindow* FindWindow(const Point& screenPoint, bool passToolTips) const;
    void AddWindow(OSWindow* window);
    void RemoveWindow(OSWindow* window);
    void RaiseWindow(OSWindow* window);

    Desktop();
    std::vector<OSWindow*> mWindows;
    std::unique_ptr<WindowBackend> mBackend;
    Extent mScreen;
    WeakRef<OSWindow> mUpdateLock;
};

}  // namespace Tuvex
