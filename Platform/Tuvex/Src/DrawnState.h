#pragma once
// Whether a drawing context was drawn into, for the framework's own use.
namespace Tuvex {
class DC;
namespace internal {

// Whether anything was drawn into the context since it was made, or its
// pixels handed out through GetPennik (they may have been written). An
// off-screen context that has drawn nothing is still all transparent.
bool HasDrawn(DC& dc);

}  // namespace internal
}  // namespace Tuvex
