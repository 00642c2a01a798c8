#pragma once
// Display scale: two quantities, each fixed on first use (before any library
// computes its sizes) and never changed afterwards. Nonsense values (outside
// 0.5 to 4) count as 1.0.
namespace Tuvex {

// The UI scale (CW_VIEW_SCALE, else the display's scale, else 1.0): layout
// sizes given in unscaled pixels and font sizes are multiplied by it, giving
// view pixels.
float GetViewScaleFactor();
// The scale of the display the windows go to, offered by a windowing backend
// before the view scale is first read. False when it comes too late (the
// view scale is fixed already) or is outside 0.5 to 4.
bool OfferDisplayViewScale(float scale);
// The largest view scale the screen has room for, set by the start-up before
// the view scale is first read: a larger one (the display's or CW_VIEW_SCALE)
// is lowered to it, but never below 1.0. False when it comes too late or is
// not a positive number.
bool LimitViewScale(float largest);
// Whether the view scale was lowered to fit the screen.
bool IsViewScaleLimited();
// Device pixels per view pixel (CW_DEVICE_SCALE, default 1.0): the pixel
// density of window surfaces, off-screen drawing contexts and converted
// video frames.
float GetScaleFactor();

}  // namespace Tuvex
