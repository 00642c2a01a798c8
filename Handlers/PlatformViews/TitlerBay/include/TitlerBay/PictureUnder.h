#pragma once
// The picture a title is drawn over, rendered by the media engine the
// monitor and the exports use: the tracks below the title's track at the
// title's first frame (for a freeze-frame background, the frame it holds).
#include <cstdint>
#include <vector>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace TitlerBay {

// RGB rows (3 bytes a pixel, top-down) of width x height; empty without a
// sequence or title, or for a size the engine does not draw.
std::vector<std::uint8_t> PictureUnder(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& title,
                                       int width, int height);

}  // namespace TitlerBay
