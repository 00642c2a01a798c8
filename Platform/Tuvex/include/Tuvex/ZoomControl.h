#pragma once
// A zoom slider with zoom-out and zoom-in ends: a position from 0 to its
// range. Setting the position from code is silent; a user drag (or a click
// on the track or an end) broadcasts ZoomSliderChangedMessage on the
// control's own station.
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
    const qelcore::utility::ImmutableString& GetStationID() const { return mStation; }

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    Rect TrackRect() const;
    void MoveTo(const Point& point);

    qelcore::utility::ImmutableString mStation;
    std::uint32_t mPosition = 0;
    std::uint32_t mRange = 100;
    bool mDragging = false;
};

}  // namespace Tuvex
