#pragma once
// A zoom slider with zoom-out and zoom-in ends: a position from 0 to its
// range. Setting the position from code is silent; a user drag or click on
// the track, or a click on an end, broadcasts ZoomSliderChangedMessage on the
// control's own station. A click on an end moves the position one step (a
// tenth of the range) toward that end, so the range is walked in ten clicks
// either way.
#include <cstdint>

#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class ZoomSliderChangedMessage : public qelcore::messaging::MessageImpl<ZoomSliderChangedMessage> {
public:
    ZoomSliderChangedMessage(std::int32_t value, std::uint32_t position, std::uint32_t range)
        : mValue(value), mPosition(position), mRange(range) {}
    std::int32_t GetValue() const { return mValue; }
    std::uint32_t GetPosition() const { return mPosition; }
    std::uint32_t GetRange() const { return mRange; }

private:
    std::int32_t mValue;
    std::uint32_t mPosition;
    std::uint32_t mRange;
};

class ZoomControl : public SubView {
public:
    explicit ZoomControl(ViewBase* parent = nullptr);
    ~ZoomControl() override;

    // The style value and the two flags are kept as given.
    void Create(ViewBase* parent, const Rect& bounds, int style, bool flag1, bool flag2);
    using SubView::Create;

    void GetPosition(std::uint32_t& position, std::uint32_t& range) const;
    // Clamped to the range; no message.
    void SetPosition(std::uint32_t position);
    void SetRange(std::uint32_t range);
    // The position one step from the current one toward the zoom-in end (or
    // the zoom-out end), kept within the range.
    std::uint32_t StepPosition(bool zoomIn) const;
    const qelcore::utility::ImmutableString& GetStationID() const { return mStation; }

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    // The second of two quick clicks counts as a click of its own: two quick
    // clicks on an end are two steps.
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;

private:
    Rect TrackRect() const;
    void MoveTo(const Point& point);
    // The user's move to the position: set and announced when it changed.
    void MoveToPosition(std::uint32_t position);

    qelcore::utility::ImmutableString mStation;
    std::uint32_t mPosition = 0;
    std::uint32_t mRange = 100;
    bool mDragging = false;
};

}  // namespace Tuvex
