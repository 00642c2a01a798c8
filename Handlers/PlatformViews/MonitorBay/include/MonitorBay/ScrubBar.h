#pragma once
// The monitor's scrub bar: the sequence's length across its width, a thumb
// at the current time. Pressing and dragging scrubs: the owner hears the
// start, each time under the pointer (clamped to the length) and the end.
#include <functional>

#include "Tuvex/SubView.h"
#include "qelmediatypes/TickTime.h"

namespace MonitorBay {

class ScrubBar : public Tuvex::SubView {
public:
    struct Listener {
        std::function<void()> begin;
        std::function<void(qelmediatypes::TickTime)> scrub;
        std::function<void()> end;
    };

    void SetListener(Listener listener) { mListener = std::move(listener); }
    // The length shown; a length of zero or less leaves the bar empty.
    void SetDuration(qelmediatypes::TickTime duration);
    void SetTime(qelmediatypes::TickTime time);
    qelmediatypes::TickTime GetTime() const { return mTime; }

    // The time at a client x, and the thumb's x for a time.
    qelmediatypes::TickTime TimeAt(int x) const;
    int XOf(qelmediatypes::TickTime time) const;

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    void EndScrub();

    Listener mListener;
    qelmediatypes::TickTime mDuration;
    qelmediatypes::TickTime mTime;
    bool mScrubbing = false;
};

}  // namespace MonitorBay
