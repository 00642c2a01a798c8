#pragma once
// Test control of the render-frame objects (Varn::kRenderFrameClassID).
#include <cstddef>

namespace Tesk::Testing {

// How the next requests are answered: at once (the default), later by a
// posted completion (released by CompletePendingRenderFrames), or by a
// posted cancellation or error.
enum class RenderFrameAnswer { kNow, kLater, kCancel, kError };
void SetRenderFrameAnswer(RenderFrameAnswer answer);
// Renders every request held for later and posts its completion to the
// UI thread in request order; returns how many.
std::size_t CompletePendingRenderFrames();
std::size_t PendingRenderFrameCount();
// Back to answering at once, nothing held; request ids keep counting per object.
void ResetRenderFrames();
// Requests made so far by every object.
std::size_t RenderFrameRequestCount();

}  // namespace Tesk::Testing
