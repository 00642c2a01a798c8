#include "EncodedPicture.h"

#include <cstring>

#include "Limits.h"
#include "PngWriter.h"

namespace Tuvex::internal {

namespace {
std::uint32_t BigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// The signature, then the IHDR chunk of 13 bytes: width and height first.
Extent HeaderSize(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 8 + 8 + 13 || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return {};
    if (BigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return {};
    const std::uint32_t width = BigEndian(data + 16), height = BigEndian(data + 20);
    if (width == 0 || height == 0 || width > std::uint32_t(kMaxSurfaceSide) || height > std::uint32_t(kMaxSurfaceSide) ||
        !IsSurfaceSizeAllowed(int(width), int(height)))
        return {};
    return {int(width), int(height)};
}
}  // namespace

EncodedPicture::EncodedPicture(const std::uint8_t* data, std::size_t size) : mSize(HeaderSize(data, size)) {
    if (IsPicture()) mBytes.assign(data, data + size);
}

const PixelBuffer& EncodedPicture::Pixels() const {
    std::call_once(mDecoded, [this] {
        PixelBuffer decoded = PixelBuffer::DecodePNG(mBytes.data(), mBytes.size());
        // Drawn at the header's size: pixels of another size would draw
        // outside what the layout made room for.
        if (decoded.Width() == mSize.width && decoded.Height() == mSize.height) mPixels = std::move(decoded);
    });
    return mPixels;
}

}  // namespace Tuvex::internal
