#pragma once
// PNG files written a row at a time, so a picture need never be whole in
// memory. Pictures are written for looking at: the fastest deflate level,
// each row filtered against the one above (flat and repeated interface
// areas then cost almost nothing).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Tuvex::internal {

// The eight bytes every PNG file begins with.
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

class PngWriter {
public:
    // Opaque pictures are written as RGB, the others as RGBA.
    PngWriter(const std::string& path, int width, int height, bool opaque);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // False once anything failed (the file could not be created or written).
    bool IsGood() const { return mGood; }
    // One row of premultiplied 0xAARRGGBB pixels, top row first.
    void WriteRow(const std::uint32_t* pixels);
    // Ends the file; true when every row was given and everything was written.
    // Without it (or when it fails) the file is removed.
    bool Finish();

private:
    struct Deflater;
    void Deflate(const std::uint8_t* data, std::size_t size, bool last);
    void WriteChunk(const char type[4], const std::uint8_t* data, std::size_t size);

    std::string mPath;
    int mWidth;
    int mHeight;
    int mRowsWritten = 0;
    bool mOpaque;
    bool mGood = true;
    bool mFinished = false;
    bool mCreated = false;  // the file is this writer's, to remove on failure
    std::FILE* mFile = nullptr;
    std::unique_ptr<Deflater> mDeflater;
    std::vector<std::uint8_t> mRow;       // filter byte and the row's bytes, filtered
    std::vector<std::uint8_t> mCurrent;   // this row, unfiltered
    std::vector<std::uint8_t> mPrevious;  // the row above, unfiltered
    std::vector<std::uint8_t> mOut;       // deflated bytes for the next IDAT chunk
    std::size_t mOutUsed = 0;
};

}  // namespace Tuvex::internal
