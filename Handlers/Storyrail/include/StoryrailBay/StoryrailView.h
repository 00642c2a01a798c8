#pragma once
// The storyboard view under the handler window: it draws the model's rows by
// asking every item to paint itself, and answers the handler window's
// questions about the current time's place in the visible part.
#include <cstdint>

#include "StoryrailBay/StoryrailViewState.h"
#include "Tuvex/SubView.h"

namespace StoryrailBay {

class StoryrailView : public Tuvex::SubView {
public:
    explicit StoryrailView(Tuvex::ViewBase* parent);
    ~StoryrailView() override;

    void OnSequenceOpened();
    void OnSequenceClosed();
    void OnSequenceChanged();
    void RelayoutTitleTrackView();
    void LayoutTrackViews();
    void SetTrackViewsFlag(bool flag);
    bool GetTrackViewsFlag() const { return mTrackViewsFlag; }

    // Whether the current time's visible x lies within 5 pixels of the
    // model's overall bounds on both sides.
    bool IsCurrentTimeInView() const;
    // The scroll-bar offset that brings the current time to the middle, when
    // it lies right of the middle.
    bool GetCenteringScrollOffset(std::int32_t& offset) const;
    // Pan events are wanted while items are dragged and no object is tracked.
    virtual bool WantsPanEvents() const;

protected:
    void PaintSelf(Tuvex::DC& dc) override;

private:
    std::int32_t CurrentTimeViewX() const;

    bool mTrackViewsFlag = false;
    StoryrailViewState::Subscription mStateSubscription;
};

// The view's mouse handler; the storyboard's input handling fills it.
void CreateMouseEventHandler();
void ReleaseMouseEventHandler();
bool HasMouseEventHandler();

}  // namespace StoryrailBay
