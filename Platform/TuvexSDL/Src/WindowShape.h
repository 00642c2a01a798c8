#pragma once
// A window's shape given to the window system: the parts of the window where
// the mask's alpha is 0 are left out (drawn through and clicked through).
#include <SDL.h>

#include "Tuvex/PixelBuffer.h"

namespace TuvexSDL {

// Shapes the window (width x height device pixels) by mask, stretched to the
// window; a null mask restores the rectangle. False where the window system
// cannot shape windows: the window then shows as its rectangle.
bool ApplyWindowShape(SDL_Window* window, const Tuvex::PixelBuffer* mask, int width, int height);

}  // namespace TuvexSDL
