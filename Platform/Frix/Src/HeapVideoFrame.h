/*
 * Declares the frame that owns its pixels and serves them through three interfaces. Its switches
 * are fixed at construction and can hide either memory interface or change the reported row size,
 * while the block itself keeps its true layout.
 */
#pragma once
// A frame whose pixels live in one heap block, rows bottom-up.
#include <memory>

#include "Frix/VideoFrameMemory.h"
#include "Pell/IVideoFrame.h"
#include "qelcore/classref/Unknown.h"

namespace Frix {

class HeapVideoFrame final
    : public qelcore::classref::UnknownImpl<Pell::IVideoFrame, IVideoFrameMemoryAccess, IVideoFrame2DPixelMemoryAccess> {
public:
    HeapVideoFrame(qelmediatypes::PixelFormat format, std::int32_t width, std::int32_t height,
                   const qelmediatypes::PixelAspectRatio& par, bool answersMemory, bool answers2D,
                   std::uint32_t reportedRowBytes);

    qelcore::geom::Rect GetBounds() const override { return {0, 0, mWidth, mHeight}; }
    qelmediatypes::PixelFormat GetPixelFormat() const override { return mFormat; }
    qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const override { return mPar; }
    // The frame keeps ownership; the address is good only while the frame lives.
    std::uint8_t* GetBaseAddress() override { return mPixels.get(); }
    std::size_t GetMemorySize() const override { return mSize; }
    // Zero means no override. Another value changes only this answer, not the allocation or
    // GetMemorySize.
    std::uint32_t GetRowBytes() const override { return mReportedRowBytes ? mReportedRowBytes : mRowBytes; }

    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;

private:
    qelmediatypes::PixelFormat mFormat;
    std::int32_t mWidth;
    std::int32_t mHeight;
    qelmediatypes::PixelAspectRatio mPar;
    std::uint32_t mRowBytes;
    // Members are initialised in declaration order, and the size is computed from mRowBytes and
    // the block from mSize, so these three must stay in this order.
    std::size_t mSize;
    std::unique_ptr<std::uint8_t[]> mPixels;
    bool mAnswersMemory;
    bool mAnswers2D;
    std::uint32_t mReportedRowBytes;
};

}  // namespace Frix
