#include "DesktopMenu.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ModalLoop.h"
#include "Tuvex/Color.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex::internal {

namespace {

constexpr int kRowHeight = 24;
constexpr int kSeparatorHeight = 8;
constexpr int kBorder = 4;
constexpr int kMinWidth = 140;
// A sub-menu row's command: this plus the row's index.
constexpr CommandID kSubmenuCommand = 0x4D530000;  // 'MS'

// The rows of one menu; a row clicked picks its command or opens its
// sub-menu (Tuvex's command chain brings the click here).
class MenuWindow : public WindowImpl {
public:
    explicit MenuWindow(const qelui::utility::OS_Menu& menu) : mMenu(menu) {}

    static Extent MeasureSize(const qelui::utility::OS_Menu& menu) {
        const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));
        int width = kMinWidth, height = 2 * kBorder;
        for (std::size_t i = 0; i < menu.GetItemCount(); ++i) {
            const auto& item = menu.GetItem(i);
            const bool separator = item.commandID == 0 && !item.subMenu;
            height += separator ? kSeparatorHeight : kRowHeight;
            width = std::max(width, int(font.StringWidth(item.text)) + 48);
        }
        return {width, height};
    }

    std::optional<int> GetPicked() const { return mPicked; }
    bool HasOpenedSubmenu() const { return mOpened.has_value(); }
    std::optional<std::size_t> TakeOpenedSubmenu() { return std::exchange(mOpened, std::nullopt); }
    Rect RowOnScreen(std::size_t index) const {
        Rect r = mRows.at(index) ? mRows[index]->GetBounds() : Rect();
        ClientToScreen(r);
        return r;
    }
    // The sub-menu row under a screen point, if any.
    std::optional<std::size_t> SubmenuRowAt(const Point& screen) const {
        if (!IsCreated() || Desktop::Get().FindWindowAt(screen) != this) return std::nullopt;
        for (std::size_t i = 0; i < mRows.size(); ++i)
            if (mRows[i] && mMenu.GetItem(i).subMenu && RowOnScreen(i).Contains(screen)) return i;
        return std::nullopt;
    }

    bool ObeyCommand(const Command& command) override {
        const CommandID id = command.GetID();
        if (id >= kSubmenuCommand && static_cast<std::size_t>(id - kSubmenuCommand) < mMenu.GetItemCount()) {
            mOpened = static_cast<std::size_t>(id - kSubmenuCommand);
            return true;
        }
        mPicked = id;
        return true;
    }

protected:
    void FinishCreateSelf(const Point& position, const Extent& size) override {
        WindowImpl::FinishCreateSelf(position, size);
        int y = kBorder;
        for (std::size_t i = 0; i < mMenu.GetItemCount(); ++i) {
            const auto& item = mMenu.GetItem(i);
            if (item.commandID == 0 && !item.subMenu) {
                mRows.push_back(nullptr);
                y += kSeparatorHeight;
                continue;
            }
            auto row = std::make_unique<TextButton>();
            const CommandID command = item.subMenu ? kSubmenuCommand + static_cast<CommandID>(i) : item.commandID;
            const PlatformString label = item.subMenu ? item.text + u"  \u25B8" : item.text;
            row->Create(this, Rect(kBorder, y, size.width - 2 * kBorder, kRowHeight), label, command);
            row->SetName(qelcore::utility::UTF16to8(item.text));
            row->Enable(item.subMenu ? true : item.enabled);
            row->Show();
            mRows.push_back(std::move(row));
            y += kRowHeight;
        }
    }
    void DestroySelf() override {
        for (auto& row : mRows)
            if (row && row->IsCreated()) row->Destroy();
        WindowImpl::DestroySelf();
    }
    void PaintSelf(DC& dc) override {
        const Rect client = ClientRect();
        dc.FillRect(client, ColorManager::GetColor(kColor_WindowBackground));
        dc.FrameRect(client, Color(20, 20, 20));
    }

private:
    const qelui::utility::OS_Menu& mMenu;
    std::vector<std::unique_ptr<TextButton>> mRows;  // null for separators
    std::optional<int> mPicked;
    std::optional<std::size_t> mOpened;
};

class MenuInput : public ModalInput {
public:
    void PressOutside(const Point& screen) override { outside = screen; }
    void PointerAt(const Point& screen) override { pointer = screen; }
    bool Key(int virtualKey) override {
        if (virtualKey != VK::kEscape) return false;
        escaped = true;
        return true;
    }
    std::optional<Point> outside;
    // Where the pointer went since the menu (or its last sub-menu) opened.
    std::optional<Point> pointer;
    bool escaped = false;
};

// The menu a sub-menu opened from, and its row there.
struct OpenedFrom {
    const MenuWindow* menu = nullptr;
    Rect row;
};

// Where a menu of that size opens: at the point, or for a sub-menu beside
// its row (to the row's left where the screen has no room on its right);
// wholly on the screen either way.
Rect MenuPlace(const Extent& size, const Point& screen, const std::optional<Rect>& row) {
    const Desktop& desktop = Desktop::Get();
    Point at = screen;
    if (row && row->Right() + size.width > desktop.GetScreenSize().width && row->x - size.width >= 0)
        at.x = row->x - size.width;
    return desktop.KeepOnScreen(Rect(at, size));
}

// A press outside the menu ends it and is handed to the menu it opened from
// (whose own row it may be); Escape closes only this menu. A sub-menu also
// ends when the pointer comes back onto another row of the menu it opened
// from: left then says where, for that menu to look at.
int Run(const qelui::utility::OS_Menu& menu, const Point& screen, OSWindow* owner, std::optional<Point>& outside,
        const std::optional<OpenedFrom>& from = std::nullopt, std::optional<Point>* left = nullptr) {
    MenuWindow window(menu);
    window.CreateTopLevel("PopupMenu",
                          MenuPlace(MenuWindow::MeasureSize(menu), screen,
                                    from ? std::optional<Rect>(from->row) : std::nullopt),
                          owner, WindowKind::kPopup);
    window.Show();
    MenuInput input;
    // The pointer back on the menu this one opened from, off this one's row.
    const auto pointerLeft = [&] {
        return from && input.pointer && Desktop::Get().FindWindowAt(*input.pointer) == from->menu &&
               !from->row.Contains(*input.pointer);
    };
    int picked = 0;
    for (;;) {
        RunModal(window, input, [&] {
            return window.GetPicked() || window.HasOpenedSubmenu() || input.outside || input.escaped ||
                   !window.IsCreated() || (input.pointer && window.SubmenuRowAt(*input.pointer)) || pointerLeft();
        });
        auto opened = window.TakeOpenedSubmenu();
        if (!opened && input.pointer && !window.GetPicked() && !input.outside && !input.escaped)
            opened = window.SubmenuRowAt(*input.pointer);
        if (opened) {
            // The sub-menu, beside its row; the main loop's own state stays.
            input = MenuInput{};
            const Rect row = window.RowOnScreen(*opened);
            std::optional<Point> subOutside, subLeft;
            const int sub = Run(*menu.GetItem(*opened).subMenu, {row.x + row.width, row.y}, owner, subOutside,
                                OpenedFrom{&window, row}, &subLeft);
            if (sub != 0) {
                picked = sub;
                break;
            }
            if (subOutside && Desktop::Get().FindWindowAt(*subOutside) != &window) {
                outside = subOutside;
                break;
            }
            // Back on another of this menu's rows: it may be a sub-menu's.
            input.pointer = subLeft;
            continue;
        }
        if (pointerLeft() && left) *left = input.pointer;
        if (window.GetPicked()) picked = *window.GetPicked();
        if (input.outside) outside = input.outside;
        break;
    }
    if (window.IsCreated()) window.Destroy();
    return picked;
}

}  // namespace

qelui::utility::OS_MenuPtr ToOSMenu(const Menu& menu, Commander* origin) {
    auto os = qelui::utility::OS_Menu::Create();
    for (const MenuItem& item : menu.Items()) {
        const PlatformString text = qelcore::config::Localizer::Get()->Localize(item.textKey.c_str());
        switch (item.kind) {
            case MenuItem::Kind::kCommand: {
                bool enabled = true, checked = false;
                MenuMark mark{};
                PlatformString menuText;
                if (origin && origin->GetCommandStatus(item.commandID, enabled, checked, mark, menuText) && !enabled)
                    os->AppendItem(item.commandID, text, false);
                else
                    os->AppendItem(item.commandID, text);
                break;
            }
            case MenuItem::Kind::kSeparator: os->AppendSeparator(); break;
            case MenuItem::Kind::kSubmenu:
                if (item.submenu) os->AppendSubMenu(text, ToOSMenu(*item.submenu, origin));
                break;
        }
    }
    return os;
}

int RunDesktopMenu(const qelui::utility::OS_Menu& menu, const Point& screen, OSWindow* owner) {
    std::optional<Point> outside;
    return Run(menu, screen, owner, outside);
}

}  // namespace Tuvex::internal
