#pragma once
// The text model of an edit field: its text, the caret and the selection
// (from an anchor to the caret), the editing keys a desktop user expects,
// and the requests to scroll to the end (counted; the view that shows the
// text scrolls). Positions are UTF-16 offsets and always fall between whole
// characters (a surrogate pair is one character). UI thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qelui/ui/Node.h"

namespace qelui::controls {

class UI_TextEdit : public ui::UI_Node {
public:
    UI_TextEdit() = default;

    const std::u16string& GetText() const { return mText; }
    // The caret goes to the end; nothing is selected.
    void SetText(std::u16string text);
    // Adds to the end in place (no copy of what is there); a caret at the
    // end stays at the end.
    void AppendText(std::u16string_view text);
    bool IsEmpty() const { return mText.empty(); }

    std::size_t GetCaret() const { return mCaret; }
    std::size_t GetAnchor() const { return mAnchor; }
    bool HasSelection() const { return mAnchor != mCaret; }
    std::size_t GetSelectionStart() const { return mAnchor < mCaret ? mAnchor : mCaret; }
    std::size_t GetSelectionEnd() const { return mAnchor < mCaret ? mCaret : mAnchor; }
    bool IsAllSelected() const { return !mText.empty() && GetSelectionStart() == 0 && GetSelectionEnd() == mText.size(); }
    void SelectAll();
    // Moves the caret to position (made a character boundary within the
    // text); extend keeps the anchor, so the selection grows or shrinks.
    void SetCaret(std::size_t position, bool extend = false);

    // The user types: the characters replace the selection and go in at the
    // caret (line breaks only in a multi-line edit, no other control
    // characters; a read-only edit takes nothing).
    void UI_TypeText(std::u16string_view text);
    // The editing keys (Windows virtual keys; Shift extends the selection):
    // Backspace and Delete remove the selection or the character before or
    // after the caret; Left and Right move by a character, with Control by a
    // word; Home and End go to the start and end of the line; Control+A
    // selects everything. A read-only edit takes none. Returns whether the
    // key was taken.
    bool UI_HandleKeyDown(const ui::KeyboardEvent& event);

    void SetMultiLine(bool multiLine) { mMultiLine = multiLine; }
    bool IsMultiLine() const { return mMultiLine; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool IsReadOnly() const { return mReadOnly; }

    void ScrollToEnd();
    int GetScrollToEndCount() const { return mScrollToEndCount; }
    // The first shown line of a multi-line edit (set by the view that draws it).
    std::size_t GetFirstVisibleLine() const { return mFirstVisibleLine; }
    void SetFirstVisibleLine(std::size_t line) { mFirstVisibleLine = line; }
    bool IsScrolledToEnd() const { return mAtEnd; }

    // Told after every change of the text, the caret, the selection or the
    // scrolling.
    void SetChangedFunction(std::function<void()> changed) { mChanged = std::move(changed); }

protected:
    ~UI_TextEdit() override = default;

private:
    void Changed();
    // The selection goes, leaving the caret where it was; false when there
    // was none.
    bool EraseSelection();
    std::size_t PreviousCharacter(std::size_t position) const;
    std::size_t NextCharacter(std::size_t position) const;
    std::size_t PreviousWord(std::size_t position) const;
    std::size_t NextWord(std::size_t position) const;
    std::size_t LineStart(std::size_t position) const;
    std::size_t LineEnd(std::size_t position) const;

    std::u16string mText;
    std::size_t mCaret = 0;
    std::size_t mAnchor = 0;
    bool mMultiLine = false;
    bool mReadOnly = false;
    bool mAtEnd = false;
    int mScrollToEndCount = 0;
    std::size_t mFirstVisibleLine = 0;
    std::function<void()> mChanged;
};

}  // namespace qelui::controls
