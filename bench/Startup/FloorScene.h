#pragma once
// What the editor drew for its main window, as the floor draws it: each
// operation in screen coordinates under its clip; an off-screen buffer's
// drawing put where its copy went, drawn apart first (a group) unless it
// begins by covering all it draws with an opaque fill, when drawing it
// straight gives the same pixels; and what a later opaque fill covers whole
// left out.
#include <cstddef>
#include <vector>

#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Types.h"

namespace StartupFloor {

struct SceneItem {
    enum class Kind { kDraw, kGroup, kGroupEnd };
    Kind kind = Kind::kDraw;
    Tuvex::Testing::DrawOp op;  // kDraw: in screen coordinates
    Tuvex::Rect clip;           // kDraw: its clip; kGroup: the group's area
    float opacity = 1.0f;       // kGroupEnd
};

// ops[first, end) paint the window whose surface is `window` at `bounds` on
// the screen (first: the paint's whole clear of the window).
std::vector<SceneItem> PlaceOnScreen(const std::vector<Tuvex::Testing::DrawOp>& ops, std::size_t first,
                                     std::size_t end, const void* window, const Tuvex::Rect& bounds);

}  // namespace StartupFloor
