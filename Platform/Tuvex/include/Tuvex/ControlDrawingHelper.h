#pragma once
// Drawing shared by the framework's controls: the swatch edge and gradients
// written straight into 32-bit pixel rows (blue, green, red, alpha bytes,
// colour not premultiplied). Stateless: controls derive from it to reach the
// writers by their short names.
#include "Tuvex/Types.h"

namespace Tuvex {

class DC;

class ControlDrawingHelper {
public:
    // Swatch edge styles.
    static constexpr int kSwatchEdgeFrame = 2;

    // Draws a one-pixel frame just inside *rect and shrinks *rect by one
    // pixel on each side to the area inside it. Null or empty: nothing.
    static void DrawSwatchEdge(DC& dc, Rect* rect, int style);

    // The hue circle at a saturation and lightness (0..1), unrolled from hue
    // rotationDegrees at the first column (or row, when not horizontal);
    // opaque.
    static void WriteHueGradient(void* pixels, int width, int height, int rowBytes, float rotationDegrees,
                                 float saturation, float lightness, bool horizontal);
    // Black at the first column to white at the last; opaque.
    static void WriteLumaGradient(void* pixels, int width, int height, int rowBytes);

    // A selected range along the columns, as fractions of the width: opaque
    // from start to end, fading to transparent over startSoftness below the
    // start and endSoftness above the end. The hue version wraps around (a
    // start above the end selects across the seam) and colours each column
    // as WriteHueGradient does; the luma version colours as
    // WriteLumaGradient does.
    static void WriteHueRangeGradient(void* pixels, int width, int height, int rowBytes, float start,
                                      float startSoftness, float end, float endSoftness, float rotationDegrees,
                                      float saturation, float lightness, bool horizontal);
    static void WriteLumaRangeGradient(void* pixels, int width, int height, int rowBytes, float start,
                                       float startSoftness, float end, float endSoftness);
};

}  // namespace Tuvex
