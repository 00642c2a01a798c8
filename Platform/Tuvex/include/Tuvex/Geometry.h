#pragma once
// Geometry helpers: fitting and conversions to the window layer's geometry.
#include "Tuvex/Types.h"
#include "qelui/ui/Events.h"

namespace Tuvex {

// The largest rectangle with source's proportions inside target, centred.
// An empty source or target gives an empty rectangle at target's centre.
Rect FitRectInRect(const Rect& source, const Rect& target);

namespace QELConversionUtilities {
qelui::ui::Rect32 RectToQELRect32(const Rect& r);
Rect QELRect32ToRect(const qelui::ui::Rect32& r);
qelui::ui::RectF RectToQELRectF(const Rect& r);
// The same, under the name the drawing calls use (32-bit floats).
inline qelui::ui::RectF RectToQELRectF32(const Rect& r) { return RectToQELRectF(r); }
// Each edge rounded to the nearest whole pixel (halves up).
Rect QELRectFToRect(const qelui::ui::RectF& r);
}  // namespace QELConversionUtilities

}  // namespace Tuvex
