/*
 * Replaces Xlib's fatal I/O error handler with one that prints a line and leaves through _Exit,
 * which skips atexit handlers as well as destructors.
 */
#include "DisplayLoss.h"

#include <cstdio>
#include <cstdlib>

#if defined(CW_TUVEXSDL_X11)
#include <X11/Xlib.h>
#endif

namespace TuvexSDL {

#if defined(CW_TUVEXSDL_X11)
namespace {
int OnDisplayLost(Display*) {
    std::fputs("TuvexSDL: the display went away; the editor ends.\n", stderr);
    std::fflush(stderr);
    std::_Exit(kExitDisplayLost);
}
}  // namespace

void InstallDisplayLossHandler() { XSetIOErrorHandler(OnDisplayLost); }
#else
void InstallDisplayLossHandler() {}
#endif

}  // namespace TuvexSDL
