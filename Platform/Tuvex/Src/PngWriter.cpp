/*
 * Writes a PNG file one row at a time, holding only the current row, the row above and a fixed
 * output buffer. The constructor writes the signature and the header chunk; each WriteRow unpacks
 * the pixels, filters them against the row above and deflates them into IDAT chunks; Finish
 * flushes the stream and closes the file. Exactly as many rows as the height must come before
 * Finish. Any failure clears mGood, which stops further output, and the destructor removes a file
 * that was not finished.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace Tuvex::internal {

namespace {
constexpr std::uint8_t kFilterUp = 2;
constexpr std::size_t kIdatChunkBytes = 16 * 1024;

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

// Un-premultiplied, rounded as the drawing library does when it writes PNGs.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    // Alpha must not be 0 here; PackTranslucent handles that case before calling.
    return std::uint8_t(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

void PackOpaque(const std::uint32_t* __restrict pixels, int width, std::uint8_t* __restrict out) {
    for (int x = 0; x < width; ++x, out += 3) {
        const std::uint32_t p = pixels[x];
        out[0] = std::uint8_t(p >> 16);
        out[1] = std::uint8_t(p >> 8);
        out[2] = std::uint8_t(p);
    }
}

void PackTranslucent(const std::uint32_t* __restrict pixels, int width, std::uint8_t* __restrict out) {
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t p = pixels[x];
        const std::uint32_t a = p >> 24;
        std::uint8_t r = std::uint8_t(p >> 16), g = std::uint8_t(p >> 8), b = std::uint8_t(p);
        if (a != 255) {
            r = a ? Unpremultiply(r, a) : 0;
            g = a ? Unpremultiply(g, a) : 0;
            b = a ? Unpremultiply(b, a) : 0;
        }
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = std::uint8_t(a);
    }
}

// Each byte less the byte above it.
void FilterUp(const std::uint8_t* __restrict row, const std::uint8_t* __restrict above, std::uint8_t* __restrict out,
              std::size_t size) {
    // The difference wraps modulo 256, and a reader undoes it by adding: 10 below 12 is stored as
    // 254, and 254 + 12 gives 10 again.
    for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(row[i] - above[i]);
}
}  // namespace

struct PngWriter::Deflater {
    z_stream stream{};
    // Set only after deflateInit succeeded, so the destructor never ends a stream that was not
    // started.
    bool open = false;
    ~Deflater() {
        if (open) deflateEnd(&stream);
    }
};

PngWriter::PngWriter(const std::string& path, int width, int height, bool opaque)
    : mPath(path), mWidth(width), mHeight(height), mOpaque(opaque), mDeflater(std::make_unique<Deflater>()) {
    if (width <= 0 || height <= 0) {
        mGood = false;
        return;
    }
    const std::size_t rowBytes = std::size_t(width) * (opaque ? 3 : 4);
    // The first byte names the filter and is set just once, as WriteRow rewrites only the bytes
    // after it.
    mRow.assign(rowBytes + 1, kFilterUp);
    mCurrent.resize(rowBytes);
    // PNG treats the row above the first one as zeros, so the first row passes through the filter
    // unchanged.
    mPrevious.assign(rowBytes, 0);
    mOut.resize(kIdatChunkBytes);
    mFile = std::fopen(path.c_str(), "wb");
    mCreated = mFile != nullptr;
    if (!mFile || deflateInit(&mDeflater->stream, Z_BEST_SPEED) != Z_OK) {
        mGood = false;
        return;
    }
    mDeflater->open = true;
    std::uint8_t header[13];
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header + 4, std::uint32_t(height));
    header[8] = 8;                 // bits per channel
    header[9] = opaque ? 2 : 6;    // RGB or RGBA
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced
    if (std::fwrite(kPngSignature, 1, sizeof kPngSignature, mFile) != sizeof kPngSignature) mGood = false;
    WriteChunk("IHDR", header, sizeof header);
}

PngWriter::~PngWriter() {
    if (mFile) std::fclose(mFile);
    // Covers both a failure and a writer dropped before Finish. The file is closed first, and one
    // that could not be opened is left alone.
    if (mCreated && !mFinished) std::remove(mPath.c_str());
}

void PngWriter::WriteRow(const std::uint32_t* pixels) {
    // A row too many is an error as well, and makes Finish fail.
    if (!mGood || mRowsWritten >= mHeight) {
        mGood = false;
        return;
    }
    // The row is laid out unfiltered first and then filtered as a whole: two
    // plain loops over buffers that cannot overlap, instead of one that
    // re-reads every member through the byte pointers it writes.
    if (mOpaque)
        PackOpaque(pixels, mWidth, mCurrent.data());
    else
        PackTranslucent(pixels, mWidth, mCurrent.data());
    FilterUp(mCurrent.data(), mPrevious.data(), mRow.data() + 1, mPrevious.size());
    // This row becomes the one above without a copy; the stale bytes now in mCurrent are
    // overwritten by the next row.
    mCurrent.swap(mPrevious);
    ++mRowsWritten;
    Deflate(mRow.data(), mRow.size(), false);
}

// Output that does not fill the buffer stays there for the next call, so a chunk can hold parts of
// several rows. With last set, the loop runs until zlib reports the end of the stream and the
// remainder goes out as a shorter chunk.
void PngWriter::Deflate(const std::uint8_t* data, std::size_t size, bool last) {
    z_stream& z = mDeflater->stream;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    int result = Z_OK;
    do {
        // Each full output buffer is one IDAT chunk, written as it fills.
        z.next_out = mOut.data() + mOutUsed;
        z.avail_out = uInt(mOut.size() - mOutUsed);
        result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) {
            mGood = false;
            return;
        }
        mOutUsed = mOut.size() - z.avail_out;
        if (mOutUsed == mOut.size() || (last && result == Z_STREAM_END && mOutUsed > 0)) {
            WriteChunk("IDAT", mOut.data(), mOutUsed);
            // Emptied only after the chunk is written; a buffer left full would give zlib no room
            // on the next pass.
            mOutUsed = 0;
        }
    } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
}

void PngWriter::WriteChunk(const char type[4], const std::uint8_t* data, std::size_t size) {
    if (!mGood) return;
    std::uint8_t head[8];
    PutBigEndian(head, std::uint32_t(size));
    std::copy(type, type + 4, head + 4);
    uLong crc = crc32(0, head + 4, 4);
    // The checksum covers the type and the data but not the length. Empty chunks pass a null
    // pointer, for which crc32 would return its start value and lose the type's checksum.
    if (size) crc = crc32(crc, data, uInt(size));
    std::uint8_t tail[4];
    PutBigEndian(tail, std::uint32_t(crc));
    if (std::fwrite(head, 1, 8, mFile) != 8 || (size && std::fwrite(data, 1, size, mFile) != size) ||
        std::fwrite(tail, 1, 4, mFile) != 4)
        mGood = false;
}

bool PngWriter::Finish() {
    if (!mGood || mRowsWritten != mHeight || mFinished) return false;
    Deflate(nullptr, 0, true);
    WriteChunk("IEND", nullptr, 0);
    // Closing flushes what the C library still buffers, so an error here, such as a full disk,
    // counts as a failed write. The pointer is cleared either way, so the destructor does not
    // close it twice.
    const bool closed = std::fclose(mFile) == 0;
    mFile = nullptr;
    mGood = mGood && closed;
    mFinished = mGood;
    return mGood;
}

}  // namespace Tuvex::internal
