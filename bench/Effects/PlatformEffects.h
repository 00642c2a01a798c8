#pragma once
// The platform's effects as the editor draws them (Dravo::Media::FilterGraphs:
// the picture copied in and out, the graph kept) beside the same filter graph
// driven directly (FilterPeer), on one 1920 x 1080 RGB frame, timed in turn
// in each iteration.
#include "RatioReporter.h"

namespace EffectsBench {

void RegisterPlatformEffects();
// The paired times: ours and the direct graph's, min and median, and their ratio.
void PrintPlatformEffectsTable(const RatioReporter& report);

}  // namespace EffectsBench
