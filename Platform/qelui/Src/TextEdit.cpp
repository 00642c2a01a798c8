#include "qelui/controls/TextEdit.h"

namespace qelui::controls {

void UI_TextEdit::SetText(std::u16string text) {
    mText = std::move(text);
    mAtEnd = false;
    mFirstVisibleLine = 0;
    Changed();
}

void UI_TextEdit::AppendText(std::u16string_view text) {
    if (text.empty()) return;
    mText.append(text);
    Changed();
}

void UI_TextEdit::UI_TypeText(std::u16string_view text) {
    if (mReadOnly) return;
    std::u16string taken;
    taken.reserve(text.size());
    for (char16_t c : text) {
        if ((c == u'\r' || c == u'\n') && !mMultiLine) continue;
        taken.push_back(c);
    }
    AppendText(taken);
}

bool UI_TextEdit::UI_HandleKeyDown(const ui::KeyboardEvent& event) {
    if (event.GetAction() != ui::KeyboardEvent::kAction_KeyDown || mReadOnly) return false;
    if (event.GetOSCode() != 0x08) return false;
    if (!mText.empty()) {
        // A surrogate pair goes as one character.
        std::size_t cut = mText.size() - 1;
        if (cut > 0 && mText[cut] >= 0xDC00 && mText[cut] <= 0xDFFF && mText[cut - 1] >= 0xD800 && mText[cut - 1] <= 0xDBFF)
            --cut;
        mText.erase(cut);
        Changed();
    }
    return true;
}

void UI_TextEdit::ScrollToEnd() {
    ++mScrollToEndCount;
    mAtEnd = true;
    Changed();
}

void UI_TextEdit::Changed() {
    if (mChanged) mChanged();
}

}  // namespace qelui::controls
