#pragma once
// A clip's Motion in the monitor and the exports: scaled about its centre
// and moved there, over the tracks below it (what it no longer covers shows
// them). Its parameters animate over the clip's own time. Only the clip's
// picture moves: the bars beside a picture of another shape are not part of
// it, so the tracks below show there too.
#include <optional>
#include <string>
#include <string_view>

#include "BE/IComponent.h"
#include "qelmediatypes/TickTime.h"

namespace Recipebox {

struct ClipMotion {
    double scale = 100.0;      // percent
    double centreX = 50.0;     // percent of the frame's width
    double centreY = 50.0;     // percent of the frame's height
};

// Where a clip's picture lies in its frame, fitted with its shape kept;
// outside it the tracks below show.
struct PictureArea {
    int left = 0, top = 0, width = 0, height = 0;
    bool Fills(int frameWidth, int frameHeight) const {
        return left == 0 && top == 0 && width == frameWidth && height == frameHeight;
    }
};

// The chain's Motion at a time of the clip; none while it leaves the clip
// where it is (full size, centred).
std::optional<ClipMotion> MotionAt(const BE::Ref<BE::IComponentChain>& chain, qelmediatypes::TickTime clipTime);

// Whether the Motion moves or scales the clip at any time (keyframes, or a
// value off its default): such a clip is drawn through the pictures.
bool HasMotion(const BE::Ref<BE::IComponentChain>& chain);

// A description for Dravo::Media::FilterGraphs::Run: the picture of the
// clip (its area of the frame) moved over the picture below it [in0], both
// width x height. The clip is [in1], or what the graph's section clip ends
// in (a keyed clip's picture with its opacity as alpha, which goes along).
std::string MotionGraph(const ClipMotion& motion, int width, int height, const PictureArea& picture,
                        std::string_view clip = "[in1]");

}  // namespace Recipebox
