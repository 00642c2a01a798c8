#pragma once
// Adjustment layers in the frames of the monitor and the exports: a layer
// draws nothing of its own; its picture effects change the frame made of
// the clips under it, while it lies over the time.
#include <cstdint>
#include <span>

#include "BE/ITrackItem.h"
#include "DravoMedia/FilterGraphs.h"
#include "Recipebox/SyntheticMedia.h"

namespace Recipebox {

struct AdjustmentLayer {
    std::int64_t start = 0;  // ticks
    std::int64_t end = 0;
    std::int32_t track = 0;
    BE::Ref<BE::ITrackItem> item;  // its effects, read at each frame
};

// Whether a layer lies over ticks: the frame is then drawn, never passed
// through as a movie's own planes.
bool AdjustmentLayerAt(std::span<const AdjustmentLayer> layers, std::int64_t ticks);

// Runs the picture effects of the layers lying over ticks, from the lowest
// layer up, over the frame drawn from the clips (topTrack: the video track
// of its topmost drawn clip, -1 when none). A layer under a drawn clip is
// hidden by it and changes nothing. Effects that cannot run leave the frame
// as it is.
void ApplyAdjustmentLayers(std::span<const AdjustmentLayer> layers, std::int64_t ticks, std::int32_t topTrack,
                           Dravo::Media::FilterGraphs& graphs, Picture& frame);

}  // namespace Recipebox
