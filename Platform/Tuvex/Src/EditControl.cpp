#include "Tuvex/EditControl.h"

#include <algorithm>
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
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}
}  // namespace

EditControl::EditControl(ViewBase* parent) { (void)parent; }

EditControl::~EditControl() {
    if (mEdit) mEdit->SetChangedFunction(nullptr);
}

void EditControl::Create(ViewBase* parent, const Rect& bounds, int style, int, int, bool, int alignment) {
    mStyle = style;
    mAlignment = alignment;
    SubView::Create(parent, bounds);
}

void EditControl::FinishCreateSelf(const Rect&) {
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
    if (mEdit && mEdit->UI_GetParentContainer()) mEdit->UI_GetParentContainer()->ChildRequestRemove(mEdit.Get());
}

PlatformString EditControl::GetText() const { return mEdit ? mEdit->GetText() : PlatformString(); }

void EditControl::SetText(const PlatformString& text) {
    mAllSelected = false;
    if (mEdit) mEdit->SetText(text);
}

void EditControl::SelectAll() {
    mAllSelected = mEdit && !mEdit->IsMultiLine() && !mEdit->GetText().empty();
    Invalidate();
}

void EditControl::AppendText(std::u16string_view text) {
    if (mEdit) mEdit->AppendText(text);
}

qelui::RefPtr<qelui::ui::UI_Node> EditControl::GetEditNode() const {
    return qelui::RefPtr<qelui::ui::UI_Node>(mEdit.Get());
}

void EditControl::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    const bool output = (mStyle & kEditStyle_ReadOnly) != 0;
    dc.FillRect(client, output ? Color(250, 250, 250) : Color(255, 255, 255));
    dc.FrameRect(client, HasFocus() ? Color(60, 120, 215) : Color(140, 140, 140));
    if (!mEdit) return;
    const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));
    const Color ink(20, 20, 20);
    const Rect inner = client.Inset(kTextInset, 2);
    if (inner.IsEmpty()) return;
    dc.Save();
    dc.ClipRect(inner);
    if (mEdit->IsMultiLine()) {
        const auto lines = SplitLines(mEdit->GetText());
        const int lineHeight = std::max(1, int(font.FontHeight() + 0.5));
        const std::size_t fits = std::max(1, inner.height / lineHeight);
        std::size_t first = std::min(mEdit->GetFirstVisibleLine(), lines.size());
        if (mEdit->IsScrolledToEnd()) first = lines.size() > fits ? lines.size() - fits : 0;
        int y = inner.y;
        for (std::size_t i = first; i < lines.size() && y < inner.Bottom(); ++i, y += lineHeight)
            dc.DrawString(font, Rect(inner.x, y, inner.width, lineHeight), PlatformString(lines[i]), ink,
                          ToAlign(mAlignment));
    } else {
        // The end of a long line stays in view, where the user types.
        const PlatformString& text = mEdit->GetText();
        const double width = font.StringWidth(text);
        Rect line = inner;
        if (width > inner.width) line = Rect(inner.Right() - int(width) - 1, inner.y, int(width) + 1, inner.height);
        const Align align = width > inner.width ? Align::kLeft : ToAlign(mAlignment);
        if (mAllSelected) {
            const int w = int(width) + 1;
            const int x = align == Align::kLeft     ? line.x
                          : align == Align::kRight  ? line.Right() - w
                                                    : line.x + (line.width - w) / 2;
            dc.FillRect(Rect(x, inner.y + 1, w, inner.height - 2), Color(60, 120, 215));
        }
        dc.DrawString(font, line, text, mAllSelected ? Color(255, 255, 255) : ink, align, VerticalAlignment::kCenter);
        if (HasFocus() && !mAllSelected) {
            const int caret = std::min(inner.Right() - 1, inner.x + int(std::min<double>(width, inner.width)) + 1);
            dc.DrawLine({caret, inner.y + 1}, {caret, inner.Bottom() - 1}, ink);
        }
    }
    dc.Restore();
}

bool EditControl::KeyDownSelf(int virtualKey, KeyModifiers mods, bool repeat) {
    if (!mEdit) return false;
    if (mAllSelected && !mEdit->IsReadOnly() && (virtualKey == VK::kBack || virtualKey == VK::kDelete)) {
        SetText({});
        Invalidate();
        return true;
    }
    // Only a caret key keeps the text: a printable key's press comes before
    // its character, which replaces the text (CharSelf).
    const bool caretKey = virtualKey == VK::kLeft || virtualKey == VK::kRight || virtualKey == VK::kUp ||
                          virtualKey == VK::kDown || virtualKey == VK::kHome || virtualKey == VK::kEnd ||
                          virtualKey == VK::kPrior || virtualKey == VK::kNext;
    if (caretKey && mAllSelected) {
        mAllSelected = false;
        Invalidate();
    }
    if (mEdit->UI_HandleKeyDown(qelui::ui::KeyboardEvent(qelui::ui::KeyboardEvent::kAction_KeyDown,
                                                         std::int16_t(virtualKey), qelui::ui::ModKeys(mods & 0xFF),
                                                         repeat)))
        return true;
    // A writable field keeps the presses of the keys that type (and Delete):
    // passed on, a "-" typed into a name would also zoom the timeline out,
    // as the plain key's shortcut does.
    return !mEdit->IsReadOnly() && (mods & (kKeyModControl | kKeyModAlt)) == 0 &&
           (TypesACharacter(virtualKey) || virtualKey == VK::kDelete);
}

bool EditControl::CharSelf(char16_t character) {
    if (!mEdit || mEdit->IsReadOnly()) return false;
    if (mAllSelected && character >= u' ') SetText({});
    mAllSelected = false;
    mEdit->UI_TypeText(std::u16string_view(&character, 1));
    return true;
}

bool EditControl::LeftButtonDownSelf(const Point&, KeyModifiers) {
    if (mAllSelected) Invalidate();
    mAllSelected = false;
    SetFocus();
    return true;
}

}  // namespace Tuvex
