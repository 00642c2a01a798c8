#pragma once
// The additional-buttons window: the bar's category buttons that did not fit,
// stacked one under the other at the window's width, with an optional
// vertical scroll bar. The buttons that need a sequence are enabled only
// while one exists. It can close its floating window when the mouse leaves.
#include <functional>
#include <memory>
#include <vector>

#include "BE/ModelTypes.h"
#include "SharedPanes/CategoryButtonRecord.h"
#include "Tuvex/Font.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace BE {
class ISequence;
}

namespace WCV {

class ButtonsView : public Tuvex::WindowImpl, public qelcore::messaging::Listener {
public:
    using ButtonFactory =
        std::function<std::shared_ptr<Tuvex::ThemePanelButton>(Tuvex::ViewBase* parent, const CategoryButtonRecord&)>;

    explicit ButtonsView(Tuvex::ViewBase* parent);
    ~ButtonsView() override;

    // Before the window is made: the records, who gets the buttons' commands
    // and how the buttons are made.
    void SetupButtons(Tuvex::Commander* commander, std::vector<CategoryButtonRecord> records, ButtonFactory factory,
                      bool hasScrollBar, bool hideOnMouseLeave, int scrollStep);
    void Show(bool visible = true) override;
    // Enables the sequence-dependent buttons when there is a sequence (the
    // given one, else the project's first).
    void UpdateSequenceButtons(const BE::Ref<BE::ISequence>& sequence);

    const std::vector<CategoryButtonRecord>& GetRecords() const { return mRecords; }
    int GetContentHeight() const { return mContentHeight; }
    int GetScrollOffset() const { return mScrollOffset; }
    Tuvex::ScrollBar& GetScrollBar() { return mScrollBar; }

    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void MouseLeaveSelf() override;

private:
    void SetSequenceButtonsEnabled(bool enabled, bool includingLast);

    std::vector<CategoryButtonRecord> mRecords;
    Tuvex::Font mFont;
    int mScrollStep = 100;
    ButtonFactory mFactory;
    Tuvex::ScrollBar mScrollBar;
    bool mHasScrollBar = false;
    bool mHideOnMouseLeave = false;
    int mScrollOffset = 0;
    int mContentHeight = 0;
};

}  // namespace WCV
