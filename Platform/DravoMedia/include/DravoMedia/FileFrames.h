#pragma once
// The process's pictures of video files, for thumbnails, the render-frame
// object and exports: answered from a byte-bounded cache, else decoded by
// one of a few readers kept open (the least recently used closes first).
// Thread-safe; two threads reading one file take turns.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DravoMedia/MediaProbe.h"
#include "Frix/VideoFrame.h"

namespace Dravo::Media {

inline constexpr std::size_t kDefaultFrameCacheBytes = 48u * 1024 * 1024;
inline constexpr std::size_t kMaxOpenReaders = 4;
// How far before its time a thumbnail's picture may be when nothing narrower
// is known: a key frame that near is shown rather than decoding on from it.
inline constexpr qelmediatypes::TickTime kThumbnailTolerance = qelmediatypes::kTime_OneSecond;

// The frame shown at the media time, width x height BGRA (bottom-up rows);
// empty when the file is not video this engine decodes or the size is bad.
// Frames handed out are shared: callers do not write into them.
Frix::VideoFrameRef FileFrameAt(const std::string& path, qelmediatypes::TickTime time, std::int32_t width,
                                std::int32_t height);
// For thumbnails: a picture shown at most tolerance before the time (the
// key frame before it when that is near enough), cached apart from the
// exact frames the monitor and exports read.
Frix::VideoFrameRef FileFrameNear(const std::string& path, qelmediatypes::TickTime time,
                                  qelmediatypes::TickTime tolerance, std::int32_t width, std::int32_t height);
// The same picture written as RGB rows top-down into rgb (stride bytes
// apart), past the cache: exports read each frame once, in order.
bool ReadFileFrameRGB(const std::string& path, qelmediatypes::TickTime time, std::int32_t width, std::int32_t height,
                      std::uint8_t* rgb, std::ptrdiff_t stride);
// The file's own 4:2:0 planes when its picture is exactly that at width x
// height, unturned (VideoReader::ReadYUV420); false otherwise.
bool ReadFileFrameYUV420(const std::string& path, qelmediatypes::TickTime time, std::int32_t width,
                         std::int32_t height, std::uint8_t* const planes[3], const int strides[3]);
// What the file holds, probed once per file version; false when it is not
// media this engine reads.
bool FileInfo(const std::string& path, MediaInfo& info);

// Whether the file was read as media in this run (so a file missing now
// has gone, rather than never been there).
bool WasReadAsMedia(const std::string& path);

struct FileFrameStats {
    std::int64_t decodedFrames = 0;  // pictures the decoders produced
    std::int64_t cacheHits = 0;
    std::size_t cacheBytes = 0;
    std::size_t openReaders = 0;
    std::int64_t filesOpened = 0;  // openings of media files by this process, probes and readers alike
};
FileFrameStats GetFileFrameStats();
void SetFrameCacheLimit(std::size_t bytes);
// Closes the readers kept open (their decoders and buffers go; one another
// thread is decoding with goes when it is done): the next picture of a file
// opens its reader again. Probes and cached pictures stay.
void CloseFileReaders();
// Closes the readers and forgets the cached frames and probes.
void ResetFileFrames();

}  // namespace Dravo::Media
