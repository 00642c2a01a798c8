/*
 * Decodes PNG bytes into a frame of the asked size, returning the decoded picture as it is when
 * the size already matches and a scaled copy otherwise; each failure gives an empty ref.
 */
#include "DravoMedia/StaticImageFactory.h"

#include "DravoMedia/ImageFiles.h"

namespace Dravo {

Frix::VideoFrameRef StaticImageFactory::CreateVideoFrameFromPNGBytes(const std::vector<std::uint8_t>* bytes,
                                                                     const qelcore::geom::Extent& extent,
                                                                     qelmediatypes::PixelFormat format,
                                                                     const qelmediatypes::PixelAspectRatio& par) {
    if (!bytes || extent.IsEmpty() || format != qelmediatypes::kPixelFormat_BGRA_4444_8u) return {};
    Frix::VideoFrameRef picture;
    if (!ImageFiles::DecodePNG(bytes->data(), bytes->size(), picture) || !picture) return {};
    const auto bounds = picture->GetBounds();
    if (bounds.width == extent.width && bounds.height == extent.height) return picture;
    Frix::VideoFrameRef scaled;
    if (Frix::CreateVideoFrame(scaled, format, extent.width, extent.height, par, false, false) != Frix::kResult_Success ||
        !scaled)
        return {};
    // The whole picture is stretched over the whole extent, so proportions are not kept: 200 by
    // 100 into 100 by 100 halves the width alone.
    if (Frix::VideoFrameManipulators::CopyRect(picture, bounds, scaled, {0, 0, extent.width, extent.height},
                                               qelmediatypes::RenderQuality{}, 2) != Frix::kResult_Success)
        return {};
    return scaled;
}

}  // namespace Dravo
