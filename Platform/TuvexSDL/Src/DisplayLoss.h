#pragma once
// What happens when the desktop's display goes away under the editor.

namespace TuvexSDL {

// The editor's exit status when its display is lost.
inline constexpr int kExitDisplayLost = 3;

// On X11 a lost connection cannot be survived (the window system's library
// ends the process after its handler). Installs a handler that says so in
// one line and ends the editor with kExitDisplayLost, without running
// destructors that would talk to the dead connection. Does nothing where
// X11 is not built in.
void InstallDisplayLossHandler();

}  // namespace TuvexSDL
