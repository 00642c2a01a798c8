#pragma once
// Display scale: two quantities, each read once from the environment on first
// use (before any library computes its sizes) and never changed afterwards.
// Nonsense values (outside 0.5 to 4) count as 1.0.
namespace Tuvex {

// The UI scale (CW_VIEW_SCALE, default 1.0): layout sizes given in unscaled
// pixels and font sizes are multiplied by it, giving view pixels.
float GetViewScaleFactor();
// Device pixels per view pixel (CW_DEVICE_SCALE, default 1.0): the pixel
// density of window surfaces, off-screen drawing contexts and converted
// video frames.
float GetScaleFactor();

}  // namespace Tuvex
