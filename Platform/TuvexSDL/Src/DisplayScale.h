#pragma once
// The view scale a display asks for, from what the window system reports.

namespace TuvexSDL {

// Dots per inch to a view scale: 96 is 1.0, in steps of a quarter, never
// below 1.0 (window systems that know no physical size report less) nor
// above 4.0. Anything that is not a positive finite number gives 1.0.
float ViewScaleFromDpi(float dpi);

// The scale of the first display SDL knows (1.0 when it reports nothing).
// SDL's video must be initialised.
float QueryDisplayViewScale();

}  // namespace TuvexSDL
