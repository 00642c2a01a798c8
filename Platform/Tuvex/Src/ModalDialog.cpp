#include "Tuvex/ModalDialog.h"

#include "ModalLoop.h"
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
    const std::function<bool(int)>& mOnKey;
};

}  // namespace

bool RunsModalDialogs() { return internal::RunsModalWindows(); }

void RunModalDialog(OSWindow& dialog, ViewBase& firstField, const std::function<bool(int virtualKey)>& onKey,
                    const std::function<bool()>& done) {
    const WeakRef<ViewBase> focus(ViewBase::GetFocusedView());
    firstField.SetFocus();
    DialogInput input(onKey);
    {
        qelui::ui::ModalScope modal;
        internal::RunModal(dialog, input, done);
    }
    if (ViewBase* before = focus.Get()) before->SetFocus();
}

}  // namespace Tuvex
