#pragma once
// What a panel's controls tell the guided edit: a control used at a step
// that waits for it, and a drop taken from a tile the step points at. They
// go through the clip-options view's table of steps, whichever panel body
// the control lies in.
#include <string_view>

#include "Tuvex/ViewBase.h"

namespace ClipOptionsBay {

// The control was used: a step that waits for it is done. True when it was.
bool ReportControlUsed(const Tuvex::ViewBase& inside, std::string_view control);
// The tile's item landed where it was dragged: the edit hears of the drop
// (a drop report of 1) when its step points at the tile, and a step that
// waits for the tile is done; any graphic answers a step that takes any.
void ReportTileDropped(const Tuvex::ViewBase& inside, std::string_view tile);
// The tile's item was taken where it was dragged, by a view that reports
// the step itself: the tile stays lit only while its step still shows.
void LeaveTileStepOnceMovedOn(const Tuvex::ViewBase& inside);
// Whether the step showing has a row pointing at the control.
bool StepPointsAt(const Tuvex::ViewBase& inside, std::string_view control);
// A setting the step points at was chosen: the arrow moves on to the
// step's next setting, when it has one.
void PointPastSetting(const Tuvex::ViewBase& inside, std::string_view control);
// The control's work is done where the step pointing at it waits for an
// info-panel report rather than the control's use (a colour picked with an
// eye dropper): the edit hears the report. True when a step pointed there.
bool ReportControlSettled(const Tuvex::ViewBase& inside, std::string_view control);

}  // namespace ClipOptionsBay
