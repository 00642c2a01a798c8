/*
 * Draws video frames and 32-bit UI pixel buffers onto the surface of a drawing context. Frames are
 * reached through their memory interfaces, and OpenFrame throws when the frame or an interface is
 * missing; other failures come back as false, with nothing drawn. BlitFrame and the zoomed
 * composite let CopyRect scale into a fresh BGRA frame, while BlitOffscreen reads the frame's
 * pixels one to one. The inverting paths rewrite the caller's buffer in place, so its old contents
 * are gone afterwards. Frames are stored bottom-up and buffers top-down, which decides the sign of
 * the stride given to CreateImage.
 */
#include "Widgetry/VideoFrameBlit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Frix/VideoFrameMemory.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/Scale.h"
#include "qelcore/debug/Debug.h"
#include "qelui/pennik/Surface.h"

namespace Tuvex::VideoFrameBlit {
namespace {

using qelcore::classref::NullInterfaceException;
using qelcore::classref::QueryInterfaceRef;
namespace pennik = qelui::pennik;

// The pixels of a frame, rows bottom-up; Row(r) is picture row r.
struct FramePixels {
    std::uint8_t* base = nullptr;
    std::uint32_t rowBytes = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // With a height of 1080, Row(0) lies 1079 * rowBytes past base and Row(1079) is base itself.
    // There is no range check, so r must be in [0, height) and Usable must have passed.
    const std::uint32_t* Row(std::int64_t r) const {
        return reinterpret_cast<const std::uint32_t*>(base + (static_cast<std::ptrdiff_t>(height) - 1 - r) *
                                                                 static_cast<std::ptrdiff_t>(rowBytes));
    }
    // Row bytes that cover the width and memory that covers every row.
    bool Usable(std::size_t memorySize) const {
        // The signs are tested first, because a negative width would turn huge in the unsigned
        // product. The products are 64-bit so that large frames do not wrap. A 1920 x 1080 frame
        // needs rows of at least 7680 bytes and, at exactly that, 8294400 bytes of memory.
        return base && width > 0 && height > 0 && static_cast<std::uint64_t>(rowBytes) >= 4ull * width &&
               static_cast<std::uint64_t>(rowBytes) * static_cast<std::uint64_t>(height) <= memorySize;
    }
};

// The two memory interfaces of a frame; throws when either is missing.
FramePixels OpenFrame(const VideoFrameRef& frame, std::size_t& memorySize) {
    if (!frame) throw NullInterfaceException();
    auto memory = QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    auto rows = QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    if (!memory || !rows) throw NullInterfaceException();
    const Rect bounds = frame->GetBounds();
    memorySize = memory->GetMemorySize();
    // The result holds a plain pointer and no reference, so the caller's VideoFrameRef must
    // outlive it. Sizes are not judged here; callers run Usable before they touch a row.
    return {memory->GetBaseAddress(), rows->GetRowBytes(), bounds.width, bounds.height};
}

// The length of the memory behind pixels cannot be checked here: the caller vouches for rowBytes *
// height bytes.
bool UsableBuffer(const std::uint32_t* pixels, std::uint32_t rowBytes, const Rect& bufferRect) {
    return pixels && rowBytes != 0 && bufferRect.width > 0 && bufferRect.height > 0 &&
           static_cast<std::uint64_t>(rowBytes) >= 4ull * static_cast<std::uint64_t>(bufferRect.width);
}

// Row 0 is at pixels, the opposite of FramePixels::Row, and rowBytes may include padding.
std::uint32_t* BufferRow(std::uint32_t* pixels, std::uint32_t rowBytes, std::int32_t i) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                            static_cast<std::ptrdiff_t>(i) * rowBytes);
}

// The alpha byte is left out, so opaque black (0xFF000000) counts as "no UI here" just like a
// clear pixel.
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Restores the surface's transform and clip when a draw is done.
class SurfaceState {
public:
    explicit SurfaceState(pennik::SurfaceInterface& surface) : mSurface(surface), mTransform(surface.GetTransform()) {}
    ~SurfaceState() {
        mSurface.SetTransform(mTransform);
        // Only a draw that reported Clipped() resets the clip; any other leaves the surface's clip
        // as it was.
        if (mClipped) mSurface.ClipToPath(pennik::Path{}, 0);
    }
    void Clipped() { mClipped = true; }

private:
    // A reference only, so whatever owns the surface has to be declared before this object and
    // thus be destroyed after it.
    pennik::SurfaceInterface& mSurface;
    pennik::Matrix3 mTransform;
    bool mClipped = false;
};

}  // namespace

// Scales the frame to the destination's size in display pixels, leaves that copy in convertedFrame
// and draws it. True also covers the cases with nothing to draw or nowhere to draw it; the unnamed
// flag has no effect.
bool BlitFrame(VideoFrameRef frame, const Rect& sourceRect, DC& dc, const Rect& destRect, VideoFrameRef& convertedFrame,
               qelmediatypes::FieldType fieldType, bool, float opacity) {
    const pennik::Pennik drawing = dc.GetPennik();
    std::size_t sourceMemory = 0;
    // Opened only for its exceptions: a bad frame throws even when there is no valid surface.
    OpenFrame(frame, sourceMemory);
    if (!drawing.IsValid() || !drawing.supplier || !drawing.surface) return true;
    const std::shared_ptr<pennik::SurfaceInterface> surface = drawing.surface;

    // Mode 2 remains for field types other than the three named below; an unknown type is handled
    // like lower-first.
    int fieldMode = 2;
    if (fieldType == qelmediatypes::FieldType::kFieldType_UpperFirst) fieldMode = 0;
    if (fieldType == qelmediatypes::FieldType::kFieldType_LowerFirst ||
        fieldType == qelmediatypes::FieldType::kFieldType_Unknown)
        fieldMode = 1;

    // The frame at the display's density: truncated products.
    const double scale = GetScaleFactor();
    // At scale 1.5 a width of 101 gives 151.5 and so 151. The narrowing to float comes before the
    // cut, so a product like 56.99999999 becomes 57 and not 56.
    const double convertedWidth = std::trunc(static_cast<float>(scale * destRect.width));
    const double convertedHeight = std::trunc(static_cast<float>(scale * destRect.height));
    if (!(convertedWidth >= 1) || !(convertedHeight >= 1)) return true;  // nothing to draw
    // Compared while still double, as converting an out-of-range double to int32 would be
    // undefined.
    if (convertedWidth > Frix::kMaxFrameSide || convertedHeight > Frix::kMaxFrameSide) return false;
    // Released only after the checks above, so an early return leaves the caller's previous frame
    // in place.
    convertedFrame.Reset();
    Frix::CreateVideoFrame(convertedFrame, qelmediatypes::kPixelFormat_BGRA_4444_8u,
                           static_cast<std::int32_t>(convertedWidth), static_cast<std::int32_t>(convertedHeight),
                           qelmediatypes::kPixelAspectRatio_Square, false, false);
    std::size_t convertedMemory = 0;
    const FramePixels converted = OpenFrame(convertedFrame, convertedMemory);
    if (Frix::VideoFrameManipulators::CopyRect(frame, sourceRect, convertedFrame,
                                               Rect(0, 0, converted.width, converted.height),
                                               static_cast<qelmediatypes::RenderQuality>(4),
                                               fieldMode) != Frix::kResult_Success)
        return false;
    if (!converted.Usable(convertedMemory)) return false;

    // Starting at the top picture row, which is last in memory, with a negative stride lets the
    // image walk the bottom-up frame from top to bottom.
    const auto image = drawing.supplier->CreateImage(
        converted.width, converted.height, -static_cast<std::ptrdiff_t>(converted.rowBytes),
        pennik::kImageFormat_BGRA32Video, converted.Row(0));
    if (!image) return false;

    const qelui::ui::RectF d = QELConversionUtilities::RectToQELRectF32(destRect);
    const qelui::ui::RectF f(0, 0, static_cast<float>(converted.width), static_cast<float>(converted.height));
    SurfaceState keep(*surface);
    // The sizes agree at scale 1, where a plain offset is enough. At scale 2 a destination 100
    // wide has a 200-pixel image, and sx = 0.5 brings it back to 100.
    if (f.width == d.width && f.height == d.height) {
        surface->DrawImage(*image, {d.x, d.y}, opacity);
    } else {
        const float sx = d.width / f.width, sy = d.height / f.height;
        pennik::Matrix3 m = pennik::Matrix3::Identity() * pennik::Matrix3::Translate(-f.x, -f.y);
        if (sx != 1.0f || sy != 1.0f) m = m * pennik::Matrix3::Scale(sx, sy);
        // The move comes after the scaling so that d.x and d.y are not scaled too; the image is
        // then drawn at the origin.
        m = m * pennik::Matrix3::Translate(d.x, d.y);
        surface->SetTransform(m);
        surface->DrawImage(*image, {0, 0}, opacity);
    }
    return true;
}

// For callers with no use for the scaled copy, which is dropped on return.
bool BlitFrame(VideoFrameRef frame, const Rect& sourceRect, DC& dc, const Rect& destRect,
               qelmediatypes::FieldType fieldType, bool unused, float opacity) {
    VideoFrameRef converted;
    return BlitFrame(std::move(frame), sourceRect, dc, destRect, converted, fieldType, unused, opacity);
}

// Draws the buffer unscaled at the origin of destRect; of bufferRect only the size counts. Unless
// plainOverlay is set, coloured pixels first become the inverse of the video beneath them.
bool BlitOffscreen(std::uint32_t* pixels, std::uint32_t rowBytes, const Rect& bufferRect, DC& dc, const Rect& destRect,
                   const Rect& clipRect, bool plainOverlay, VideoFrameRef videoFrame, const Rect& videoRect) {
    const pennik::Pennik drawing = dc.GetPennik();
    // The destination gives only the origin once a clip rectangle is named;
    // without one it is the clip, and an empty one would show nothing (false
    // says so, before the buffer is touched).
    const bool anyClip = clipRect.x != 0 || clipRect.y != 0 || clipRect.width != 0 || clipRect.height != 0;
    if (!drawing.IsValid() || !UsableBuffer(pixels, rowBytes, bufferRect) || (!anyClip && destRect.IsEmpty()) ||
        !drawing.supplier || !drawing.surface)
        return false;

    if (!plainOverlay) {
        // Should the report return, OpenFrame still throws for the null frame.
        if (!videoFrame) qelcore::debug::ReportInputContractViolation("inVideoFrame != NULL", __FILE__, __func__);
        std::size_t memory = 0;
        const FramePixels video = OpenFrame(videoFrame, memory);
        if (!video.Usable(memory)) return false;
        // Only the part of the video rectangle the frame covers is read.
        const std::int64_t vw = std::clamp<std::int64_t>(videoRect.width, 0, video.width);
        const std::int64_t vh = std::clamp<std::int64_t>(videoRect.height, 0, video.height);
        for (std::int32_t i = 0; i < bufferRect.height; ++i) {
            std::uint32_t* row = BufferRow(pixels, rowBytes, i);
            // Widened to 64 bits so that subtracting an extreme videoRect.y cannot overflow. With
            // y = 10, buffer row 12 reads video row 2.
            const std::int64_t dy = static_cast<std::int64_t>(i) - videoRect.y;
            const bool rowInside = dy >= 0 && dy < vh;
            const std::uint32_t* videoRow = rowInside ? video.Row(dy) : nullptr;
            for (std::int32_t j = 0; j < bufferRect.width; ++j) {
                std::uint32_t& p = row[j];
                if ((p & kColourBits) == 0) {
                    // The whole pixel is cleared, alpha included, so that an opaque black one does
                    // not cover what is on the surface.
                    p = 0;
                    continue;
                }
                const std::int64_t dx = static_cast<std::int64_t>(j) - videoRect.x;
                // Video 0xFF204060 becomes 0xFFDFBF9F: the colours are inverted and alpha is
                // forced back to full. Off the video the mark is white.
                p = rowInside && dx >= 0 && dx < vw ? ~videoRow[dx] | kOpaque : 0xFFFFFFFFu;
            }
        }
    }

    const auto image = drawing.supplier->CreateImage(
        bufferRect.width, bufferRect.height, static_cast<std::ptrdiff_t>(rowBytes),
        plainOverlay ? pennik::kImageFormat_BGRA32 : pennik::kImageFormat_BGRA32Video, pixels);
    if (!image) return false;
    SurfaceState keep(*drawing.surface);
    const auto path = drawing.supplier->CreatePath();
    path->AddRect(QELConversionUtilities::RectToQELRectF32(anyClip ? clipRect : destRect));
    drawing.surface->ClipToPath(*path, 1);
    // Told only after the clip is set, so that the destructor undoes it on return or on an
    // exception from DrawImage.
    keep.Clipped();
    drawing.surface->DrawImage(*image, {static_cast<float>(destRect.x), static_cast<float>(destRect.y)}, 1.0f);
    return true;
}

// Like BlitOffscreen, coloured pixels invert the video, but here the zoomed video also fills the
// pixels without colour, and the result is drawn at the origin of bufferRect with no clip.
bool CompositeOffscreenUIontoZoomedVideo(std::uint32_t* pixels, std::uint32_t rowBytes, const Rect& bufferRect,
                                         VideoFrameRef videoFrame, const Rect& zoomedSize, DC& dc,
                                         const Rect& videoDisplayRect) {
    if (!videoFrame) qelcore::debug::ReportInputContractViolation("inVideoFrame != NULL", __FILE__, __func__);
    const pennik::Pennik drawing = dc.GetPennik();
    if (!drawing.IsValid() || !UsableBuffer(pixels, rowBytes, bufferRect) || !drawing.supplier || !drawing.surface)
        return false;
    // An empty display rectangle must stop here, as its sides are divisors below.
    if (videoDisplayRect.IsEmpty() || zoomedSize.IsEmpty()) return false;
    if (zoomedSize.width > Frix::kMaxFrameSide || zoomedSize.height > Frix::kMaxFrameSide) return false;

    std::size_t videoMemory = 0;
    OpenFrame(videoFrame, videoMemory);
    VideoFrameRef zoomed;
    Frix::CreateVideoFrame(zoomed, qelmediatypes::kPixelFormat_BGRA_4444_8u, zoomedSize.width, zoomedSize.height,
                           qelmediatypes::kPixelAspectRatio_Square, false, false);
    std::size_t zoomedMemory = 0;
    const FramePixels z = OpenFrame(zoomed, zoomedMemory);
    if (Frix::VideoFrameManipulators::CopyRect(videoFrame, videoFrame->GetBounds(), zoomed,
                                               Rect(0, 0, zoomedSize.width, zoomedSize.height),
                                               qelmediatypes::RenderQuality::kMax, 2) != Frix::kResult_Success ||
        !z.Usable(zoomedMemory))
        return false;

    // Zoomed pixels per buffer pixel. With a zoomed width of 200 shown over 100 columns from x =
    // 10, sx is 2 and buffer column 30 reads zoomed column 40.
    const float sx = static_cast<float>(zoomedSize.width) / static_cast<float>(videoDisplayRect.width);
    const float sy = static_cast<float>(zoomedSize.height) / static_cast<float>(videoDisplayRect.height);
    // Zoomed column of each buffer column (-1: outside the video).
    std::vector<std::int32_t> columns(static_cast<std::size_t>(bufferRect.width));
    // Worked out once, since the mapping is the same for each row.
    for (std::int32_t j = 0; j < bufferRect.width; ++j) {
        const std::int64_t offset = static_cast<std::int64_t>(j) - videoDisplayRect.x;
        const double col = offset < 0 ? -1.0 : std::trunc(static_cast<float>(offset) * sx);
        // The bound is tested before the cast; in the example above, buffer column 110 gives 200,
        // just past the last column, and so -1.
        columns[static_cast<std::size_t>(j)] = col >= 0 && col < z.width ? static_cast<std::int32_t>(col) : -1;
    }
    for (std::int32_t i = 0; i < bufferRect.height; ++i) {
        const std::int64_t offset = static_cast<std::int64_t>(i) - videoDisplayRect.y;
        const double rowIndex = offset < 0 ? -1.0 : std::trunc(static_cast<float>(offset) * sy);
        const std::uint32_t* videoRow =
            rowIndex >= 0 && rowIndex < z.height ? z.Row(static_cast<std::int64_t>(rowIndex)) : nullptr;
        std::uint32_t* row = BufferRow(pixels, rowBytes, i);
        for (std::int32_t j = 0; j < bufferRect.width; ++j) {
            const std::int32_t col = videoRow ? columns[static_cast<std::size_t>(j)] : -1;
            std::uint32_t& p = row[j];
            if ((p & kColourBits) != 0) {
                p = col >= 0 ? ~videoRow[col] | kOpaque : 0xFFFFFFFFu;
            } else {
                // Video keeps its own alpha here; off the video the pixel turns clear.
                p = col >= 0 ? videoRow[col] : 0u;
            }
        }
    }

    const auto image = drawing.supplier->CreateImage(bufferRect.width, bufferRect.height,
                                                     static_cast<std::ptrdiff_t>(rowBytes),
                                                     pennik::kImageFormat_BGRA32Video, pixels);
    if (!image) return false;
    drawing.surface->DrawImage(*image, {static_cast<float>(bufferRect.x), static_cast<float>(bufferRect.y)}, 1.0f);
    return true;
}

}  // namespace Tuvex::VideoFrameBlit
