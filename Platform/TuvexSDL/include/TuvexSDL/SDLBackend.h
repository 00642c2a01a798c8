#pragma once
// The desktop windowing backend: the framework's top-level windows as real
// windows on an X11 or Wayland desktop, the user's input fed back into the
// framework's routing.
#include <memory>
#include <string>

#include "Tuvex/WindowBackend.h"

namespace TuvexSDL {

// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
bool IsDisplayNamed();

// Opens the display. Null, with a one-line reason in error, when it cannot.
std::unique_ptr<Tuvex::WindowBackend> CreateBackend(std::string& error);

}  // namespace TuvexSDL
