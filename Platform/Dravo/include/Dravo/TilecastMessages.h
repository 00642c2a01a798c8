#pragma once
// Messages of the collage (Tilecast) tool, on "dravo.tilecast".
#include <cstdint>

#include "qelcore/geom/Geom.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo::Tilecast {

inline const qelcore::utility::ImmutableString& TilecastStation() {
    static const auto station = qelcore::utility::ImmutableString::CreateStatic("dravo.tilecast");
    return station;
}

// Show the collage tool tip at a screen point for a while (the number is the
// tool's own).
class TilecastShowTooltipMessage : public qelcore::messaging::MessageImpl<TilecastShowTooltipMessage> {
public:
    TilecastShowTooltipMessage(qelcore::utility::PlatformString text, const qelcore::geom::PointT<int>& point, std::int32_t duration)
        : mText(std::move(text)), mPoint(point), mDuration(duration) {}
    const qelcore::utility::PlatformString& GetText() const { return mText; }
    const qelcore::geom::PointT<int>& GetPoint() const { return mPoint; }
    std::int32_t GetDuration() const { return mDuration; }

private:
    qelcore::utility::PlatformString mText;
    qelcore::geom::PointT<int> mPoint;
    std::int32_t mDuration;
};

}  // namespace Dravo::Tilecast

namespace Dravo::Tilecast {

// Broadcast on "wsp.workspace" before the collage workspace is left: a
// listener that sets the flag keeps the collage open.
class ExitTilecastRoomMessage : public qelcore::messaging::MessageImpl<ExitTilecastRoomMessage> {
public:
    explicit ExitTilecastRoomMessage(bool* cancel) : mCancel(cancel) {}
    bool* GetCancelFlag() const { return mCancel; }

private:
    bool* mCancel;
};

}  // namespace Dravo::Tilecast
