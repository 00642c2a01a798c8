/*
 * A capsule button that opens a menu below itself when clicked. It works in one of two modes: with
 * a prepared mMenu, the picked ID is posted as a command; with its own entries, the pick becomes
 * the current entry, changes the title and is broadcast to mStation. In both, a click runs from
 * LeftButtonUpSelf through the posted command back to ObeyCommand, with mInClick marking that the
 * command came from this click.
 */
#include "Tuvex/ThemeCapsulePopupMenu.h"

#include <algorithm>

#include "DesktopMenu.h"
#include "Tuvex/DC.h"
#include "Tuvex/PopupMenu.h"
#include "qelcore/messaging/Messaging.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {

ThemeCapsulePopupMenu::ThemeCapsulePopupMenu(ViewBase* parent, int commandID) : ThemeCapsuleButton(parent, commandID) {}

bool ThemeCapsulePopupMenu::CreateThemeCapsulePopupMenu(ViewBase* parent, ThemeCapsulePopupMenu& button,
                                                        const PopupMenuInfo& info) {
    // The record's ID replaces the command the button was made with; Apply by itself would fill it
    // in only when it was 0.
    button.SetCommandID(info.GetID());
    return CreateThemeButton(parent, button, info);
}

void ThemeCapsulePopupMenu::SetImageLists(const ImageList& left, const ImageList& centre, const ImageList& right, int,
                                          int) {
    // The base method takes the middle list last, so centre and right change places here.
    ThemeCapsuleButton::SetImageLists(left, right, centre, Bitmap(), 0, 0, false);
}

bool ThemeCapsulePopupMenu::LeftButtonUpSelf(const Point& point, KeyModifiers mods) {
    // The click comes back to ObeyCommand below, which opens the menu.
    mInClick = true;
    const bool handled = ThemeCapsuleButton::LeftButtonUpSelf(point, mods);
    // The mark lasts only for the call above, so the same command arriving at another time goes to
    // the base class and opens no menu.
    mInClick = false;
    return handled;
}

bool ThemeCapsulePopupMenu::ObeyCommand(const Command& command) {
    if (!mInClick || static_cast<int>(command.GetID()) != GetCommandID()) return ThemeCapsuleButton::ObeyCommand(command);
    // Cleared before the menu opens, so a picked item with the button's own command ID is passed
    // on instead of opening the menu again.
    mInClick = false;
    if (mEntriesMode) {
        // With no entries, or when disabled, the command counts as handled and no menu appears.
        if (mEntries.empty() || !IsEffectivelyEnabled()) return true;
        auto os = qelui::utility::OS_Menu::Create();
        // Entry ids may repeat; the menu carries positions + 1.
        for (std::size_t i = 0; i < mEntries.size(); ++i)
            os->AppendItem(int(i) + 1, (IsMenuItemChecked(int(i) + 2) ? u"\u2713 " : u"   ") + mEntries[i].text);
        Point under(0, Size().height);
        ClientToScreen(under);
        // The button may be destroyed while the menu is open, so the weak reference is checked
        // before a member is used again.
        WeakRef<ThemeCapsulePopupMenu> alive(this);
        const int picked = TrackPopupMenu(os, under, GetTopLevelWindow());
        // Zero means nothing was picked; the items carry position + 1, so a result of 3 picks the
        // entry at position 2.
        if (picked > 0 && alive.Get()) PickEntry(picked - 1);
        return true;
    }
    if (!mMenu) return true;
    Point below(0, Size().height);
    ClientToScreen(below);
    WeakRef<ThemeCapsulePopupMenu> self(this);
    const int picked = TrackPopupMenu(internal::ToOSMenu(*mMenu), below, GetTopLevelWindow());
    if (picked != 0 && self.Get()) PostCommand(Command(picked));
    return true;
}

ThemeCapsulePopupMenu::ThemeCapsulePopupMenu(ViewBase* parent, int commandID, bool flag,
                                             const qelcore::utility::ImmutableString& station)
    : ThemeCapsuleButton(parent, commandID, flag), mEntriesMode(true), mStation(station) {}

void ThemeCapsulePopupMenu::RemoveAllEntries() {
    mEntriesMode = true;
    mEntries.clear();
    mChecked.clear();
    // The current entry and the override are cleared before ShowCurrent, which then falls back to
    // the caption.
    mCurrent = -1;
    mShownOverride.clear();
    ShowCurrent();
}

void ThemeCapsulePopupMenu::AppendEntry(std::int32_t entryID, const PlatformString& text) {
    // Adding an entry also switches the button to its own entries. The title stays as it is until
    // something is selected.
    mEntriesMode = true;
    mEntries.push_back({entryID, text});
}

PlatformString ThemeCapsulePopupMenu::GetEntryText(std::size_t position) const {
    return position < mEntries.size() ? mEntries[position].text : PlatformString();
}

// A position outside the entries changes nothing. A non-empty text is shown in place of the
// entry's own until the next selection or RemoveAllEntries.
void ThemeCapsulePopupMenu::SelectEntryAtPosition(int position, bool redraw, const PlatformString& text) {
    if (position < 0 || std::size_t(position) >= mEntries.size()) return;
    mCurrent = position;
    mShownOverride = text;
    ShowCurrent();
    if (redraw && IsCreated()) Invalidate();
}

// Positions here are not entry indexes: the menu asks about entry i as i + 2, so the first entry
// is position 2 and the third is 4. Each position is stored at most once, which lets one erase
// remove the check.
void ThemeCapsulePopupMenu::SetMenuItemCheck(int menuPosition, bool checked) {
    const auto it = std::find(mChecked.begin(), mChecked.end(), menuPosition);
    if (checked && it == mChecked.end()) mChecked.push_back(menuPosition);
    if (!checked && it != mChecked.end()) mChecked.erase(it);
}

bool ThemeCapsulePopupMenu::IsMenuItemChecked(int menuPosition) const {
    return std::find(mChecked.begin(), mChecked.end(), menuPosition) != mChecked.end();
}

void ThemeCapsulePopupMenu::SetCaption(const PlatformString& caption) {
    mCaption = caption;
    ShowCurrent();
}

// The override comes first, then the current entry's text, then the caption. With a prepared menu
// the title is left alone.
void ThemeCapsulePopupMenu::ShowCurrent() {
    if (!mEntriesMode) return;
    if (!mShownOverride.empty()) SetTitle(mShownOverride);
    else if (mCurrent >= 0 && std::size_t(mCurrent) < mEntries.size()) SetTitle(mEntries[std::size_t(mCurrent)].text);
    else SetTitle(mCaption);
}

void ThemeCapsulePopupMenu::PickEntry(int position) {
    if (!mEntriesMode || position < 0 || std::size_t(position) >= mEntries.size()) return;
    // The selection is made before the message goes out, so a receiver that asks the button finds
    // the new entry. Picking the current entry again broadcasts as well.
    SelectEntryAtPosition(position, true, {});
    const std::int32_t value = mEntries[std::size_t(position)].id;
    // Without a station name, or when no such station exists, the selection changes but no message
    // is sent.
    if (!mStation.empty() && qelcore::messaging::StationExists(mStation))
        qelcore::messaging::BroadcastMessage(mStation, SelectionChangedMessage(GetCommandID(), value));
}

void ThemeCapsulePopupMenu::PaintSelf(DC& dc) {
    ThemeCapsuleButton::PaintSelf(dc);
    if (!mEntriesMode || mArrows.Count() == 0) return;
    // The arrows are normal, disabled, rollover, selected (pressed); a list
    // without the picture of a state shows its normal one.
    const std::size_t wanted = !IsEffectivelyEnabled() ? 1 : IsPressed() ? 3 : IsHovered() ? 2 : 0;
    // Slot 0 is used when the list is too short or the wanted picture is invalid.
    const std::size_t state = wanted < mArrows.Count() && mArrows.Get(wanted).IsValid() ? wanted : 0;
    const Extent arrow = mArrows.Get(state).GetSize();
    const Rect client = ClientRect();
    // The offset is the space between arrow and right edge: with a width of 120, an offset of 8
    // and an arrow 10 wide, the arrow starts at 102.
    mArrows.Draw(dc, state, client.x + client.width - mArrowOffset - arrow.width,
                 client.y + (client.height - arrow.height) / 2);
}

}  // namespace Tuvex
