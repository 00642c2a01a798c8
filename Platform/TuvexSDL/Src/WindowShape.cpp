/*
 * Turns a mask's alpha into a list of rectangles one pixel high and sets them as the X window's
 * bounding shape through the XShape extension. Each window pixel looks up its mask pixel by
 * integer scaling, so no stretched copy of the mask is built.
 */
#include "WindowShape.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

#if defined(CW_TUVEXSDL_XSHAPE)
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#endif

namespace TuvexSDL {

bool ApplyWindowShape(SDL_Window* window, const Tuvex::PixelBuffer* mask, int width, int height) {
#if defined(CW_TUVEXSDL_XSHAPE)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
    if (!mask || mask->IsEmpty() || width <= 0 || height <= 0) {
        // Combining with None removes the shape, which makes the window a full rectangle again.
        XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, None, ShapeSet);
        XFlush(display);
        return true;
    }
    // One rectangle per run of kept pixels in each row, in row order.
    std::vector<XRectangle> runs;
    const int maskW = mask->Width(), maskH = mask->Height();
    // XRectangle holds positions as 16-bit shorts, so the scan stops at their largest value.
    const int w = std::min(width, 32767), h = std::min(height, 32767);
    for (int y = 0; y < h; ++y) {
        // The 64-bit product cannot overflow. With 2 mask rows on 120 window rows, y = 59 gives
        // 118 / 120 = row 0 and y = 60 gives row 1.
        const int my = int(std::int64_t(y) * maskH / h);
        int start = -1;
        // Goes one step past the last pixel: x == w counts as not kept, which closes a run
        // reaching the right edge, and the mask is not read there.
        for (int x = 0; x <= w; ++x) {
            const bool kept = x < w && mask->At(int(std::int64_t(x) * maskW / w), my).alpha != 0;
            if (kept && start < 0) start = x;
            if (!kept && start >= 0) {
                runs.push_back({short(start), short(y), static_cast<unsigned short>(x - start), 1});
                start = -1;
            }
        }
    }
    // All pixels left out: the window keeps no part at all (an empty shape).
    XShapeCombineRectangles(display, xwindow, ShapeBounding, 0, 0, runs.data(), int(runs.size()), ShapeSet,
                            YXBanded);
    XFlush(display);
    return true;
#else
    (void)window;
    (void)mask;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace TuvexSDL
