#pragma once
// The shape a frame shows on the screen: its width over its height, each
// side stretched by the pixel aspect. The fill-frame edit compares a clip's
// with the project's to tell whether the clip leaves black bars.
#include <cstdint>
#include <optional>

#include "BE/ITrackItem.h"
#include "qelmediatypes/PixelTypes.h"

namespace GEW {

struct FrameShape {
    std::int32_t width = 0;
    std::int32_t height = 0;
    qelmediatypes::PixelAspectRatio pixelAspect{};
};

// Whether the two frames show the same shape: (width × numerator) over
// (height × denominator) for each, as single-precision quotients compared
// exactly, the products taken in 64 bits so that no frame size wraps them.
// Nothing when either shape cannot be judged: no height, a pixel aspect
// without a denominator, or a negative size or aspect term.
std::optional<bool> SameDisplayAspect(const FrameShape& clip, const FrameShape& project);

// The frame of the clip behind a timeline item (its clip's source and that
// source's video frame); nothing when one of them is missing.
std::optional<FrameShape> FrameShapeOf(const BE::Ref<BE::ITrackItem>& item);
// The frame the current project's video settings give; nothing without them.
std::optional<FrameShape> ProjectFrameShape();

}  // namespace GEW
