/*
 * Turns the dots per inch a display reports into a view scale. Under SDL's x11 driver it opens a
 * short-lived X connection of its own and reads the resource string, then the screen's measured
 * size; under other drivers it asks SDL. Both paths end in the same rounding and clamping, where 0
 * stands for unknown.
 */
#include "DisplayScale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(CW_TUVEXSDL_X11)
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

namespace TuvexSDL {

float ViewScaleFromDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) return 1.0f;
    // 120 dpi is 1.25 * 4 = 5 quarters, so 1.25; 100 dpi is 4.17 quarters, rounded to 4, so 1.0.
    const float quarters = std::round(dpi / 96.0f * 4.0f) / 4.0f;
    return std::clamp(quarters, 1.0f, 4.0f);
}

namespace {
#if defined(CW_TUVEXSDL_X11)
// X desktops announce their scaling as the "Xft.dpi" resource; without it
// the screen's own size in millimetres is all there is.
float XDisplayDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0.0f;
    float dpi = 0.0f;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase db = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                dpi = std::strtof(value.addr, nullptr);
            XrmDestroyDatabase(db);
        }
    }
    // Negated so that a NaN from strtof also falls back to the measured size: 1920 pixels over 508
    // mm give 96 dpi.
    if (!(dpi > 0.0f)) {
        const int screen = DefaultScreen(display);
        const int millimetres = DisplayWidthMM(display, screen);
        if (millimetres > 0) dpi = float(DisplayWidth(display, screen)) * 25.4f / float(millimetres);
    }
    XCloseDisplay(display);
    return dpi;
}
#endif
}  // namespace

float QueryDisplayViewScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
#if defined(CW_TUVEXSDL_X11)
    if (driver && std::strcmp(driver, "x11") == 0) return ViewScaleFromDpi(XDisplayDpi());
#endif
    (void)driver;
    float horizontal = 0.0f;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0) return 1.0f;
    return ViewScaleFromDpi(horizontal);
}

}  // namespace TuvexSDL
