#pragma once
// One step of a time-bar drag: clamps the time under the pointer for the
// dragged part, keeps the dependent parts consistent through the model's
// setters and tells the listeners (Changing during the drag, Changed at the
// release). Zoom thumbs and the zoom bar move by pixels; markers by time
// once the pointer has left their place.
#include <cstdint>

#include "BE/IDVDMarkers.h"
#include "BE/IMarkers.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

class TimeBarControlTracker : public TimeBarControlAppearance {
public:
    explicit TimeBarControlTracker(ZoomLimiter* zoomLimiter);
    ~TimeBarControlTracker() override;

    // What a drag holds from its button down.
    struct DragState {
        bool discMarker = false;
        BE::Ref<BE::IMarker> marker;
        BE::Ref<BE::IDVDMarker> dvdMarker;
        TickTime markerNewTime;
        TickTime markerStartTime;
        TickTime dragStartTime;
        TickTime spanStart;
        TickTime spanEnd;
        std::int64_t dragStartOffset = 0;
        std::int64_t markerGrabOffset = 0;
    };
    DragState& Drag() { return mDrag; }
    const DragState& Drag() const { return mDrag; }

    // The part's time was stored by the view; applies it (parts 0, 5 to 10,
    // 22, 23 and the spans 26 to 29). Other parts do nothing.
    void TrackPart(std::int32_t part, TickTime t, bool final);
    // A held marker at the candidate time with the pointer at x.
    void TrackMarker(TickTime t, std::int64_t x, bool final);
    void TrackZoomBar(std::int64_t pixels, bool modifier, bool final);
    void TrackZoomIn(std::int64_t pixels, std::int32_t anchor, bool final);
    void TrackZoomOut(std::int64_t pixels, std::int32_t anchor, bool final) { TrackZoomIn(-pixels, anchor, final); }
    // A zoom thumb (part 3 or 4) put at the time its new place stands for;
    // the other end of the span stays.
    void PlaceZoomThumb(std::int32_t part, TickTime t, bool final);

    // Slides the zoom to start at zoomIn and reports it on the zoom station.
    virtual void SlideZoomAndNotify(TickTime zoomIn, bool final);

protected:
    void Broadcast(const qelcore::messaging::Message& message) const;
    void BroadcastZoom(const qelcore::messaging::Message& message) const;

private:
    template <class Changing, class Changed, class... Args>
    void Notify(bool final, bool zoom, Args&&... args) const {
        const auto send = [&](const qelcore::messaging::Message& m) { zoom ? BroadcastZoom(m) : Broadcast(m); };
        if (final)
            send(Changed(std::forward<Args>(args)...));
        else
            send(Changing(std::forward<Args>(args)...));
    }
    TickTime OneFrameBeforeMax(bool audioOnly, bool videoOnly) const;
    void TrackMarkIn(std::int32_t part, bool final);
    void TrackMarkOut(std::int32_t part, bool final);
    void TrackSpan(std::int32_t part, bool final);
    double PixelsOf(TickTime duration) const;

    DragState mDrag;
};

}  // namespace Tuvex
