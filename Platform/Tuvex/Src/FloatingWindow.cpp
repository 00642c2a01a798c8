/*
 * Puts a content view in a top-level window of its own, owned by the application's main window
 * when there is one. FloatingWindow is the handle its users hold and passes most calls on to its
 * Frame, the real window, which reads the content back through its owner to size it, name itself
 * and pass on the close box. Showing and closing are announced on kStation_FloatingWindow.
 */
#include "Tuvex/FloatingWindow.h"

#include <algorithm>
#include <string>

#include "Tuvex/Application.h"
#include "Tuvex/FloatingWindowMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/Desktop.h"
#include "Win/WindowServices.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

// The top-level window itself; its content fills it.
class FloatingWindow::Frame : public OSWindow {
public:
    // Made while the owner is still being constructed, so this may store the reference but not use
    // it.
    explicit Frame(FloatingWindow& owner) : mOwner(owner) {}
    ~Frame() override {
        // Destroyed here, while the overrides of this class still apply; in the base destructor
        // they no longer would.
        if (IsCreated()) Destroy();
    }

    // However it comes on the screen (its owner, an animation), the windows
    // that keep clear of panels hear of it.
    void Show(bool show) override {
        // Read before the base call changes the visibility. Showing a window that is already
        // visible sends no second message.
        const bool appears = show && IsCreated() && !IsVisible();
        OSWindow::Show(show);
        if (appears)
            qelcore::messaging::BroadcastMessage(kStation_FloatingWindow,
                                                 FloatingWindowIsShowingMessage(mOwner.GetContent()));
    }

    // Known by what it hosts: every floating window's own name is the same.
    std::string GetWindowRole() const override {
        const ViewBase* content = mOwner.GetContent();
        return content && !content->GetName().empty() ? content->GetName() : GetName();
    }

protected:
    void SetSizeSelf(int width, int height) override {
        ViewBase* content = mOwner.GetContent();
        // Content that is not created yet, or that sits under another parent, keeps its own
        // bounds.
        if (content && content->IsCreated() && content->GetParent() == this) content->SetBounds({0, 0, width, height});
    }
    // The close box: the content hears it, then the window hides.
    void OnClose() override {
        // The content's close handling may delete this window. The weak reference tells, and the
        // broadcast after it touches no member, so it is sent in either case.
        WeakRef<OSWindow> self(this);
        if (auto* content = dynamic_cast<OSWindow*>(mOwner.GetContent()); content && content->IsCreated())
            content->RequestClose();
        if (self.Get()) Show(false);
        qelcore::messaging::BroadcastMessage(kStation_FloatingWindow, FloatingWindowIsClosingMessage());
    }

private:
    FloatingWindow& mOwner;
};

namespace {

// A window is never larger than the screen (as a desktop limits a window to
// its maximum tracking size), so a stored or computed size allocates no
// more than a screenful.
Rect LimitedToScreen(const Rect& r) {
    const Extent screen = Desktop::Get().GetScreenSize();
    // Limits the size and leaves the position: on a 1600 by 1200 screen, 2000 by 900 becomes 1600
    // by 900 at the same x and y. A negative size becomes 0.
    return {r.x, r.y, std::clamp(r.width, 0, screen.width), std::clamp(r.height, 0, screen.height)};
}

}  // namespace

FloatingWindow::FloatingWindow(ViewBase* content) : mFrame(std::make_unique<Frame>(*this)), mContent(content) {}

FloatingWindow::~FloatingWindow() {
    // Done while the members still exist, since the frame's overrides call back into this object
    // for the content.
    if (mFrame->IsCreated()) mFrame->Destroy();
}

void FloatingWindow::CreateFrame(const qelui::ui::RectF& screenRect, std::int32_t style, std::int32_t exStyle) {
    OSWindow* owner = Application::Instance() ? Application::Instance()->GetMainWindow() : nullptr;
    mFrame->CreateTopLevel("FloatingWindow", LimitedToScreen(QELConversionUtilities::QELRectFToRect(screenRect)), owner,
                           WindowKind::kFloating);
    mFrame->SetWindowStyles(style, exStyle);
    // Applies a title that was set before the window was created.
    mFrame->SetWindowTitle(mTitle);
}

void FloatingWindow::Create(const qelui::ui::RectF& screenRect, std::int32_t style, std::int32_t exStyle) {
    // The caller's styles are added to the fixed ones, so they can't take the caption or the
    // sizing border away. The overload below has a plain border instead of a caption, and leaves
    // out the sizing border for a fixed frame.
    CreateFrame(screenRect, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | style, WS_EX_TOOLWINDOW | exStyle);
}

void FloatingWindow::Create(const qelui::ui::RectF& screenRect, bool fixedFrame, std::int32_t style,
                            std::int32_t exStyle) {
    CreateFrame(screenRect, WS_POPUP | WS_BORDER | (fixedFrame ? 0 : WS_THICKFRAME) | style,
                WS_EX_TOOLWINDOW | exStyle);
}

bool FloatingWindow::IsCreated() const { return mFrame->IsCreated(); }

void FloatingWindow::Destroy() { mFrame->Destroy(); }

void FloatingWindow::Show(bool show) {
    // Before creation the request is dropped, not remembered, so Show has to follow Create.
    if (mFrame->IsCreated()) mFrame->Show(show);
}

bool FloatingWindow::IsVisible() const { return mFrame->IsVisible(); }

void FloatingWindow::SetTitle(const PlatformString& title) {
    // An empty title is ignored and the earlier one stays.
    if (title.empty()) return;
    mTitle = qelcore::utility::UTF16to8(title);
    mFrame->SetWindowTitle(mTitle);
}

Rect FloatingWindow::GetBounds() const { return mFrame->GetBounds(); }

void FloatingWindow::SetBounds(const Rect& screenBounds) { mFrame->SetBounds(LimitedToScreen(screenBounds)); }

qelui::ui::RectF FloatingWindow::GetFrameF() const { return QELConversionUtilities::RectToQELRectF(GetBounds()); }

void FloatingWindow::SetFrameF(const qelui::ui::RectF& screenRect) {
    SetBounds(QELConversionUtilities::QELRectFToRect(screenRect));
}

HWND FloatingWindow::GetPlatformWindow() const { return mFrame->GetPlatformWindow(); }

qelui::RefPtr<qelui::ui::UI_Container> FloatingWindow::GetQELNode() const { return mFrame->GetQELNode(); }

OSWindow& FloatingWindow::GetWindow() { return *mFrame; }

const qelcore::utility::ImmutableString kStation_FloatingWindow =
    qelcore::utility::ImmutableString::CreateStatic("Tuvex.FloatingWindow");

}  // namespace Tuvex
