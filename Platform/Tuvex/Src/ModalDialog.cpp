/*
 * Runs a caller-built dialog as a modal window and supplies the common look of such dialogs.
 * RunModalDialog moves the focus to the first field, loops until the caller's condition holds or
 * the editor quits, then gives the focus back.
 */
#include "Tuvex/ModalDialog.h"

#include "ModalLoop.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"
#include "qelui/ui/NodeManager.h"

namespace Tuvex {

namespace {

// A dialog's input: its answers by key first, then its fields; presses
// outside it do nothing.
class DialogInput : public internal::ModalInput {
public:
    explicit DialogInput(const std::function<bool(int)>& onKey) : mOnKey(onKey) {}
    void PressOutside(const Point&) override {}
    bool Key(int virtualKey) override { return mOnKey && mOnKey(virtualKey); }
    bool PassesTyping() const override { return true; }

private:
    // Only refers to the caller's function, which must outlive this object; an empty one leaves
    // all keys to the focused field.
    const std::function<bool(int)>& mOnKey;
};

}  // namespace

bool RunsModalDialogs() { return internal::RunsModalWindows(); }

// The caller creates and shows the dialog beforehand and destroys it afterwards. A quit also ends
// the loop, so returning does not prove that done holds.
void RunModalDialog(OSWindow& dialog, ViewBase& firstField, const std::function<bool(int virtualKey)>& onKey,
                    const std::function<bool()>& done) {
    // Held weakly because the view may be destroyed while the dialog is up; the focus is then not
    // restored.
    const WeakRef<ViewBase> focus(ViewBase::GetFocusedView());
    firstField.SetFocus();
    DialogInput input(onKey);
    {
        qelui::ui::ModalScope modal;
        internal::RunModal(dialog, input, done);
    }
    if (ViewBase* before = focus.Get()) before->SetFocus();
}

void PaintDialogChrome(DC& dc, const Rect& client, const PlatformString& title) {
    dc.FillRect(client, ColorManager::GetColor(kColor_WindowBackground));
    dc.FrameRect(client, Color(20, 20, 20));
    dc.FillRect(Rect(0, 0, client.width, 4), ColorManager::GetColor(kColor_Blue));
    dc.DrawString(Font::GetFont(GDIObjectID("fonts.app.normal")), Rect(20, 12, 300, 20), title,
                  ColorManager::GetColor(kColor_TextDefault));
}

// Counts buttons from the right, starting at 0: in a dialog 400 wide, 0 gives x = 304 and 1 gives
// 216.
Rect DialogButtonRect(const Extent& dialog, int fromRight) {
    constexpr int kWidth = 80, kHeight = 28, kGap = 8, kMargin = 16, kFromBottom = 44;
    return Rect(dialog.width - kMargin - kWidth - fromRight * (kWidth + kGap), dialog.height - kFromBottom, kWidth,
                kHeight);
}

}  // namespace Tuvex
