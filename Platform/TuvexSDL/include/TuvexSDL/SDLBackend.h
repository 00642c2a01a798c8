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

// The editor loads this library (and the display and sound libraries under
// it) only when it shows windows on a desktop, and finds this entry by name.
inline constexpr char kInstallBackendExportName[] = "TuvexSDL_InstallBackend";
using InstallBackendFunction = bool (*)(std::string* error);

}  // namespace TuvexSDL

// Opens the display and makes it the framework's window backend. False, with
// a one-line reason in error, when it cannot (the backend stays as it was).
extern "C" __attribute__((visibility("default"))) bool TuvexSDL_InstallBackend(std::string* error);
