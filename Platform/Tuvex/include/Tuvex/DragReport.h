#pragma once
// What a drag did, from its start to its end, as those who watch drags (the
// test-side tools) are told of it.
#include <cstdint>
#include <string>
#include <vector>

#include "Tuvex/Types.h"

namespace Tuvex {

// One call made on a drag target: the view's name, the point in the
// target's coordinates, the modifier keys and the answer (enter and over).
struct DragTargetCall {
    enum Kind { kEnter, kOver, kLeave, kDrop };
    Kind kind = kEnter;
    std::string target;
    Point point;
    KeyModifiers mods = kKeyModNone;
    std::int32_t answer = 0;
};

// A drag from its start to its end.
struct DragReport {
    std::int32_t allowedEffects = 0;
    std::vector<std::string> types;
    bool sameProcess = false;
    // Its user's input came from the watcher (a headless drag's script).
    bool scripted = false;
    // It started while another drag ran, and got nothing.
    bool nested = false;
    std::int32_t result = 0;
    std::vector<DragTargetCall> calls;
};

}  // namespace Tuvex
