#pragma once
// A view that paints its own window background: derive from it beside the
// view class and override PaintWindowBackgroundSelf (which overrides the
// view's hook of that name too). Controls given such a painter draw the
// owner's background under themselves.
#include "Tuvex/Types.h"

namespace Tuvex {

class DC;

class PaintWindowBackground {
public:
    virtual ~PaintWindowBackground() = default;
    // Paints the background into dc (origin at the painter's client origin);
    // true when it painted.
    virtual bool PaintWindowBackgroundSelf(DC& dc) = 0;
};

}  // namespace Tuvex
