#pragma once
// A clip's Motion in the monitor and the exports: scaled about its centre
// and moved there, over the tracks below it (what it no longer covers shows
// them). Its parameters animate over the clip's own time.
#include <optional>
#include <string>

#include "BE/IComponent.h"
#include "qelmediatypes/TickTime.h"

namespace Recipebox {

struct ClipMotion {
    double scale = 100.0;      // percent
    double centreX = 50.0;     // percent of the frame's width
    double centreY = 50.0;     // percent of the frame's height
};

// The chain's Motion at a time of the clip; none while it leaves the clip
// where it is (full size, centred).
std::optional<ClipMotion> MotionAt(const BE::Ref<BE::IComponentChain>& chain, qelmediatypes::TickTime clipTime);

// Whether the Motion moves or scales the clip at any time (keyframes, or a
// value off its default): such a clip is drawn through the pictures.
bool HasMotion(const BE::Ref<BE::IComponentChain>& chain);

// A description for Dravo::Media::FilterGraphs::Run: the clip [in1] moved
// over the picture below it [in0], both width x height.
std::string MotionGraph(const ClipMotion& motion, int width, int height);

}  // namespace Recipebox
