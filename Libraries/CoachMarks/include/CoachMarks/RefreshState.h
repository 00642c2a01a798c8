#pragma once
// The refresh-state rule of the guided-edit views (the overlay's and the
// guided-edit panels'): a suspended state (4) only leaves for 1, and a full
// repaint (3) is not lowered to an incremental one (2). Answers the old state.
namespace GE {

inline int ApplyRefreshState(int& state, int next) {
    const int old = state;
    if (state == 4 && next != 1) return old;
    if (state == 3 && next == 2) return old;
    state = next;
    return old;
}

}  // namespace GE
