#pragma once
// The window's role for the window system (X's WM_WINDOW_ROLE): a name that
// stays while the title changes, by which scripts and tests tell the
// editor's windows apart.
#include <SDL.h>

#include <string>

namespace TuvexSDL {

// False where the window system has no such property (it is then not set).
bool SetWindowRole(SDL_Window* window, const std::string& role);

}  // namespace TuvexSDL
