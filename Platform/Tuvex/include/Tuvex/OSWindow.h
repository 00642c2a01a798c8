#pragma once
// A view with a window of its own: a child window inside a parent window, or
// a top-level window (main window, floating window, pop-up, tool tip) that
// owns a surface on the desktop. Top-level bounds are screen coordinates.
#include <memory>
#include <string>

#include "Tuvex/ViewBase.h"
#include "qelui/RefCounted.h"

namespace Tuvex {

class PixelBuffer;
class WindowSurface;
class Desktop;

enum class WindowKind : std::uint8_t { kChild, kTopLevel, kFloating, kPopup, kToolTip };

class OSWindow : public ViewBase {
public:
    explicit OSWindow(ActiveView* activeParent = nullptr);
    ~OSWindow() override;

    // A child window of parent, or a top-level window when parent is null.
    // Runs FinishCreateSelf(point, extent). The window starts hidden.
    virtual void Create(const std::string& name, OSWindow* parent, const Rect& bounds, bool clipChildren = true,
                        bool clipSiblings = true);
    // Under any view (a sub-view's window is its nearest window).
    void Create(const std::string& name, ViewBase* parent, const Rect& bounds, bool clipChildren = true,
                bool clipSiblings = true);
    // Under the view whose window-layer node parentNode is (a floating
    // window's node, say); a plain node hosts no window: reported, nothing made.
    void Create(const std::string& name, qelui::ui::UI_Container* parentNode, const Rect& bounds,
                bool clipChildren = true, bool clipSiblings = true);
    // A top-level window of a kind at a screen rectangle, owned by owner (owned
    // windows stay above their owner and go away with it).
    void CreateTopLevel(const std::string& name, const Rect& screenBounds, OSWindow* owner = nullptr,
                        WindowKind kind = WindowKind::kTopLevel);

    WindowKind GetKind() const { return mKind; }
    // What the desktop shows as a top-level window's title (UTF-8): the title
    // set, else the application's name (else, with no application, the
    // window's name). The window's name stays the framework's own.
    std::string GetWindowTitle() const;
    void SetWindowTitle(std::string title);
    // What the window system keeps as the window's role: a name that does not
    // change with what the window shows, by which scripts and tests can tell
    // the editor's windows apart. The window's name unless a kind of window
    // knows a better one.
    virtual std::string GetWindowRole() const { return GetName(); }
    // Whether the operating-system window exists (Create ran, Destroy not yet).
    bool IsWindow() const { return IsCreated(); }
    // Created, shown, and every window and view above it shown too: what the
    // user can actually see (a panel inside a hidden floating window is not).
    bool IsWindowVisible() const { return IsCreated() && IsVisible(); }
    bool IsTopLevel() const { return mKind != WindowKind::kChild; }
    OSWindow* GetOwner() const { return mOwner.Get(); }
    // The nearest window above this one (null for a top-level window).
    OSWindow* GetParentWindow() const;

    // A handle naming the window (stable while it is created).
    HWND GetWindowHWND() const;
    HWND GetPlatformWindow() const { return GetWindowHWND(); }
    static OSWindow* FromHWND(HWND handle);

    void EnableWindow(bool enable) { Enable(enable); }
    // Window styles as the Windows layer reads them (GWL_STYLE, GWL_EXSTYLE):
    // set from the kind at creation, WS_VISIBLE added while shown.
    std::int32_t GetWindowStyle() const;
    std::int32_t GetWindowExStyle() const { return mExStyle; }
    void SetWindowStyles(std::int32_t style, std::int32_t exStyle);
    void SetWindowOpacity(float opacity);
    float GetWindowOpacity() const { return mOpacity; }
    // A shape for a top-level window: pixels whose mask alpha is 0 are not
    // part of the window (an empty mask restores the rectangle).
    void SetWindowShape(std::shared_ptr<const PixelBuffer> mask);
    std::shared_ptr<const PixelBuffer> GetWindowShape() const { return mShape; }
    void BringWindowToTop();

    Rect GetClientRect() const { return ClientRect(false); }
    void RedrawWindow() { Invalidate(); Redraw(); }

    // The window's node (GetQELNode) as a container: nodes added under it
    // are drawn and hit in z-order with the window's views.
    qelui::ui::UI_Container* GetHostNode() const { return GetQELNode().Get(); }

    // The window-layer node the window belongs under before its creator
    // places it (null: none). Recorded for the creator; it moves nothing.
    void SetParent(qelui::ui::UI_Container* parentNode);
    qelui::ui::UI_Container* GetParentNode() const { return mParentNode.Get(); }

    // The surface a top-level window paints into (null for child windows).
    WindowSurface* GetSurface() const { return mSurface.get(); }

    void Destroy() override;

    // The user asked to close the window (close box, Alt+F4): the window
    // hears it (OnClose), then the application (WindowCloseRequested).
    void RequestClose();

protected:
    virtual void FinishCreateSelf(const Point& position, const Extent& size) {}
    // After every change of size (not on moves).
    virtual void SetSizeSelf(int width, int height) {}
    // The user asked to close the window (close box, Alt+F4).
    virtual void OnClose() {}

    void BoundsChanged(const Rect& oldBounds, const Rect& newBounds) override;

private:
    friend class Desktop;
    void CreateCommon(const std::string& name, const Rect& bounds);

    WindowKind mKind = WindowKind::kChild;
    std::string mTitle;
    std::int32_t mStyle = 0;
    std::int32_t mExStyle = 0;
    bool mStyleSet = false;
    WeakRef<OSWindow> mOwner;
    float mOpacity = 1.0f;
    std::shared_ptr<const PixelBuffer> mShape;
    std::unique_ptr<WindowSurface> mSurface;
    qelui::RefPtr<qelui::ui::UI_Container> mParentNode;
};

}  // namespace Tuvex
