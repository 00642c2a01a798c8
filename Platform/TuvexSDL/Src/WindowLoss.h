#pragma once
// Windows that another client destroyed under the editor (a window manager's
// kill, a script's windowclose). The X server then answers the window's
// later requests, SDL's own included, with BadWindow; Xlib's default answer
// to that ends the process. Here such errors are taken as word that the
// window is gone, and the backend closes it as a user's close would.
#include <cstdint>

union SDL_Event;
struct SDL_Window;

namespace TuvexSDL {

// Installs the X error handler that notes BadWindow and BadDrawable errors
// (drawing into a window that is gone) instead of ending the process, and
// passes every other error to the handler it replaces. Call it before SDL's
// video starts: SDL puts its own handler in front, which hands errors on to
// this one, and puts this one back when its video ends, when errors of
// requests made before the window went may still come in. Does nothing
// where X11 is not built in.
void InstallWindowLossHandler();

// Asks SDL for the window system's events, so that a window's destruction
// is seen even when no request of the editor's failed. Call it once SDL's
// X11 video runs.
void WatchForDestroyedWindows();

// Notes the window that the event reports destroyed (another kind of event
// changes nothing).
void NoteWindowSystemEvent(const SDL_Event& event);

// Whether any window was noted gone (cheap; the backend asks every pass).
bool AnyWindowLoss();

// Whether the window system window behind the SDL window was destroyed from
// outside; the note is consumed.
bool TakeWindowLoss(SDL_Window* window);

// Drops the notes no window took (windows of other clients, windows already
// gone on this side).
void ForgetWindowLosses();

}  // namespace TuvexSDL
