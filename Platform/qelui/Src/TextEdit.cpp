/*
 * Holds the editing logic of a text field: the text, a caret and an anchor, with the selection
 * being whatever lies between the two. Typed text and editing keys turn into changes of these
 * three, and each public editing call reports through Changed once its state is complete. The
 * character steps know surrogate pairs and "\r\n", and the word steps are built on them, so
 * keyboard movement does not split either.
 */
#include "qelui/controls/TextEdit.h"

#include <algorithm>

#include "qelui/ui/Events.h"

namespace qelui::controls {

namespace {

// Windows virtual keys of the editing keys.
constexpr std::int16_t kKeyBack = 0x08, kKeyEnd = 0x23, kKeyHome = 0x24, kKeyLeft = 0x25, kKeyRight = 0x27,
                       kKeyDelete = 0x2E, kKeyA = 'A';

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }
// Letters and digits (and every character beyond ASCII) make words; blanks
// and punctuation, a path's slashes and dots among them, part them.
bool IsWordCharacter(char16_t c) {
    return c >= 0x80 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

void UI_TextEdit::SetText(std::u16string text) {
    mText = std::move(text);
    mCaret = mAnchor = mText.size();
    mAtEnd = false;
    // The old line number belonged to the replaced text.
    mFirstVisibleLine = 0;
    Changed();
}

void UI_TextEdit::AppendText(std::u16string_view text) {
    if (text.empty()) return;
    // Must be read before appending, since the size changes. A caret elsewhere or a selection
    // keeps its offsets, which stay valid because text is only added behind them.
    const bool caretAtEnd = mCaret == mText.size() && mAnchor == mCaret;
    mText.append(text);
    if (caretAtEnd) mCaret = mAnchor = mText.size();
    Changed();
}

void UI_TextEdit::SelectAll() {
    mAnchor = 0;
    mCaret = mText.size();
    Changed();
}

void UI_TextEdit::SetCaret(std::size_t position, bool extend) {
    position = std::min(position, mText.size());
    // A position between the halves of a pair moves in front of it: with a pair at offsets 4 and
    // 5, position 5 becomes 4.
    if (position > 0 && position < mText.size() && IsLowSurrogate(mText[position]) &&
        IsHighSurrogate(mText[position - 1]))
        --position;
    mCaret = position;
    if (!extend) mAnchor = position;
    Changed();
}

bool UI_TextEdit::EraseSelection() {
    if (!HasSelection()) return false;
    // Taken first, because both ends are computed from the caret and the anchor, which are reset
    // below. Changed is not called here; callers do that after their own edits.
    const std::size_t start = GetSelectionStart();
    mText.erase(start, GetSelectionEnd() - start);
    mCaret = mAnchor = start;
    return true;
}

void UI_TextEdit::UI_TypeText(std::u16string_view text) {
    if (mReadOnly) return;
    std::u16string taken;
    taken.reserve(text.size());
    for (char16_t c : text) {
        const bool control = c < u' ' || c == 0x7F;
        if (!control || (mMultiLine && (IsLineBreak(c) || c == u'\t'))) taken.push_back(c);
    }
    // Checked before the selection is erased, so input made only of dropped control characters
    // does not delete the selected text.
    if (taken.empty()) return;
    EraseSelection();
    mText.insert(mCaret, taken);
    mCaret += taken.size();
    mAnchor = mCaret;
    Changed();
}

bool UI_TextEdit::UI_HandleKeyDown(const ui::KeyboardEvent& event) {
    if (event.GetAction() != ui::KeyboardEvent::kAction_KeyDown || mReadOnly) return false;
    const ui::ModKeys mods = event.GetModKey();
    const bool shift = (mods & ui::kModKey_Shift) != 0;
    const bool control = (mods & ui::kModKey_Control) != 0;
    const bool alt = (mods & ui::kModKey_Alt) != 0;
    switch (event.GetOSCode()) {
        case kKeyBack:
        case kKeyDelete:
            if (!EraseSelection()) {
                const bool back = event.GetOSCode() == kKeyBack;
                // With Control (not AltGr) a whole word goes, as the caret
                // moves by words with Control and the arrows.
                const bool word = control && !alt;
                // One end of the erased range is the caret and the other is one step away. In "foo
                // bar" with the caret at 4, Control+Backspace erases 0 to 4 and leaves "bar".
                const std::size_t from = !back ? mCaret : word ? PreviousWord(mCaret) : PreviousCharacter(mCaret);
                const std::size_t to = back ? mCaret : word ? NextWord(mCaret) : NextCharacter(mCaret);
                // At the start or end of the text there is nothing to erase: the key counts as
                // taken, but no change is reported.
                if (from == to) return true;
                mText.erase(from, to - from);
                mCaret = mAnchor = from;
            }
            Changed();
            return true;
        case kKeyLeft:
        case kKeyRight: {
            const bool left = event.GetOSCode() == kKeyLeft;
            if (HasSelection() && !shift) {
                // The selection collapses to the side the key points to.
                SetCaret(left ? GetSelectionStart() : GetSelectionEnd());
                return true;
            }
            const std::size_t to = control ? (left ? PreviousWord(mCaret) : NextWord(mCaret))
                                           : (left ? PreviousCharacter(mCaret) : NextCharacter(mCaret));
            // Without Shift the anchor follows the caret, so no selection remains; with Shift it
            // stays put and the selection stretches to the new caret.
            SetCaret(to, shift);
            return true;
        }
        case kKeyHome: SetCaret(control ? 0 : LineStart(mCaret), shift); return true;
        case kKeyEnd: SetCaret(control ? mText.size() : LineEnd(mCaret), shift); return true;
        case kKeyA:
            // Control alone: AltGr (Control with Alt) types characters.
            if (!control || alt || shift) return false;
            SelectAll();
            return true;
        default: return false;
    }
}

std::size_t UI_TextEdit::PreviousCharacter(std::size_t position) const {
    if (position == 0) return 0;
    --position;
    // Testing position > 0 again after the step back guards the look at the character before it.
    if (position > 0 && IsLowSurrogate(mText[position]) && IsHighSurrogate(mText[position - 1])) --position;
    // A "\r\n" line break goes as one.
    if (position > 0 && mText[position] == u'\n' && mText[position - 1] == u'\r') --position;
    return position;
}

// Moves at least one unit unless already at the end, even over a lone surrogate or a lone '\r', so
// the loops in NextWord come to an end.
std::size_t UI_TextEdit::NextCharacter(std::size_t position) const {
    if (position >= mText.size()) return mText.size();
    if (IsHighSurrogate(mText[position]) && position + 1 < mText.size() && IsLowSurrogate(mText[position + 1]))
        return position + 2;
    if (mText[position] == u'\r' && position + 1 < mText.size() && mText[position + 1] == u'\n') return position + 2;
    return position + 1;
}

// To the start of the word before the caret (or the one it is in).
std::size_t UI_TextEdit::PreviousWord(std::size_t position) const {
    while (position > 0 && !IsWordCharacter(mText[position - 1])) position = PreviousCharacter(position);
    while (position > 0 && IsWordCharacter(mText[position - 1])) position = PreviousCharacter(position);
    // In "usr/lib" this goes from 7 to 4, and from 4 over the slash to 0.
    return position;
}

// To the start of the next word.
std::size_t UI_TextEdit::NextWord(std::size_t position) const {
    while (position < mText.size() && IsWordCharacter(mText[position])) position = NextCharacter(position);
    while (position < mText.size() && !IsWordCharacter(mText[position])) position = NextCharacter(position);
    // In "usr/lib" this goes from 0 to 4: over the word first, then over the slash. With no
    // further word it ends at the size of the text.
    return position;
}

// Either break character ends the walk, so in "ab\r\ncd" offset 6 leads to 4, just behind the
// whole break.
std::size_t UI_TextEdit::LineStart(std::size_t position) const {
    while (position > 0 && !IsLineBreak(mText[position - 1])) --position;
    return position;
}

// Stops before the break: in "ab\r\ncd" offset 0 leads to 2, so End does not move to the next
// line.
std::size_t UI_TextEdit::LineEnd(std::size_t position) const {
    while (position < mText.size() && !IsLineBreak(mText[position])) ++position;
    return position;
}

void UI_TextEdit::ScrollToEnd() {
    // Counting makes a repeated request visible even though mAtEnd is already true; that flag is
    // cleared only by SetText.
    ++mScrollToEndCount;
    mAtEnd = true;
    Changed();
}

void UI_TextEdit::Changed() {
    // Runs synchronously, and the function may be unset.
    if (mChanged) mChanged();
}

}  // namespace qelui::controls
