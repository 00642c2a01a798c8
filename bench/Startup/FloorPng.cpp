/*
 * Turns a cairo image surface of 32-bit pixels into an opaque RGB PNG file. The pixels go through
 * row by row: the top byte of each is dropped, the colours are differenced against the row above,
 * and the result is fed to a single zlib stream. Compressed bytes gather in a buffer that outlives
 * the rows and go out as an IDAT chunk when it is full or the stream ends. A failed step stops the
 * work and comes back to the caller as false.
 */
#include "FloorPng.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace StartupFloor {

namespace {

// Per row one loop that lays out the colours and one that filters them.
constexpr std::size_t kIdatBytes = 16 * 1024;

void PutBigEndian(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

// The checksum covers the type and the data, not the length. An empty chunk such as IEND must skip
// the second crc32 call: given a null buffer, zlib returns its starting value, and the type's
// checksum would be lost.
bool Chunk(std::FILE* file, const char* type, const unsigned char* data, std::size_t size) {
    unsigned char head[8], tail[4];
    PutBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head, 1, 8, file) == 8 && (!size || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

// The zeroed z_stream makes zlib use its own allocator; deflateInit reads those fields.
struct Idat {
    z_stream z{};
    unsigned char out[kIdatBytes];
    std::size_t used = 0;
};

// Output short of a full buffer stays in idat for the next call, so chunks break by size, not by
// row. Z_BUF_ERROR is no failure here: it only says that the extra turn after a full buffer found
// nothing more to write.
bool Deflate(std::FILE* file, Idat& idat, unsigned char* data, std::size_t size, bool last) {
    idat.z.next_in = data;
    idat.z.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    do {
        idat.z.next_out = idat.out + idat.used;
        idat.z.avail_out = static_cast<uInt>(kIdatBytes - idat.used);
        result = deflate(&idat.z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) return false;
        idat.used = kIdatBytes - idat.z.avail_out;
        if (idat.used == kIdatBytes || (last && result == Z_STREAM_END && idat.used > 0)) {
            if (!Chunk(file, "IDAT", idat.out, idat.used)) return false;
            idat.used = 0;
        }
    } while (idat.z.avail_out == 0 || (last && result != Z_STREAM_END));
    return true;
}

bool WriteOpaquePng(std::FILE* file, const unsigned char* pixels, int width, int height, int stride) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    if (std::fwrite(signature, 1, 8, file) != 8 || !Chunk(file, "IHDR", header, sizeof header)) return false;
    Idat idat;
    if (deflateInit(&idat.z, Z_BEST_SPEED) != Z_OK) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> row(rowBytes + 1, 2), current(rowBytes), above(rowBytes, 0);  // 2: the Up filter
    bool good = true;
    for (int y = 0; good && y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
        unsigned char* rgb = current.data();
        for (int x = 0; x < width; ++x, rgb += 3) {
            rgb[0] = static_cast<unsigned char>(in[x] >> 16);
            rgb[1] = static_cast<unsigned char>(in[x] >> 8);
            rgb[2] = static_cast<unsigned char>(in[x]);
        }
        unsigned char* out = row.data() + 1;
        // The difference wraps at 256: a 10 below a 12 is stored as 254. The first row is set
        // against zeros and so keeps its values.
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<unsigned char>(current[i] - above[i]);
        // The unfiltered row becomes the next row's reference; the older one is overwritten.
        current.swap(above);
        good = Deflate(file, idat, row.data(), row.size(), false);
    }
    good = good && Deflate(file, idat, nullptr, 0, true) && Chunk(file, "IEND", nullptr, 0);
    deflateEnd(&idat.z);
    return good;
}

}  // namespace

bool WritePng(cairo_surface_t* surface, const char* path) {
    cairo_surface_flush(surface);
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = WriteOpaquePng(file, cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                                        cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
    // fclose stands first so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

}  // namespace StartupFloor
