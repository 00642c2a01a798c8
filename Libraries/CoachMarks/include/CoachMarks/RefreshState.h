#pragma once
// The refresh-state rule of the guided-edit views (the overlay's and the
// guided-edit panels'): a suspended state (4) only leaves for 1, and a full
// repaint (3) is not lowered to an incremental one (2). ApplyRefreshState
// answers the old state.
namespace GE {

inline bool RefreshStateTakes(int current, int next) {
    if (current == 4) return next == 1;
    return !(current == 3 && next == 2);
}

inline int ApplyRefreshState(int& state, int next) {
    const int old = state;
    if (RefreshStateTakes(state, next)) state = next;
    return old;
}

}  // namespace GE
