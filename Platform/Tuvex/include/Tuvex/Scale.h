#pragma once
// Display scale. Both factors are read once from the environment variable
// CW_VIEW_SCALE (default 1.0) on first use, before any library computes its
// sizes, and never change afterwards.
namespace Tuvex {

// Multiplies layout sizes given in unscaled pixels.
float GetViewScaleFactor();
// Pixel density of off-screen drawing contexts and converted video frames.
float GetScaleFactor();

}  // namespace Tuvex
