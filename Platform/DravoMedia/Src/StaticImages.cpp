// The built-in still pictures, drawn rather than decoded.
#include <atomic>

#include "DravoMedia/StaticImageFactory.h"
#include "DravoMedia/Testing/StaticImages.h"
#include "Frix/VideoFrameMemory.h"

namespace Dravo {
namespace {

constexpr std::int32_t kStaticWidth = 160;
constexpr std::int32_t kStaticHeight = 90;
// The one number that has a picture; any other gets an empty reference.
constexpr std::int32_t kNoThumbnailImage = 2;

// A function-local static is set up on first use, so the flag is ready even for a caller running
// during static initialisation. The query and both test setters share it through this reference.
std::atomic<bool>& UsesStatic() {
    static std::atomic<bool> on{false};
    return on;
}

}  // namespace

Frix::VideoFrameRef StaticImageFactory::LoadVarnStaticImageAtNaturalSize(std::int32_t number) {
    if (number != kNoThumbnailImage) return {};
    Frix::VideoFrameRef frame;
    if (Frix::CreateVideoFrame(frame, qelmediatypes::kPixelFormat_BGRA_4444_8u, kStaticWidth, kStaticHeight,
                               qelmediatypes::kPixelAspectRatio_Square, false, false) != Frix::kResult_Success ||
        !frame)
        return {};
    auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    // Each row gets 160 pixels of 4 bytes, so rows under 640 bytes would be overrun.
    if (!memory || !rows || !memory->GetBaseAddress() || rows->GetRowBytes() < 4u * kStaticWidth) return {};
    for (std::int32_t y = 0; y < kStaticHeight; ++y) {
        // Stepping by the frame's own row length skips any padding after the 640 bytes written.
        std::uint8_t* p = memory->GetBaseAddress() + std::size_t(y) * rows->GetRowBytes();
        for (std::int32_t x = 0; x < kStaticWidth; ++x, p += 4) {
            // x + y is constant along a diagonal, which gives slanted stripes: in row 0, x 0 to 11
            // is light and 12 to 59 dark, and each row shifts the pattern one pixel left.
            const bool band = (x + y) % 60 < 12;
            p[0] = band ? 0xE0 : 0x90;  // blue
            p[1] = band ? 0xD8 : 0x78;  // green
            p[2] = band ? 0xD0 : 0x60;  // red
            p[3] = 0xFF;
        }
    }
    return frame;
}

bool StaticImageFactory::SourceUsesStaticImage(const qelcore::classref::InterfaceRef<>&) { return UsesStatic().load(); }

namespace Testing {
void SetSourcesUseStaticImage(bool on) { UsesStatic().store(on); }
void ResetStaticImages() { UsesStatic().store(false); }
}  // namespace Testing

}  // namespace Dravo
