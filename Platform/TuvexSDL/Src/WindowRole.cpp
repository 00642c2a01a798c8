/*
 * Writes the role as a text property on the X window behind an SDL window, replacing any earlier
 * value.
 */
#include "WindowRole.h"

#include <SDL_syswm.h>

#if defined(CW_TUVEXSDL_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace TuvexSDL {

bool SetWindowRole(SDL_Window* window, const std::string& role) {
#if defined(CW_TUVEXSDL_X11)
    SDL_SysWMinfo info;
    // SDL fills the struct only when the caller's version is set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "WM_WINDOW_ROLE", False);
    XChangeProperty(display, info.info.x11.window, property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(role.data()), int(role.size()));
    // Xlib buffers requests; this sends them without waiting for an answer.
    XFlush(display);
    return true;
#else
    (void)window;
    (void)role;
    return false;
#endif
}

}  // namespace TuvexSDL
