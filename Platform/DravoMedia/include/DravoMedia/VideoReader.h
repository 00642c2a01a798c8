#pragma once
// Pictures of a video file at media times: seeks to the key frame before a
// time, decodes forward to the frame shown then, and scales it (bilinear)
// to the asked size as shown, rotation applied. Reading on in time decodes
// forward without seeking again. Not for use by two threads at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "DravoMedia/MediaProbe.h"
#include "Frix/VideoFrame.h"

namespace Dravo::Media {

class VideoReader {
public:
    // Empty (and error set) for a file without a video stream this engine decodes.
    static std::unique_ptr<VideoReader> Open(const std::string& path, std::string* error = nullptr);

    // What the opening says of the file as ProbeFile would: whole (settled)
    // when no reader comes back; with a reader, all but the check that a
    // picture decodes, which its first read makes.
    struct Probe {
        bool settled = false;
        bool ok = false;
        MediaInfo info;
    };
    // Open, answering the file's probe from the same opening.
    static std::unique_ptr<VideoReader> OpenProbing(const std::string& path, Probe& probe);
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    const MediaInfo& GetInfo() const;
    // The index of the frame shown at a media time (times before the start show frame 0).
    std::int64_t FrameIndexAt(qelmediatypes::TickTime time) const;
    // The frame shown at the time, width x height BGRA (rows bottom-up);
    // past the end the last frame. Empty for a bad size or a file that stops
    // decoding.
    Frix::VideoFrameRef FrameAt(qelmediatypes::TickTime time, std::int32_t width, std::int32_t height);
    // For thumbnails: the key frame before the time when it is at most
    // tolerance before it; else decoded on to the time, past the frames
    // nothing refers to until the tolerance begins (so a frame up to
    // tolerance early may show). Exact reads after it seek again.
    Frix::VideoFrameRef FrameNear(qelmediatypes::TickTime time, qelmediatypes::TickTime tolerance, std::int32_t width,
                                  std::int32_t height);
    // The same picture as RGB (3 bytes a pixel) rows top-down written into
    // rgb, stride bytes apart, with no frame made in between (for exports);
    // false for a bad size or a file that stops decoding.
    bool ReadRGB(qelmediatypes::TickTime time, std::int32_t width, std::int32_t height, std::uint8_t* rgb,
                 std::ptrdiff_t stride);
    // The picture at the time as the file holds it, when that is 4:2:0
    // (studio range) at exactly width x height and shown unturned: its Y, U
    // and V planes copied into planes (strides bytes a row), nothing scaled
    // or converted. False, writing nothing, for any other picture (ReadRGB
    // then takes the frame already decoded).
    bool ReadYUV420(qelmediatypes::TickTime time, std::int32_t width, std::int32_t height, std::uint8_t* const planes[3],
                    const int strides[3]);
    // Pictures the decoder has produced so far.
    std::int64_t GetDecodedCount() const;

private:
    struct Impl;
    explicit VideoReader(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Impl> OpenImpl(const std::string& path, std::string* error, Probe* probe);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Dravo::Media
