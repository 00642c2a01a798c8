#pragma once
// Test control of the thumbnail generator.
#include <cstddef>
#include <cstdint>

#include "Frix/VideoFrame.h"
#include "qelmediatypes/FrameRate.h"

namespace BE {
class IMasterClip;
}

namespace Tesk::Testing {

enum class ThumbnailAnswer { kReady, kPending, kFail };
// How new requests are answered (kReady by default).
void SetThumbnailAnswer(ThumbnailAnswer answer);
// Completes every pending request: one ThumbnailGenerationCompleted each,
// posted to its station in request order. Returns how many.
std::size_t CompletePendingThumbnails();
std::size_t PendingThumbnailCount();
// Makes GetThumbnailGenerator answer empty (or not).
void SetThumbnailGeneratorAbsent(bool absent);
// Back to defaults: ready answers, nothing pending or made, present.
void ResetThumbnails();

// The colour (0xAARRGGBB, opaque) the pattern gives a master clip.
std::uint32_t PatternColor(const BE::IMasterClip* masterClip);
// Thumbnail frames are this tall; the width follows the clip's shape.
inline constexpr std::int32_t kThumbnailHeight = 90;
// Frame numbers count at this rate (the stand-in decodes no media).
inline constexpr qelmediatypes::FrameRate kThumbnailFrameRate = qelmediatypes::kFrameRate_Video30;

}  // namespace Tesk::Testing
