#pragma once
// Video frames of pictures embedded in a library's resources.
#include <string>

#include "Frix/VideoFrame.h"
#include "Tuvex/ResourceCollection.h"
#include "qelcore/geom/Geom.h"

namespace Dravo::StaticImageFactory {

// The PNG of that name decoded into a frame of the format, scaled to extent
// when its own size differs; empty when the picture is missing or does not
// decode, or the extent or format is unusable.
Frix::VideoFrameRef CreateVideoFrameFromPNG(const Tuvex::ResourceCollection* collection, const std::string& name,
                                            const qelcore::geom::Extent& extent, qelmediatypes::PixelFormat format,
                                            const qelmediatypes::PixelAspectRatio& par);

}  // namespace Dravo::StaticImageFactory
