#pragma once
// The window system's stacking of the editor's windows, made to match the
// framework's order of top-level windows (the order clicks are hit-tested in).
#include <SDL.h>

#include <vector>

namespace TuvexSDL {

// Stacks the windows in this order, bottom first, each directly above the
// one before. False where the window system gives clients no say over its
// stacking: the windows then stay where it put them.
bool RestackWindows(const std::vector<SDL_Window*>& bottomFirst);

}  // namespace TuvexSDL
