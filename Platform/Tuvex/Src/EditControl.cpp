/*
 * An edit field painted by hand over a hidden text node: the node holds the text, caret and
 * selection, while the control draws them and feeds it keys, characters and clicks. Creation makes
 * the node, and before that the queries answer empty and edits do nothing. Painting a single line
 * and finding the character under a click both start from LineOrigin, so a click lands where the
 * text was drawn. The node reports changes through a function that invalidates the control.
 */
#include "Tuvex/EditControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Types.h"

namespace Tuvex {

namespace {

// The Windows key codes that type a character without Control or Alt:
// space, digits, letters, the numeric pad and the punctuation keys.
bool TypesACharacter(int key) {
    return key == VK::kSpace || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
           (key >= 0x60 && key <= 0x6F) || (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF) ||
           key == 0xE2;
}

}  // namespace

namespace {
constexpr int kTextInset = 3;

Align ToAlign(int alignment) {
    switch (alignment) {
    case 1: return Align::kCenter;
    case 2: return Align::kRight;
    default: return Align::kLeft;
    }
}

// The text's lines: "\r\n", "\n" and a lone "\r" each end one.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    // The lines are views into the given text, which must outlive them.
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') continue;
        lines.push_back(text.substr(start, i - start));
        // The pair is stepped over as one break: "a\r\nb" gives "a" and "b", without an empty line
        // between them.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Only text after the last break adds a line, so "a\n" gives one line and empty text gives
    // none.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

Font FieldFont() { return Font::GetFont(GDIObjectID("fonts.app.normal")); }

double PrefixWidth(const Font& font, const std::u16string& text, std::size_t end) {
    return end == 0 ? 0.0 : font.StringWidth(PlatformString(text.substr(0, end)));
}
}  // namespace

EditControl::EditControl(ViewBase* parent) { (void)parent; }

EditControl::~EditControl() {
    // The function captures this control, while the node may live on through references handed out
    // by GetEditNode.
    if (mEdit) mEdit->SetChangedFunction(nullptr);
}

void EditControl::Create(ViewBase* parent, const Rect& bounds, int style, int, int, bool, int alignment) {
    mStyle = style;
    mAlignment = alignment;
    SubView::Create(parent, bounds);
}

void EditControl::FinishCreateSelf(const Rect&) {
    // The node is made once. Creating the control again after DestroySelf reuses it and only
    // attaches it anew.
    if (!mEdit) {
        mEdit = qelui::RefPtr<qelui::controls::UI_TextEdit>(new qelui::controls::UI_TextEdit());
        mEdit->SetChangedFunction([this] { Invalidate(); });
    }
    mEdit->SetMultiLine((mStyle & kEditStyle_MultiLine) != 0);
    mEdit->SetReadOnly((mStyle & kEditStyle_ReadOnly) != 0);
    // The node is the text's model: hidden, so that it neither draws nor
    // takes the pointer from the control.
    mEdit->UI_Hide();
    GetQELNode()->ChildPushBack(qelui::RefPtr<qelui::ui::UI_Node>(mEdit.Get()));
}

void EditControl::DestroySelf() {
    // The node is only detached; mEdit still holds it, so GetText keeps working afterwards.
    if (mEdit && mEdit->UI_GetParentContainer()) mEdit->UI_GetParentContainer()->ChildRequestRemove(mEdit.Get());
}

PlatformString EditControl::GetText() const { return mEdit ? mEdit->GetText() : PlatformString(); }

void EditControl::SetText(const PlatformString& text) {
    if (mEdit) mEdit->SetText(text);
}

void EditControl::SelectAll() {
    // PaintSelf shows a selection only in a single line, so multi-line text is left alone.
    if (mEdit && !mEdit->IsMultiLine()) mEdit->SelectAll();
}

bool EditControl::IsAllSelected() const { return mEdit && !mEdit->IsMultiLine() && mEdit->IsAllSelected(); }

std::size_t EditControl::GetSelectionStart() const { return mEdit ? mEdit->GetSelectionStart() : 0; }

std::size_t EditControl::GetSelectionEnd() const { return mEdit ? mEdit->GetSelectionEnd() : 0; }

void EditControl::AppendText(std::u16string_view text) {
    if (mEdit) mEdit->AppendText(text);
}

qelui::RefPtr<qelui::ui::UI_Node> EditControl::GetEditNode() const {
    return qelui::RefPtr<qelui::ui::UI_Node>(mEdit.Get());
}

// Answers the x at which the text's first character is drawn. Although const, it also updates
// mScroll, moving it just enough to keep the caret in view.
int EditControl::LineOrigin() const {
    const Rect inner = ClientRect().Inset(kTextInset, 2);
    if (!mEdit) return inner.x;
    const Font font = FieldFont();
    const std::u16string& text = mEdit->GetText();
    const double width = font.StringWidth(text);
    // One pixel is kept for the caret after the last character.
    const int room = std::max(0, inner.width - 1);
    if (width <= room) {
        // Text that fits drops the scroll left over from longer text.
        mScroll = 0;
        switch (ToAlign(mAlignment)) {
            case Align::kCenter: return inner.x + int((room - width) / 2);
            case Align::kRight: return inner.x + room - int(std::ceil(width));
            default: return inner.x;
        }
    }
    const int caret = int(PrefixWidth(font, text, mEdit->GetCaret()));
    // With inner.x 3, room 100, text 250 wide, the caret at 180 and no scroll yet, mScroll becomes
    // 80 and the origin -77, which puts the caret at 103, the last pixel inside.
    if (caret - mScroll > room) mScroll = caret - room;
    if (caret < mScroll) mScroll = caret;
    // After text is deleted the old scroll may be too far; the upper bound keeps the text's end at
    // the right edge instead of leaving a gap. As width exceeds room here, that bound is at least
    // 1.
    mScroll = std::clamp(mScroll, 0, int(std::ceil(width)) - room);
    return inner.x - mScroll;
}

std::size_t EditControl::PositionAt(int x) const {
    if (!mEdit) return 0;
    const Font font = FieldFont();
    const std::u16string& text = mEdit->GetText();
    const double along = x - LineOrigin();
    // The places between whole characters; the width up to each only grows.
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == 0 || i == text.size() || !(text[i] >= 0xDC00 && text[i] <= 0xDFFF)) places.push_back(i);
    // Index 0 is always a place, so hi is valid even for empty text.
    std::size_t lo = 0, hi = places.size() - 1;
    // Finds the first place whose width reaches along, or the last place if none does. With places
    // at 0, 10, 20 and 30 and along at 14 it stops at 20; the step below then picks 10, which is 4
    // away rather than 6. A tie keeps the later place.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (PrefixWidth(font, text, places[mid]) < along)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The nearer of the first place at or past x and the one before it.
    if (lo > 0 && along - PrefixWidth(font, text, places[lo - 1]) < PrefixWidth(font, text, places[lo]) - along) --lo;
    return places[lo];
}

void EditControl::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    const bool output = (mStyle & kEditStyle_ReadOnly) != 0;
    dc.FillRect(client, output ? Color(250, 250, 250) : Color(255, 255, 255));
    dc.FrameRect(client, HasFocus() ? Color(60, 120, 215) : Color(140, 140, 140));
    if (!mEdit) return;
    const Font font = FieldFont();
    const Color ink(20, 20, 20);
    const Rect inner = client.Inset(kTextInset, 2);
    // Leaving before Save keeps Save and Restore paired.
    if (inner.IsEmpty()) return;
    dc.Save();
    dc.ClipRect(inner);
    if (mEdit->IsMultiLine()) {
        const auto lines = SplitLines(mEdit->GetText());
        // At least 1, as the next line divides by it.
        const int lineHeight = std::max(1, int(font.FontHeight() + 0.5));
        const std::size_t fits = std::max(1, inner.height / lineHeight);
        std::size_t first = std::min(mEdit->GetFirstVisibleLine(), lines.size());
        // With 10 lines and room for 4, drawing starts at index 6. A line that fits only partly
        // isn't counted in fits.
        if (mEdit->IsScrolledToEnd()) first = lines.size() > fits ? lines.size() - fits : 0;
        int y = inner.y;
        for (std::size_t i = first; i < lines.size() && y < inner.Bottom(); ++i, y += lineHeight)
            dc.DrawString(font, Rect(inner.x, y, inner.width, lineHeight), PlatformString(lines[i]), ink,
                          ToAlign(mAlignment));
    } else {
        const PlatformString& text = mEdit->GetText();
        const int origin = LineOrigin();
        // The origin already includes alignment and scroll, so the text is drawn left-aligned in a
        // rectangle that may reach beyond the field; the clip trims it.
        const Rect line(origin, inner.y, int(std::ceil(font.StringWidth(text))) + 1, inner.height);
        dc.DrawString(font, line, text, ink, Align::kLeft, VerticalAlignment::kCenter);
        if (mEdit->HasSelection()) {
            // The selected characters white on blue, over the line.
            const int from = origin + int(PrefixWidth(font, text, mEdit->GetSelectionStart()));
            const int to = origin + int(std::ceil(PrefixWidth(font, text, mEdit->GetSelectionEnd()))) + 1;
            // A selection scrolled partly out of view is cut to the field's inside.
            const Rect selected = Rect(from, inner.y + 1, to - from, inner.height - 2).Intersect(inner);
            dc.FillRect(selected, Color(60, 120, 215));
            dc.Save();
            dc.ClipRect(selected);
            // The whole line is drawn again in the same rectangle under a narrower clip, so the
            // white characters fall exactly on the dark ones.
            dc.DrawString(font, line, text, Color(255, 255, 255), Align::kLeft, VerticalAlignment::kCenter);
            dc.Restore();
        } else if (HasFocus()) {
            // Clamped so that the caret isn't lost to the clip at either edge.
            const int caret = std::clamp(origin + int(PrefixWidth(font, text, mEdit->GetCaret())), inner.x,
                                         inner.Right() - 1);
            dc.DrawLine({caret, inner.y + 1}, {caret, inner.Bottom() - 1}, ink);
        }
    }
    dc.Restore();
}

// The node gets the key first. A key it declines is reported as unhandled in a read-only field or
// with Control or Alt held, so it can still serve as a shortcut.
bool EditControl::KeyDownSelf(int virtualKey, KeyModifiers mods, bool repeat) {
    if (!mEdit) return false;
    if (mEdit->UI_HandleKeyDown(qelui::ui::KeyboardEvent(qelui::ui::KeyboardEvent::kAction_KeyDown,
                                                         std::int16_t(virtualKey), qelui::ui::ModKeys(mods & 0xFF),
                                                         repeat)))
        return true;
    // A writable field keeps the presses of the keys that type: passed on, a
    // "-" typed into a name would also zoom the timeline out, as the plain
    // key's shortcut does. (A printable key's press comes before its
    // character, which CharSelf types.)
    return !mEdit->IsReadOnly() && (mods & (kKeyModControl | kKeyModAlt)) == 0 && TypesACharacter(virtualKey);
}

bool EditControl::CharSelf(char16_t character) {
    if (!mEdit || mEdit->IsReadOnly()) return false;
    mEdit->UI_TypeText(std::u16string_view(&character, 1));
    return true;
}

bool EditControl::LeftButtonDownSelf(const Point& point, KeyModifiers mods) {
    SetFocus();
    if (mEdit && !mEdit->IsMultiLine()) mEdit->SetCaret(PositionAt(point.x), (mods & kKeyModShift) != 0);
    // Asked for even if the caret stays put, since the frame's colour and the caret depend on the
    // focus. In multi-line text a click does no more than take the focus.
    Invalidate();
    return true;
}

}  // namespace Tuvex
