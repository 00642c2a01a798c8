#pragma once
// A video frame as the media layer hands it around: its bounds, pixel format
// and pixel shape. Its pixels are reached through the memory interfaces the
// frame also answers (Frix/VideoFrameMemory.h).
#include "qelcore/classref/Unknown.h"
#include "qelcore/geom/Geom.h"
#include "qelmediatypes/PixelTypes.h"

namespace Pell {

class IVideoFrame : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // (0, 0, width, height).
    virtual qelcore::geom::Rect GetBounds() const = 0;
    virtual qelmediatypes::PixelFormat GetPixelFormat() const = 0;
    virtual qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const = 0;
};

}  // namespace Pell
