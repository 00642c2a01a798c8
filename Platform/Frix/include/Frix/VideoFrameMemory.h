#pragma once
// The two memory interfaces of a frame. Rows are stored bottom-up: picture
// row r of a frame of height h starts at base + (h - 1 - r) * rowBytes.
#include <cstdint>

#include "qelcore/classref/Unknown.h"

namespace Frix {

class IVideoFrameMemoryAccess : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();  // {58D1D4D6-E9FB-4FE0-A8BC-3A3C7634EB3B}
    virtual std::uint8_t* GetBaseAddress() = 0;
    // Bytes from the base address to the end of the pixels.
    virtual std::size_t GetMemorySize() const = 0;
};

class IVideoFrame2DPixelMemoryAccess : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();  // {282D21CF-D8DA-4E4F-82BE-6E9C176CA796}
    virtual std::uint32_t GetRowBytes() const = 0;
};

}  // namespace Frix
