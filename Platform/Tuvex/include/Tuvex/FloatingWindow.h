#pragma once
// A floating window: a top-level window of its own that hosts one content
// window, owned by the application's main window (it stays above it and goes
// with it). It is counted; hold it with FloatingWindowPtr.
//
//   Tuvex::FloatingWindowPtr window(new Tuvex::FloatingWindow(&content));
//   window->Create(QELConversionUtilities::RectToQELRectF(screenRect));  // hidden
//   content.Create("Content", window->GetQELNode().Get(), {0, 0, w, h});
//   window->Show(true);
#include <cstdint>
#include <memory>
#include <string>

#include "Tuvex/OSWindow.h"
#include "Tuvex/Types.h"
#include "Tuvex/WeakRef.h"
#include "qelui/RefCounted.h"
#include "qelui/ui/Events.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class FloatingWindow : public qelui::RefCounted {
public:
    // content: the window this one hosts, created under it by its owner; it
    // is resized with the floating window. Null for none.
    explicit FloatingWindow(ViewBase* content = nullptr);

    // A window with a title bar and a resizable frame (WS_THICKFRAME) at a
    // screen rectangle; style and exStyle add further window styles.
    void Create(const qelui::ui::RectF& screenRect, std::int32_t style = 0, std::int32_t exStyle = 0);
    // A window without a title bar; its frame is fixed when fixedFrame is set,
    // resizable otherwise.
    void Create(const qelui::ui::RectF& screenRect, bool fixedFrame, std::int32_t style, std::int32_t exStyle);
    bool IsCreated() const;
    // Takes the window (and what it hosts) off the screen; it may be created again.
    void Destroy();

    void Show(bool show);
    bool IsVisible() const;
    // The name the desktop shows in the window's frame and task list (until
    // one is given, the application's).
    void SetTitle(const PlatformString& title);

    // Screen coordinates; the size is limited to the screen's.
    Rect GetBounds() const;
    void SetBounds(const Rect& screenBounds);
    qelui::ui::RectF GetFrameF() const;
    void SetFrameF(const qelui::ui::RectF& screenRect);

    HWND GetPlatformWindow() const;
    // The window-layer window: content windows are created under it.
    qelui::RefPtr<qelui::ui::UI_Container> GetQELNode() const;
    OSWindow& GetWindow();
    ViewBase* GetContent() const { return mContent.Get(); }

protected:
    ~FloatingWindow() override;

private:
    class Frame;
    void CreateFrame(const qelui::ui::RectF& screenRect, std::int32_t style, std::int32_t exStyle);

    std::unique_ptr<Frame> mFrame;
    WeakRef<ViewBase> mContent;
    std::string mTitle;
};

using FloatingWindowPtr = qelui::RefPtr<FloatingWindow>;

// The floating windows' station: who listens hears of their moves and closes.
extern const qelcore::utility::ImmutableString kStation_FloatingWindow;

}  // namespace Tuvex
