#include "WindowStacking.h"

#include <SDL_syswm.h>

#include <cstddef>
#include <vector>

#if defined(CW_TUVEXSDL_X11)
#include <X11/Xlib.h>
#endif

namespace TuvexSDL {

bool RestackWindows(const std::vector<SDL_Window*>& bottomFirst) {
#if defined(CW_TUVEXSDL_X11)
    if (bottomFirst.empty()) return true;
    Display* display = nullptr;
    // Top first: each is then stacked under the one before it.
    std::vector<::Window> topFirst;
    topFirst.reserve(bottomFirst.size());
    for (auto it = bottomFirst.rbegin(); it != bottomFirst.rend(); ++it) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!*it || !SDL_GetWindowWMInfo(*it, &info) || info.subsystem != SDL_SYSWM_X11) return false;
        display = info.info.x11.display;
        topFirst.push_back(info.info.x11.window);
    }
    // Each goes directly under the one above it; the topmost stays where it
    // is among other clients' windows. Through the window manager where there
    // is one (a window it has framed is no sibling of the others).
    for (std::size_t i = 1; i < topFirst.size(); ++i) {
        XWindowChanges changes{};
        changes.sibling = topFirst[i - 1];
        changes.stack_mode = Below;
        XReconfigureWMWindow(display, topFirst[i], DefaultScreen(display), CWSibling | CWStackMode, &changes);
    }
    XFlush(display);
    return true;
#else
    (void)bottomFirst;
    return false;
#endif
}

}  // namespace TuvexSDL
