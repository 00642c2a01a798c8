#pragma once
// Video frames of pictures embedded in a library's resources.
#include <cstdint>
#include <string>
#include <vector>

#include "Frix/VideoFrame.h"
#include "qelcore/geom/Geom.h"

namespace Dravo::StaticImageFactory {

// The PNG's bytes decoded into a frame of the format, scaled to extent when
// its own size differs; empty when there are no bytes, they do not decode, or
// the extent or format is unusable.
Frix::VideoFrameRef CreateVideoFrameFromPNGBytes(const std::vector<std::uint8_t>* bytes,
                                                 const qelcore::geom::Extent& extent, qelmediatypes::PixelFormat format,
                                                 const qelmediatypes::PixelAspectRatio& par);

// The PNG of that name in a library's resources (the UI framework's
// Tuvex::ResourceCollection, or anything else whose FindResource gives a
// picture's bytes or null), as above. A template so that the media layer
// links no UI framework: the caller, which has the collection, has it.
template <class Collection>
Frix::VideoFrameRef CreateVideoFrameFromPNG(const Collection* collection, const std::string& name,
                                            const qelcore::geom::Extent& extent, qelmediatypes::PixelFormat format,
                                            const qelmediatypes::PixelAspectRatio& par) {
    return collection ? CreateVideoFrameFromPNGBytes(collection->FindResource(name), extent, format, par)
                      : Frix::VideoFrameRef();
}

// The platform's built-in still pictures at their natural size (160 x 90):
// 2 is the picture a source that cannot make thumbnails shows, a grey-blue
// field with a light diagonal band. Empty for an unknown number.
Frix::VideoFrameRef LoadVarnStaticImageAtNaturalSize(std::int32_t number);

// Whether a thumbnail source shows the static picture instead of frames of
// its own (its stream reports no pictures of its own). The stand-in answers
// what the tests set (DravoMedia/Testing/StaticImages.h), false by default.
bool SourceUsesStaticImage(const qelcore::classref::InterfaceRef<>& source);

}  // namespace Dravo::StaticImageFactory
