/*
 * Renders what the sequence shows beneath a title's track at the title's start time, and returns
 * its pixels, or an empty vector when there is none to give.
 */
#include "TitlerBay/PictureUnder.h"

#include "Recipebox/SyntheticMedia.h"

namespace TitlerBay {

namespace {
// As large as the monitor draws a picture.
constexpr int kLargestSide = 4096;
}  // namespace

std::vector<std::uint8_t> PictureUnder(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& title,
                                       int width, int height) {
    if (!sequence || !title || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return {};
    Recipebox::SyntheticMediaEngine engine(sequence);
    Recipebox::Picture picture;
    engine.RenderBelowTrack(title->GetStart(), title->GetTrackIndex(), width, height, picture);
    // A picture of another size would break the caller's pixel indexing, so it counts as none.
    if (picture.width != width || picture.height != height) return {};
    return std::move(picture.pixels);
}

}  // namespace TitlerBay
