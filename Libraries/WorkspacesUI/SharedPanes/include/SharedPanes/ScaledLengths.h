#pragma once
// Design lengths of the shared views at the display scale: N·s is the integer
// part of N times the view scale factor, fixed when the library loads.

namespace WCV {

// N·s for a design length N; the scale read at load is used for every N.
int ScaledLength(int designLength);

}  // namespace WCV
