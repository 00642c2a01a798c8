/*
 * Holds a picture as premultiplied 0xAARRGGBB pixels in one zeroed block, and reads and writes it
 * as PNG. The constructors get their memory from AllocatePixels, and FreePixels later reads the
 * header in front of the pixels to release it the same way. Reading goes through cairo, from a
 * file or from memory, and ends in FromSurface, which converts to the buffer's own format; writing
 * goes row by row through PngWriter. An empty buffer has no pixels and both sizes 0, and is also
 * what a failed read returns.
 */
#include "Tuvex/PixelBuffer.h"

#include <cairo.h>
#include <sys/mman.h>

#include "Limits.h"
#include "PngWriter.h"
#include "qelcore/debug/Debug.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace Tuvex {

namespace {
// Every buffer's pixels follow a small header that says how they were
// allocated (64 bytes keep the pixels aligned for the drawing library's
// vector code). A large buffer is mapped straight from the system: its pages
// are zero and cost no memory until drawn on, and they go back to the system
// when it is freed. The heap's calloc clears memory it reuses page by page,
// so a full-window buffer from the heap would be resident before its first
// paint. Small buffers come from the heap.
constexpr std::size_t kPixelHeaderBytes = 64;
constexpr std::size_t kMappedBufferBytes = 256 * 1024;

// The block starts with its mapped length, or 0 when it came from the heap. With the 64 header
// bytes, 256 by 256 pixels need 262208 bytes and are mapped, while 255 by 256 need 261184 and come
// from the heap. Both ways give zeroed memory, which lets the constructor skip a fill of 0.
std::uint32_t* AllocatePixels(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t) + kPixelHeaderBytes;
    void* block = nullptr;
    std::size_t mappedBytes = 0;
    if (bytes >= kMappedBufferBytes) {
        block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        mappedBytes = bytes;
    } else {
        block = std::calloc(1, bytes);
        if (!block) throw std::bad_alloc();
    }
    std::memcpy(block, &mappedBytes, sizeof mappedBytes);
    return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(block) + kPixelHeaderBytes);
}
}  // namespace

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)) {
    if (!internal::IsSurfaceSizeAllowed(mWidth, mHeight)) {
        qelcore::debug::ReportInputContractViolation("pixel buffer size within limits", __FILE__, __func__);
        mWidth = mHeight = 0;
    }
    // A 0 by 5 request is stored as 0 by 0, so no buffer without pixels keeps a size.
    if (mWidth == 0 || mHeight == 0) mWidth = mHeight = 0;
    const std::size_t count = std::size_t(mWidth) * std::size_t(mHeight);
    if (count == 0) return;
    mPixels.reset(AllocatePixels(count));
    if (fill != 0) std::fill_n(mPixels.get(), count, fill);
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : mWidth(other.mWidth), mHeight(other.mHeight) {
    const std::size_t count = std::size_t(mWidth) * std::size_t(mHeight);
    if (count == 0) return;
    mPixels.reset(AllocatePixels(count));
    std::memcpy(mPixels.get(), other.mPixels.get(), count * sizeof(std::uint32_t));
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    // The copy is finished before anything is replaced, so if its allocation throws, this buffer
    // keeps its old picture.
    if (this != &other) *this = PixelBuffer(other);
    return *this;
}

// The pointer must be one AllocatePixels returned, since the header is read from the 64 bytes
// before it.
void PixelBuffer::FreePixels::operator()(std::uint32_t* p) const noexcept {
    if (!p) return;
    unsigned char* block = reinterpret_cast<unsigned char*>(p) - kPixelHeaderBytes;
    std::size_t mappedBytes = 0;
    std::memcpy(&mappedBytes, block, sizeof mappedBytes);
    if (mappedBytes)
        munmap(block, mappedBytes);
    else
        std::free(block);
}

Color PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color(0, 0, 0, 0);
    const std::uint32_t p = Raw(x, y);
    const unsigned a = p >> 24;
    if (a == 0) return Color(0, 0, 0, 0);
    // Undoes the premultiplication, rounded to nearest: channel 64 at alpha 128 gives (16320 + 64)
    // / 128 = 128. The cap matters for a channel larger than its alpha, which would otherwise
    // overflow the byte.
    auto un = [a](unsigned c) { return std::uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
    return Color(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), std::uint8_t(a));
}

namespace {
using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

PixelBuffer FromSurface(cairo_surface_t* s) {
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return {};
    // Every PNG becomes premultiplied ARGB32, whatever its own format.
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (w <= 0 || h <= 0) return {};
    PixelBuffer out(w, h);
    // This surface has no pixels of its own: cairo draws straight into the buffer that is
    // returned.
    SurfacePtr conv(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.Data()),
                                                        CAIRO_FORMAT_ARGB32, w, h, w * 4),
                    cairo_surface_destroy);
    cairo_t* cr = cairo_create(conv.get());
    // Source replaces the target, alpha included, instead of blending over it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Drawing still pending must reach the buffer before it is handed out.
    cairo_surface_flush(conv.get());
    return out;
}

struct ReadCursor {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

cairo_status_t ReadChunk(void* closure, unsigned char* out, unsigned int length) {
    auto* c = static_cast<ReadCursor*>(closure);
    // A chunk is copied whole or not at all. The position never passes the size, so the
    // subtraction cannot wrap.
    if (c->size - c->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, c->data + c->pos, length);
    c->pos += length;
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

bool PixelBuffer::WritePNG(const std::string& path) const {
    if (IsEmpty()) return false;
    const std::size_t count = std::size_t(mWidth) * std::size_t(mHeight);
    // A single pixel with alpha below 255 makes the whole picture RGBA.
    const bool opaque = std::all_of(mPixels.get(), mPixels.get() + count, [](std::uint32_t p) { return p >> 24 == 255; });
    internal::PngWriter writer(path, mWidth, mHeight, opaque);
    // The loop stops at the first failure; Finish then returns false and the writer's destructor
    // removes the file.
    for (int y = 0; y < mHeight && writer.IsGood(); ++y) writer.WriteRow(mPixels.get() + std::size_t(y) * mWidth);
    return writer.Finish();
}

PixelBuffer PixelBuffer::ReadPNG(const std::string& path) {
    SurfacePtr s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    return FromSurface(s.get());
}

PixelBuffer PixelBuffer::DecodePNG(const std::uint8_t* data, std::size_t size) {
    // Fewer bytes than the PNG signature cannot be a picture.
    if (!data || size < 8) return {};
    ReadCursor cursor{data, size, 0};
    SurfacePtr s(cairo_image_surface_create_from_png_stream(ReadChunk, &cursor), cairo_surface_destroy);
    return FromSurface(s.get());
}

}  // namespace Tuvex
