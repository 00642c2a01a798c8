#include "WindowLoss.h"

#include <SDL.h>

#include <mutex>
#include <set>

#if defined(CW_TUVEXSDL_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace TuvexSDL {

#if defined(CW_TUVEXSDL_X11)
namespace {

// Xlib calls the error handler on the thread that made the request, and the
// editor talks to X from the UI thread only; the lock keeps a stray caller
// from tearing the set all the same.
struct Losses {
    std::mutex mutex;
    std::set<unsigned long> windows;
    XErrorHandler previous = nullptr;
};

Losses& TheLosses() {
    static Losses losses;
    return losses;
}

// Errors about windows of other clients are noted too; the backend forgets
// them after each look, and the bound keeps them from piling up meanwhile.
constexpr std::size_t kMaxNoted = 256;

void Note(unsigned long window) {
    std::lock_guard lock(TheLosses().mutex);
    auto& windows = TheLosses().windows;
    if (windows.size() >= kMaxNoted) windows.clear();
    windows.insert(window);
}

int OnXError(Display* display, XErrorEvent* error) {
    // Drawing into a window that went away fails as a bad drawable.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        Note(error->resourceid);
        return 0;
    }
    const XErrorHandler previous = TheLosses().previous;
    return previous ? previous(display, error) : 0;
}

}  // namespace

void InstallWindowLossHandler() {
    Losses& losses = TheLosses();
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    // Installed twice, it would hand errors to itself.
    if (previous != OnXError) losses.previous = previous;
}

void WatchForDestroyedWindows() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

void NoteWindowSystemEvent(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify) Note(x.xdestroywindow.window);
}

bool AnyWindowLoss() {
    Losses& losses = TheLosses();
    std::lock_guard lock(losses.mutex);
    return !losses.windows.empty();
}

bool TakeWindowLoss(SDL_Window* window) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Losses& losses = TheLosses();
    std::lock_guard lock(losses.mutex);
    return losses.windows.erase(info.info.x11.window) > 0;
}

void ForgetWindowLosses() {
    Losses& losses = TheLosses();
    std::lock_guard lock(losses.mutex);
    losses.windows.clear();
}
#else
void InstallWindowLossHandler() {}
void WatchForDestroyedWindows() {}
void NoteWindowSystemEvent(const SDL_Event&) {}
bool AnyWindowLoss() { return false; }
bool TakeWindowLoss(SDL_Window*) { return false; }
void ForgetWindowLosses() {}
#endif

}  // namespace TuvexSDL
