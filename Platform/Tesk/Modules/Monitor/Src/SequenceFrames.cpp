/*
 * Renders a sequence's picture at a given time and size into a bitmap. The last good frame is
 * kept, so asking again for the same time and size renders nothing, and the engine is made on the
 * first frame needed after SetSequence has dropped both.
 */
#include "WatchBay/SequenceFrames.h"

#include "Recipebox/SyntheticMedia.h"
#include "Tuvex/PixelBuffer.h"

namespace WatchBay {

SequenceFrames::SequenceFrames() = default;
SequenceFrames::~SequenceFrames() = default;

void SequenceFrames::SetSequence(BE::Ref<BE::ISequence> sequence) {
    mSequence = std::move(sequence);
    // The engine reads the clips when it is made: an edit needs a new one.
    mEngine.reset();
    mKept = {};
    mKeptWidth = mKeptHeight = 0;
}

Tuvex::Bitmap SequenceFrames::FrameAt(qelmediatypes::TickTime time, int width, int height) {
    if (!mSequence || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    if (mKept.IsValid() && time == mKeptTime && width == mKeptWidth && height == mKeptHeight) return mKept;
    if (!mEngine) mEngine = std::make_unique<Recipebox::SyntheticMediaEngine>(mSequence);
    Recipebox::Picture picture;
    mEngine->RenderFrame(time, width, height, picture);
    ++mRenders;
    // A picture of another size, or without exactly three bytes a pixel, gives an empty bitmap;
    // the frame kept before stays.
    if (picture.width != width || picture.height != height ||
        picture.pixels.size() != std::size_t(width) * std::size_t(height) * 3)
        return {};
    auto pixels = std::make_shared<Tuvex::PixelBuffer>(width, height);
    const std::uint8_t* in = picture.pixels.data();
    // Three bytes become one opaque 32-bit pixel, the first byte highest: 10, 20, 30 gives
    // 0xFF0A141E.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, in += 3)
            pixels->SetRaw(x, y, 0xFF000000u | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2]);
    mKept = Tuvex::Bitmap(std::move(pixels));
    mKeptTime = time;
    mKeptWidth = width;
    mKeptHeight = height;
    return mKept;
}

}  // namespace WatchBay
