#pragma once
// Still pictures read from PNG and JPEG files (or PNG bytes) into BGRA
// frames at their own pixel size, straight alpha.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Frix/VideoFrame.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo::ImageFiles {

enum class ImageKind { kNone, kPNG, kJPEG };

// Larger pictures are refused rather than decoded (memory stays bounded).
inline constexpr std::int64_t kMaxImagePixels = 64ll * 1024 * 1024;

// The kind from the file's first bytes (not its name); kNone when the file
// cannot be opened or is neither.
ImageKind SniffFile(const qelcore::utility::PlatformString& path);

// Decodes the whole picture; false (out empty, error says why) for a missing
// or unreadable file, a folder, another format, a truncated or corrupt
// picture or one over the limits.
bool DecodeFile(const qelcore::utility::PlatformString& path, Frix::VideoFrameRef& out, std::string* error = nullptr);
bool DecodePNG(const std::uint8_t* data, std::size_t size, Frix::VideoFrameRef& out, std::string* error = nullptr);

}  // namespace Dravo::ImageFiles
