#pragma once
// The strip above the storyboard's rows. It draws and edits no disc markers:
// it paints a band, shows the current-time thumb, and is the handle that
// scrubs the current time (a press moves it, moves with the button held carry
// it along with the edge auto-scroll, the release ends the gesture). It also
// follows the monitor's scrubbing.
#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WeakRef.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/TickTime.h"

namespace StoryrailBay {

class StoryrailView;

class StoryrailDVDMarkersView : public Tuvex::SubView, public qelcore::messaging::Listener {
public:
    // The band across the strip, below its middle by the offset.
    static constexpr float kBandHeight = 6.0f;
    static constexpr float kBandOffset = 1.0f;
    // A press this close to the current time scrubs without moving it; the
    // scrub position stays this far inside the strip's edges.
    static constexpr std::int32_t kNearCurrentTime = 5;
    static constexpr std::int32_t kScrubEdge = 5;

    explicit StoryrailDVDMarkersView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent) {
        SetName("StoryrailDVDMarkersView");
    }
    ~StoryrailDVDMarkersView() override;

    void SetOwnerView(StoryrailView* owner);
    void OnSequenceOpened() {}
    void OnSequenceClosed() {}
    void OnSequenceChanged() {}
    // Keeps the current time under the pointer while the storyboard scrolls
    // under a strip scrub.
    void UpdateScrubAfterScroll();
    virtual void PaintBackground(Tuvex::DC& dc);
    // The current-time thumb at its place in the strip.
    virtual void PaintCurrentTimeThumb(Tuvex::DC& dc);
    void OnScrubbingByMonitor(qelmediatypes::TickTime time);

    void ListenToMessage(const qelcore::messaging::Message& message) override;
    bool IsListening() const { return mListening; }

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    // The rows paint over the view's own thumb, so the strip draws it again.
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, Tuvex::KeyModifiers mods) override;
    bool SetCursorSelf(const Point&, Tuvex::KeyModifiers) override { return false; }

private:
    Point ModelPoint(const Point& point) const;
    // The time at a model x: right of the last cell the sequence's end,
    // never an invalid time.
    qelmediatypes::TickTime TimeAt(std::int32_t modelX) const;
    // The model x the scrub goes to for a pointer at strip x.
    std::int32_t HeldScrubX(std::int32_t pointX, std::int32_t modelX) const;
    void MoveCurrentTimeTo(qelmediatypes::TickTime time, bool endHighlight);
    void EndCurrentTimeHighlight();
    bool IsStripScrub() const;
    void StopListening();

    Tuvex::WeakRef<StoryrailView> mOwnerView;
    bool mListening = false;
};

}  // namespace StoryrailBay
