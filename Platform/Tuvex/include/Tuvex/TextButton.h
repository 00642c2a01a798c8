#pragma once
// A push button with a text. A click (press and release inside) sends its
// command id up the command chain from the button.
#include "Tuvex/Command.h"
#include "Tuvex/SubView.h"

namespace Tuvex {

class TextButton : public SubView {
public:
    explicit TextButton(ViewBase* parent = nullptr) { (void)parent; }

    void Create(ViewBase* parent, const Rect& bounds, const PlatformString& text, CommandID commandID);
    using SubView::Create;

    void SetText(const PlatformString& text);
    const PlatformString& GetText() const { return mText; }
    // The width that shows the whole text, frame and margins included.
    int GetPreferredWidth() const;
    void SetCommandID(CommandID id) { mCommandID = id; }
    CommandID GetCommandID() const { return mCommandID; }
    // A selected button (the chosen one of a list) shows itself pressed in,
    // its text as dark as an enabled button's, also while it is disabled.
    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }
    // A button pressed again and again (a value's + or -) takes a quick
    // second press as a press, not as a double-click it ignores.
    void SetRepeatsQuickPresses(bool repeats) { mRepeatsQuickPresses = repeats; }

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override {
        return mRepeatsQuickPresses ? LeftButtonDownSelf(point, mods) : SubView::LeftButtonDoubleClickSelf(point, mods);
    }
    // A press that loses the pointer clicks nothing.
    void CaptureLostSelf() override;

private:
    PlatformString mText;
    CommandID mCommandID = 0;
    bool mPressed = false;
    bool mSelected = false;
    bool mRepeatsQuickPresses = false;
};

}  // namespace Tuvex
