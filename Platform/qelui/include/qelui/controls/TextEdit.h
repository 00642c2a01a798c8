#pragma once
// The text model of an edit field: its text, typing at the end, and the
// requests to scroll to the end (counted; the view that shows the text
// scrolls). UI thread only.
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
    void SetText(std::u16string text);
    // Adds to the end in place (no copy of what is there).
    void AppendText(std::u16string_view text);
    bool IsEmpty() const { return mText.empty(); }

    // The user types: characters go in at the end (line breaks only in a
    // multi-line edit; a read-only edit takes nothing); Backspace (virtual
    // key 0x08) removes the last character. Returns whether the key was taken.
    void UI_TypeText(std::u16string_view text);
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

    // Told after every change of the text or of the scrolling.
    void SetChangedFunction(std::function<void()> changed) { mChanged = std::move(changed); }

protected:
    ~UI_TextEdit() override = default;

private:
    void Changed();

    std::u16string mText;
    bool mMultiLine = false;
    bool mReadOnly = false;
    bool mAtEnd = false;
    int mScrollToEndCount = 0;
    std::size_t mFirstVisibleLine = 0;
    std::function<void()> mChanged;
};

}  // namespace qelui::controls
