#pragma once
// The strip above the storyboard's rows. It draws and edits no disc markers:
// it shows the current-time thumb over the strip's background.
#include "Tuvex/SubView.h"
#include "Tuvex/WeakRef.h"

namespace StoryrailBay {

class StoryrailView;

class StoryrailDVDMarkersView : public Tuvex::SubView {
public:
    explicit StoryrailDVDMarkersView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent) {
        SetName("StoryrailDVDMarkersView");
    }

    void SetOwnerView(StoryrailView* owner);
    void OnSequenceOpened() {}
    void OnSequenceClosed() {}
    void OnSequenceChanged() {}
    void UpdateScrubAfterScroll() {}
    // The current-time thumb at its place in the strip.
    void PaintCurrentTimeThumb(Tuvex::DC& dc);

protected:
    void PaintSelf(Tuvex::DC& dc) override;

private:
    Tuvex::WeakRef<StoryrailView> mOwnerView;
};

}  // namespace StoryrailBay
