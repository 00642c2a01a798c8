#pragma once
// A capsule button that opens a menu: a click opens the attached menu under
// the button and the picked item's command goes up the command chain; with
// no menu attached a click opens nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "Tuvex/Menu.h"
#include "Tuvex/SelectionChangedMessage.h"
#include "Tuvex/ThemeCapsuleButton.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class ThemeCapsulePopupMenu : public ThemeCapsuleButton {
public:
    // The creation record of a menu button: a button record.
    using PopupMenuInfo = ThemeButton::Info;

    explicit ThemeCapsulePopupMenu(ViewBase* parent = nullptr, int commandID = 0);

    static bool CreateThemeCapsulePopupMenu(ViewBase* parent, ThemeCapsulePopupMenu& button, const PopupMenuInfo& info);

    // The pieces of the three states (normal, rollover, selected) and the two
    // end widths.
    void SetImageLists(const ImageList& left, const ImageList& centre, const ImageList& right, int leftWidth,
                       int rightWidth);
    void SetMenu(std::shared_ptr<Menu> menu) { mMenu = std::move(menu); }
    const std::shared_ptr<Menu>& GetMenu() const { return mMenu; }

    bool ObeyCommand(const Command& command) override;

    // Entries mode: the pop-up lists entries of its own, shows the current
    // one (or the caption while none is current) and reports a user's pick
    // with SelectionChangedMessage on its station; the calls below are silent.
    ThemeCapsulePopupMenu(ViewBase* parent, int commandID, bool flag, const qelcore::utility::ImmutableString& station);
    void RemoveAllEntries();
    void AppendEntry(std::int32_t entryID, const PlatformString& text);
    std::size_t GetEntryCount() const { return mEntries.size(); }
    PlatformString GetEntryText(std::size_t position) const;
    // Out-of-range positions select nothing. A non-empty text replaces the
    // shown text.
    void SelectEntryAtPosition(int position, bool redraw, const PlatformString& text);
    // The current entry's position, -1 while none.
    int GetCurrentPosition() const { return mCurrent; }
    // The check mark of a menu position (an entry's position + 2).
    void SetMenuItemCheck(int menuPosition, bool checked);
    bool IsMenuItemChecked(int menuPosition) const;
    void SetCaption(const PlatformString& caption);
    const PlatformString& GetCaption() const { return mCaption; }
    // The drop-down arrow's pictures (normal, disabled, rollover, selected),
    // at right offset from the right edge.
    void SetDropDownArrowImages(const ImageList& arrows) { mArrows = arrows; }
    void SetDropDownRightOffset(int offset) { mArrowOffset = offset; }
    void AlwaysShowBackgroundImage(bool always) { mAlwaysBackground = always; }
    void SetPopupStation(const qelcore::utility::ImmutableString& station) { mStation = station; }
    // Entries mode only: what a user's pick of the entry at position does.
    void PickEntry(int position);

protected:
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    void PaintSelf(DC& dc) override;

private:
    void ShowCurrent();

    std::shared_ptr<Menu> mMenu;
    bool mInClick = false;

    struct Entry {
        std::int32_t id;
        PlatformString text;
    };
    bool mEntriesMode = false;
    qelcore::utility::ImmutableString mStation;
    std::vector<Entry> mEntries;
    std::vector<int> mChecked;  // menu positions
    int mCurrent = -1;
    PlatformString mCaption;
    PlatformString mShownOverride;
    ImageList mArrows;
    int mArrowOffset = 0;
    bool mAlwaysBackground = false;
};

}  // namespace Tuvex
