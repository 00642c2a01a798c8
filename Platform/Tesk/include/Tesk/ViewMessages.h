#pragma once
// Messages between the time views, their zoom sliders and the monitor.
#include <cstdint>

#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"

namespace Tesk {

// The time view header's zoom slider moved (value passed through from the
// slider message, 0 for a zoom command; position within range).
class FilterViewZoomSliderChanged : public qelcore::messaging::MessageImpl<FilterViewZoomSliderChanged> {
public:
    FilterViewZoomSliderChanged(std::int32_t value, std::uint32_t position, std::uint32_t range)
        : mValue(value), mPosition(position), mRange(range) {}
    std::int32_t GetValue() const { return mValue; }
    std::uint32_t GetPosition() const { return mPosition; }
    std::uint32_t GetRange() const { return mRange; }

private:
    std::int32_t mValue;
    std::uint32_t mPosition;
    std::uint32_t mRange;
};

// The time view header's Fit to Visible Timeline: the timeline shows the
// whole movie, as it chooses to when it opens, and the slider follows.
class FitToVisibleTimelineMessage : public qelcore::messaging::MessageImpl<FitToVisibleTimelineMessage> {};
// A view changed its zoom itself: the slider should follow.
class RefreshZoomSliderPositionMessage : public qelcore::messaging::MessageImpl<RefreshZoomSliderPositionMessage> {};
class MonitorViewClicked : public qelcore::messaging::MessageImpl<MonitorViewClicked> {};
class ScrollableViewUpdated : public qelcore::messaging::MessageImpl<ScrollableViewUpdated> {};

// The duration of still images changed in seconds; the storyboard brings the
// captions over them along, inside the compound action given (all images or
// only the selected ones).
class UpdateStoryrailCaptionDurationForImage
    : public qelcore::messaging::MessageImpl<UpdateStoryrailCaptionDurationForImage> {
public:
    UpdateStoryrailCaptionDurationForImage(double seconds, qelcore::classref::InterfaceRef<> compoundAction,
                                           bool allImages)
        : mSeconds(seconds), mCompoundAction(std::move(compoundAction)), mAllImages(allImages) {}
    double GetSeconds() const { return mSeconds; }
    const qelcore::classref::InterfaceRef<>& GetCompoundAction() const { return mCompoundAction; }
    bool GetAllImages() const { return mAllImages; }

private:
    double mSeconds;
    qelcore::classref::InterfaceRef<> mCompoundAction;
    bool mAllImages;
};
// A duration change took the fades off: say so near this screen point.
class ShowRemoveFadesForDurationChange : public qelcore::messaging::MessageImpl<ShowRemoveFadesForDurationChange> {
public:
    ShowRemoveFadesForDurationChange(std::int32_t x, std::int32_t y) : mX(x), mY(y) {}
    std::int32_t GetX() const { return mX; }
    std::int32_t GetY() const { return mY; }

private:
    std::int32_t mX;
    std::int32_t mY;
};
// Media was imported: the current time goes to the last imported clip.
class MoveCTIToLastImportedItem : public qelcore::messaging::MessageImpl<MoveCTIToLastImportedItem> {};
class HideMusicDropZoneOnStoryrail : public qelcore::messaging::MessageImpl<HideMusicDropZoneOnStoryrail> {};

}  // namespace Tesk
