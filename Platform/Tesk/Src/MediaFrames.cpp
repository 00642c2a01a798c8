/*
 * Turns a clip into a BGRA frame of a requested size, going to the picture decoder or the movie
 * reader by content type, and can turn such a frame or work out a clip's shown width. Decoding
 * failures come back as an empty reference, whereas turning hands back its input frame when it
 * cannot work. Asking for a movie frame can also change the media's offline state.
 */
#include "MediaFrames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "DravoMedia/FileFrames.h"
#include "DravoMedia/ImageFiles.h"
#include "DravoMedia/TurnedPicture.h"
#include "Frix/VideoFrameMemory.h"
#include "qelcore/utility/UTF.h"

namespace Tesk::detail {

Frix::VideoFrameRef MediaFrame(const BE::Ref<BE::IMasterClip>& master, qelmediatypes::TickTime time, std::int32_t width,
                               std::int32_t height, qelmediatypes::TickTime tolerance) {
    if (!master) return {};
    const BE::Ref<BE::IMedia> media = master->GetMedia(0);
    if (!media || media->GetPath().empty()) return {};
    // Stills leave before the file check below, so asking for their picture does not touch the
    // offline flag.
    if (master->GetContentType() == BE::ContentType::kStill) return PictureFrame(media->GetPath(), width, height);
    if (master->GetContentType() != BE::ContentType::kMovie) return {};
    const std::string path = qelcore::utility::UTF16to8(media->GetPath());
    struct stat info {};
    // When offline and present are equal, the flag disagrees with the disk: either offline with
    // the file there, or online with it gone.
    const bool present = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // Only a file read before has gone; clips of names never on disk keep their state.
    if (media->IsOffline() == present && Dravo::Media::WasReadAsMedia(path)) media->SetOffline(!present);
    if (!present) return {};
    if (tolerance > qelmediatypes::kTime_Zero) return Dravo::Media::FileFrameNear(path, time, tolerance, width, height);
    return Dravo::Media::FileFrameAt(path, time, width, height);
}

Frix::VideoFrameRef PictureFrame(const BE::PlatformString& path, std::int32_t width, std::int32_t height) {
    Frix::VideoFrameRef picture;
    if (!Dravo::ImageFiles::DecodeFile(path, picture) || !picture) return {};
    Frix::VideoFrameRef out;
    // The whole picture is stretched over the whole target, so its shape is kept only if the
    // caller asks for a matching width and height.
    if (Frix::CreateVideoFrame(out, qelmediatypes::kPixelFormat_BGRA_4444_8u, width, height,
                               qelmediatypes::kPixelAspectRatio_Square, false, false) != Frix::kResult_Success ||
        Frix::VideoFrameManipulators::CopyRect(picture, picture->GetBounds(), out, {0, 0, width, height},
                                               qelmediatypes::RenderQuality::kHigh, 2) != Frix::kResult_Success)
        return {};
    return out;
}

Frix::VideoFrameRef TurnedFrame(const Frix::VideoFrameRef& frame, std::int32_t rotation) {
    // Other angles return the same frame, not a copy, and so do the failures below.
    if (!frame || (rotation != 90 && rotation != 180 && rotation != 270)) return frame;
    const auto from = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    const auto fromRows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    const auto bounds = frame->GetBounds();
    const std::int32_t w = bounds.width, h = bounds.height;
    Frix::VideoFrameRef out;
    if (!from || !fromRows || w <= 0 || h <= 0 ||
        Frix::CreateVideoFrame(out, qelmediatypes::kPixelFormat_BGRA_4444_8u, w, h,
                               qelmediatypes::kPixelAspectRatio_Square, false, false) != Frix::kResult_Success)
        return frame;
    const auto to = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(out.get());
    const auto toRows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(out.get());
    if (!to || !toRows) return frame;
    // A quarter turn shows the picture's shape the other way round.
    std::int32_t fw = w, fh = h;
    // The longer side shrinks to fit. A 1920 x 1080 frame given a quarter turn keeps its height of
    // 1080 and gets 1080 * 1080 / 1920 = 607.5, rounded to 608, as its width; the clamp leaves at
    // least one pixel.
    if (rotation != 180) {
        if (w >= h)
            fw = std::clamp(static_cast<std::int32_t>(std::lround(double(h) * h / w)), 1, w);
        else
            fh = std::clamp(static_cast<std::int32_t>(std::lround(double(w) * w / h)), 1, h);
    }
    const std::ptrdiff_t fromStride = fromRows->GetRowBytes(), toStride = toRows->GetRowBytes();
    std::uint8_t* const toBase = to->GetBaseAddress();
    // The drawing below covers just the fitted rectangle, so the frame is first filled with opaque
    // black.
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint8_t* row = toBase + y * toStride;
        for (std::int32_t x = 0; x < w; ++x) row[4 * x + 0] = row[4 * x + 1] = row[4 * x + 2] = 0, row[4 * x + 3] = 255;
    }
    // Frames keep their rows bottom-up: the top row is the last in memory.
    const std::int32_t left = (w - fw) / 2, top = (h - fh) / 2;
    // Both views start at their top row and use a negative stride, which presents bottom-up memory
    // as a top-down picture. The target start also skips the centring margins, at 4 bytes a pixel:
    // 608 wide in 1920 gives a left margin of 656.
    Dravo::Media::DrawTurned({from->GetBaseAddress() + (h - 1) * fromStride, w, h, -fromStride}, rotation,
                             {toBase + (h - 1 - top) * toStride + left * 4, fw, fh, -toStride}, 4);
    return out;
}

std::int32_t ShownWidth(const BE::Ref<BE::IMasterClip>& master, std::int32_t height, std::int32_t fallbackWidth,
                        std::int32_t fallbackHeight) {
    double w = fallbackWidth, h = fallbackHeight;
    if (const BE::Ref<BE::IMedia> media = master ? master->GetMedia(0) : BE::Ref<BE::IMedia>())
        if (const BE::Ref<BE::IVideoStream> stream{media->GetStream(BE::kMediaType_Video)})
            if (stream->GetFrameWidth() > 0 && stream->GetFrameHeight() > 0) {
                // Pixel aspect widens or narrows the stored width, within limits that tame extreme
                // ratios. A 720 x 480 stream with aspect 0.9 counts as 648 x 480, so at height 100
                // it is shown 135 wide.
                w = stream->GetFrameWidth() * std::clamp(stream->GetPixelAspectRatio().AsDouble(), 0.1, 10.0);
                h = stream->GetFrameHeight();
            }
    // The height must be at least 1, because the clamp needs its upper bound of 16 * height to be
    // no lower than 1.
    return static_cast<std::int32_t>(std::clamp(std::round(height * w / h), 1.0, 16.0 * height));
}

}  // namespace Tesk::detail
