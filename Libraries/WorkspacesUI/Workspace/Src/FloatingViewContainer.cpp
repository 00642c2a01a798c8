/*
 * Frames a floating panel's view with an optional title strip on top and an options button in the
 * strip's right corner. FinishCreateSelf creates the button and then the view below the strip,
 * SetSizeSelf repeats that split at each resize, and PaintSelf draws only the strip. Commands go
 * straight to the view, which is held weakly and may vanish first. GetTitleBarHeight is the one
 * source of the strip's height, and is zero without a strip, so creation, resizing and painting
 * agree.
 */
#include "Workspace/FloatingViewContainer.h"

#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/SubView.h"
#include "Tuvex/ThemePopupMenu.h"
#include "Workspace/WorkspaceMetrics.h"

namespace WSP {

namespace {

const Tuvex::GDIObjectID kTitleBarColor("colors.wsp.base");
const Tuvex::GDIObjectID kTitleShadowColor("colors.kasp.text.shadow");

}  // namespace

struct FloatingViewContainer::PrivateImpl {
    PrivateImpl(FloatingViewContainer* owner, Tuvex::ViewBase* viewWindow, qelcore::utility::PlatformString title,
                bool showTitleBar)
        : mViewWindow(viewWindow),
          mTitle(std::move(title)),
          mOptionsButton(owner),
          mShowTitleBar(showTitleBar && !mTitle.empty()),
          mTitleFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 0))) {}

    // The options button sits in the top right corner of the title strip.
    Tuvex::Rect OptionsButtonRect(const Tuvex::Rect& client) const {
        // Placed by the picture's own size: in a client area 300 wide at 0, 0, with an inset of 4
        // and a 16 by 16 picture, the button lands at x 280, y 4.
        const Tuvex::Extent b = mOptionsPicture.GetSize();
        const int inset = GetWorkspaceMetrics().panelInset;
        return {client.x + client.width - inset - b.width, client.y + inset, b.width, b.height};
    }
    // Does nothing before the button exists; FinishCreateSelf calls it again to apply a choice
    // made earlier.
    void UpdateOptionsButtonVisibility() {
        if (mOptionsButton.IsCreated()) mOptionsButton.Show(mShowTitleBar && mShowOptionsButton);
    }

    // Weak, so each use has to fetch the view and test it for null.
    Tuvex::WeakRef<Tuvex::ViewBase> mViewWindow;
    qelcore::utility::PlatformString mTitle;
    Tuvex::ThemePopupMenu mOptionsButton;
    bool mShowOptionsButton = false;
    // Has to stay declared after mTitle: members are initialised in declaration order, and the
    // constructor tests mTitle after the title has been moved into it. An empty title means no
    // strip, even when one was asked for.
    bool mShowTitleBar;
    Tuvex::Font mTitleFont;
    Tuvex::Bitmap mOptionsPicture;
    qelui::utility::OS_MenuPtr mPanelMenu;
};

FloatingViewContainer::FloatingViewContainer(Tuvex::Commander* commander, Tuvex::ViewBase* viewWindow,
                                             qelcore::utility::PlatformString title, bool showTitleBar)
    : Tuvex::WindowImpl(commander),
      mImpl(std::make_unique<PrivateImpl>(this, viewWindow, std::move(title), showTitleBar)) {}

FloatingViewContainer::~FloatingViewContainer() {
    // Taken down here, while DestroySelf can still reach the button and the view.
    if (IsCreated()) Destroy();
}

// The menu is kept as well as set on the button, because FinishCreateSelf creates the button with
// a new popup menu and then has to put this one back.
void FloatingViewContainer::SetPanelMenu(const qelui::utility::OS_MenuPtr& menu) {
    mImpl->mPanelMenu = menu;
    mImpl->mOptionsButton.SetMenu(menu, true);
}

// The button lives in the title strip, so a request to show it has no effect on a container
// without one.
void FloatingViewContainer::ShowPanelOptionsButton(bool show) {
    mImpl->mShowOptionsButton = show && mImpl->mShowTitleBar;
    mImpl->UpdateOptionsButtonVisibility();
}

const Tuvex::ThemePopupMenu& FloatingViewContainer::GetPanelOptionsButton() const { return mImpl->mOptionsButton; }

int FloatingViewContainer::GetTitleBarHeight() const {
    return mImpl->mShowTitleBar ? GetWorkspaceMetrics().panelTitleBarHeight : 0;
}

bool FloatingViewContainer::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                              Tuvex::PlatformString& menuText) {
    // Without a view the command counts as not found, and the output arguments are left untouched.
    Tuvex::ViewBase* view = mImpl->mViewWindow.Get();
    return view && view->FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

bool FloatingViewContainer::ObeyCommand(const Tuvex::Command& command) {
    Tuvex::ViewBase* view = mImpl->mViewWindow.Get();
    return view && view->ObeyCommand(command);
}

void FloatingViewContainer::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    auto& impl = *mImpl;
    // Loaded before the button's info is built, since OptionsButtonRect takes the button's size
    // from this picture.
    impl.mOptionsPicture = Tuvex::BitmapDB::Get(Tuvex::kMoreFlyoutNormalBitmap);
    const Tuvex::Rect client = ClientRect(false);
    Tuvex::ThemeButton::Info info(
        nullptr, impl.OptionsButtonRect(client), 0,
        Tuvex::ThemeButton::Bitmaps(impl.mOptionsPicture, impl.mOptionsPicture, impl.mOptionsPicture),
        Tuvex::kDefaultToolTip, u"");
    info.SetDarkenBitmapToBrightness(40);
    const Tuvex::ThemePopupMenu::PopupMenuInfo menuInfo(Tuvex::MenuUtils::CreatePopupMenu(),
                                                        Tuvex::kColor_ReversibleBlack);
    Tuvex::ThemePopupMenu::CreateThemePopupMenu(this, impl.mOptionsButton, info, menuInfo);
    impl.mOptionsButton.SetBackgroundColorID(kTitleBarColor);
    // Replaces the new, empty menu with one given before creation, if there was one.
    if (impl.mPanelMenu) impl.mOptionsButton.SetMenu(impl.mPanelMenu, true);
    impl.UpdateOptionsButtonVisibility();

    // The view fills what the strip leaves: a container of 300 by 400 with a strip of 24 gives it
    // 0, 24, 300, 376. A container shorter than the strip gives it height zero, not a negative
    // one.
    if (Tuvex::ViewBase* view = impl.mViewWindow.Get()) {
        const int t = GetTitleBarHeight();
        const Tuvex::Rect r(0, t, size.width, std::max(0, size.height - t));
        // The two kinds of view are created differently: an OSWindow takes a window name, a
        // SubView only its parent and rectangle.
        if (auto* window = dynamic_cast<Tuvex::OSWindow*>(view))
            window->Create("WSPView", this, r);
        else if (auto* sub = dynamic_cast<Tuvex::SubView*>(view))
            sub->Create(this, r);
        view->Show(true);
    }
}

// The arguments are ignored in favour of the client rectangle, the same basis the button is placed
// on at creation.
void FloatingViewContainer::SetSizeSelf(int, int) {
    const Tuvex::Rect c = ClientRect(false);
    const int t = GetTitleBarHeight();
    // Resizing can come before the view or the button is created, or after the view has gone, so
    // each is checked separately.
    if (Tuvex::ViewBase* view = mImpl->mViewWindow.Get(); view && view->IsCreated())
        view->SetBounds({c.x, c.y + t, c.width, std::max(0, c.height - t)});
    if (mImpl->mOptionsButton.IsCreated()) mImpl->mOptionsButton.SetPositionAndSize(mImpl->OptionsButtonRect(c));
}

void FloatingViewContainer::PaintSelf(Tuvex::DC& dc) {
    const int t = GetTitleBarHeight();
    // No strip means nothing to paint here; the view covers the whole client area.
    if (t <= 0) return;
    const Tuvex::Rect c = ClientRect(false);
    dc.FillRect({c.x, c.y, c.width, t}, Tuvex::ColorManager::GetColor(kTitleBarColor), 255);
    if (mImpl->mTitle.empty()) return;
    const int inset = GetWorkspaceMetrics().panelInset;
    dc.DrawString(mImpl->mTitleFont, {c.x + inset, c.y, c.width - inset, t}, mImpl->mTitle,
                  Tuvex::ColorManager::GetColor(Tuvex::kColor_Black), Tuvex::Align::kLeft,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, true,
                  Tuvex::ColorManager::GetColor(kTitleShadowColor), 1.0f, 1.0f, 90);
}

void FloatingViewContainer::OnClose() {
    // Closing the view can end up deleting this container, so a weak reference to itself is taken
    // before the request.
    Tuvex::WeakRef<FloatingViewContainer> self(this);
    // Only a view that is an OSWindow is asked to close; a SubView just goes down with the
    // container.
    if (auto* view = dynamic_cast<Tuvex::OSWindow*>(mImpl->mViewWindow.Get()); view && view->IsCreated())
        view->RequestClose();
    // Members may be touched only if the container survived the request. The order matters: after
    // a deletion, Destroy would run on freed memory.
    if (self.Get()) Destroy();
}

void FloatingViewContainer::DestroySelf() {
    if (mImpl->mOptionsButton.IsCreated()) mImpl->mOptionsButton.Destroy();
    // A view that has already gone yields null and is skipped.
    if (Tuvex::ViewBase* view = mImpl->mViewWindow.Get()) view->Destroy();
    // After the reset, command lookups and resizes find no view and do nothing with it.
    mImpl->mViewWindow.Reset();
}

}  // namespace WSP
