/*
 * Lets the frame code read the test switches and record copies.
 */
#pragma once
#include "Frix/Testing/FrameTesting.h"

namespace Frix::Testing {
FrameFaults CurrentFrameFaults();
void RecordCopyRect(qelmediatypes::RenderQuality quality, int fieldMode);
}  // namespace Frix::Testing
