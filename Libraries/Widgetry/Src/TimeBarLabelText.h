#pragma once
// The text of a ruler label: the time in the display's format.
#include "Tuvex/Types.h"
#include "Widgetry/TimeBarTimecodeStyle.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TickTime.h"
#include "qelmediatypes/TimeDisplay.h"

namespace Tuvex::timebar {

// "HH:MM:SS:FF" (";" before the frames in the drop-frame formats at 29.97
// and 59.94, whose frame numbers skip as drop-frame counting does), a frame
// count, "HH:MM:SS:nnnnn" in samples or "HH:MM:SS.mmm"; a zero hours field
// is left out when the style's first field is 0. Negative times get a "-".
PlatformString LabelText(qelmediatypes::TickTime time, const qelmediatypes::FrameRate& rate,
                         qelmediatypes::TimeDisplay display, const TimeBarTimecodeStyle& style);

}  // namespace Tuvex::timebar
