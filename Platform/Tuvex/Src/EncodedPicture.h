#pragma once
// A picture kept as its PNG bytes and decoded the first time its pixels are
// wanted: a view loads every picture of its states and controls when it is
// made, and most of them are never drawn in a run.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace Tuvex::internal {

class EncodedPicture {
public:
    // The size from the PNG header; empty (and IsPicture false) for bytes
    // that do not start as a PNG does.
    EncodedPicture(const std::uint8_t* data, std::size_t size);

    bool IsPicture() const { return !mSize.IsEmpty(); }
    Extent Size() const { return mSize; }
    // Decoded on the first call, from any thread; an empty buffer when the
    // data turns out not to decode.
    const PixelBuffer& Pixels() const;
    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }

private:
    std::vector<std::uint8_t> mBytes;
    Extent mSize;
    mutable std::once_flag mDecoded;
    mutable PixelBuffer mPixels;
};

}  // namespace Tuvex::internal
