#pragma once
// A text field: one line of input, or a multi-line area (read-only for
// output). Its text, caret and selection live in a
// qelui::controls::UI_TextEdit node under the control's own node
// (GetEditNode), which also takes the editing keys; the control draws them
// and places the caret where it is clicked (Shift+click extends the
// selection).
#include <cstddef>
#include <string_view>

#include "Tuvex/SubView.h"
#include "qelui/controls/TextEdit.h"

namespace Tuvex {

// Style bits; other bits are accepted and ignored. 87 (an output area) is
// multi-line and read-only; 0 is a single-line input field.
inline constexpr int kEditStyle_MultiLine = 0x04;
inline constexpr int kEditStyle_ReadOnly = 0x10;

class EditControl : public SubView {
public:
    explicit EditControl(ViewBase* parent = nullptr);
    ~EditControl() override;

    // style: kEditStyle_* bits; alignment 0 left, 1 centre, 2 right. The
    // control starts hidden.
    void Create(ViewBase* parent, const Rect& bounds, int style, int reserved1, int reserved2, bool reserved3,
                int alignment);
    using SubView::Create;

    PlatformString GetText() const;
    void SetText(const PlatformString& text);
    // In place: what is there is not copied.
    void AppendText(std::u16string_view text);
    // The whole text, shown selected (one-line fields): the first character
    // typed, Backspace or Delete replaces it; a click or a caret key keeps it
    // and drops the selection. Setting the text drops it too.
    void SelectAll();
    bool IsAllSelected() const;
    // The selected characters, as UTF-16 offsets (start == end: the caret).
    std::size_t GetSelectionStart() const;
    std::size_t GetSelectionEnd() const;
    int GetStyle() const { return mStyle; }

    // The text-edit node (a qelui::controls::UI_TextEdit), null before Create.
    qelui::RefPtr<qelui::ui::UI_Node> GetEditNode() const;

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void PaintSelf(DC& dc) override;
    bool KeyDownSelf(int virtualKey, KeyModifiers mods, bool repeat) override;
    bool CharSelf(char16_t character) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    void SetFocusSelf() override { Invalidate(); }
    void KillFocusSelf() override { Invalidate(); }

private:
    // Where a one-line field shows its text: the left end of the whole line
    // (left of the field when the line is scrolled) in control coordinates.
    int LineOrigin() const;
    // The caret position nearest x (control coordinates).
    std::size_t PositionAt(int x) const;

    qelui::RefPtr<qelui::controls::UI_TextEdit> mEdit;
    int mStyle = 0;
    int mAlignment = 0;
    // How far a line wider than the field is scrolled to keep the caret in
    // view; follows the caret when the field is drawn.
    mutable int mScroll = 0;
};

}  // namespace Tuvex
