#pragma once
// Video frames of pictures embedded in a library's resources.
#include <cstdint>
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

// The platform's built-in still pictures at their natural size (160 x 90):
// 2 is the picture a source that cannot make thumbnails shows, a grey-blue
// field with a light diagonal band. Empty for an unknown number.
Frix::VideoFrameRef LoadVarnStaticImageAtNaturalSize(std::int32_t number);

// Whether a thumbnail source shows the static picture instead of frames of
// its own (its stream reports no pictures of its own). The stand-in answers
// what the tests set (Dravo/Testing/StaticImages.h), false by default.
bool SourceUsesStaticImage(const qelcore::classref::InterfaceRef<>& source);

}  // namespace Dravo::StaticImageFactory
