#include "DravoMedia/VideoReader.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

#include "AVInput.h"
#include "DravoMedia/Testing/DecoderThreads.h"
#include "DravoMedia/TurnedPicture.h"
#include "Frix/VideoFrameMemory.h"

namespace Dravo::Media {

namespace {

// Reading on by less than this decodes forward instead of seeking.
constexpr std::int64_t kForwardMicroseconds = 2 * 1000 * 1000;
constexpr int kMaxDecoderThreads = 4;
// The tests' bound on a decoder's threads (0: none).
std::atomic<int> gTestDecoderThreads{0};
// Decoded pictures a reader keeps while it is read backwards (a reversed
// clip): the frames up to the one asked for, so the ones before it come
// from memory rather than from another decode from their key frame.
constexpr std::size_t kKeptBackwardBytes = 32u * 1024 * 1024;
constexpr std::size_t kMaxKeptBackwardFrames = 512;

struct SwsFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// Copies top-down BGRA (w x h before turning) into the frame's bottom-up
// rows, turned clockwise by rotation degrees.
void CopyTurned(const std::uint8_t* src, std::int32_t sw, std::int32_t sh, int rotation, std::uint8_t* dst,
                std::uint32_t dstRowBytes, std::int32_t dw, std::int32_t dh) {
    const std::size_t srcRow = static_cast<std::size_t>(sw) * 4;
    if (rotation == 0) {
        for (std::int32_t y = 0; y < dh; ++y)
            std::memcpy(dst + static_cast<std::size_t>(dh - 1 - y) * dstRowBytes, src + y * srcRow, srcRow);
        return;
    }
    // The frame's rows run bottom-up: its top row is the last in memory.
    DrawTurned({const_cast<std::uint8_t*>(src), sw, sh, static_cast<std::ptrdiff_t>(srcRow)}, rotation,
               {dst + static_cast<std::ptrdiff_t>(dh - 1) * dstRowBytes, dw, dh, -static_cast<std::ptrdiff_t>(dstRowBytes)},
               4);
}

void CopyPlane(std::uint8_t* dst, int dstStride, const std::uint8_t* src, int srcStride, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstStride, src + static_cast<std::ptrdiff_t>(y) * srcStride,
                    static_cast<std::size_t>(width));
}

}  // namespace

struct VideoReader::Impl {
    detail::Input input;
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startTs = 0;
    std::int64_t frameTs = 1;  // one frame's length in the stream's time base
    detail::CodecPtr codec;
    detail::FramePtr current{av_frame_alloc()};
    detail::FramePtr next{av_frame_alloc()};
    detail::PacketPtr packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, SwsFreer> sws;
    std::vector<std::uint8_t> scaled;
    bool haveCurrent = false;
    std::int64_t currentTs = 0;
    bool haveNext = false;
    std::int64_t nextTs = 0;
    bool atEnd = false;
    // Non-reference frames were skipped since the last seek: what current
    // shows until next is no longer known.
    bool skipped = false;
    std::int64_t decoded = 0;
    MediaInfo info;
    // Frames kept by the last backward read, oldest first, from a key frame
    // or the most the byte bound allows up to the one asked for; keptEnd is
    // where the last one stops showing. current may be one of them, with
    // the decoder elsewhere (detached): reading on then seeks again.
    struct KeptFrame {
        std::int64_t ts = 0;
        detail::FramePtr frame;
    };
    std::deque<KeptFrame> kept;
    std::int64_t keptEnd = 0;
    bool detached = false;

    // Rounded down, as FrameIndexAt counts: a time just before a frame's
    // start (a reversed clip's, a tick before its out point) is in the frame
    // before, however coarse the stream's time base.
    std::int64_t TsOf(qelmediatypes::TickTime t) const {
        return startTs + av_rescale_rnd(std::max<std::int64_t>(0, t.GetTicks()), timeBase.den,
                                        static_cast<std::int64_t>(timeBase.num) * qelmediatypes::kTicksPerSecond,
                                        AV_ROUND_DOWN);
    }

    bool Seek(std::int64_t target) {
        haveCurrent = false;
        haveNext = false;
        atEnd = false;
        skipped = false;
        detached = false;
        avcodec_flush_buffers(codec.get());
        if (av_seek_frame(input.format.get(), stream, target, AVSEEK_FLAG_BACKWARD) >= 0) return true;
        // Some files seek only by bytes or not at all: from the start then.
        return avformat_seek_file(input.format.get(), -1, INT64_MIN, 0, 0, 0) >= 0 ||
               av_seek_frame(input.format.get(), stream, startTs, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) >= 0;
    }

    // Decodes on until the frame shown at target is current; the first frame
    // after it waits as the next one. With keep, each frame made current is
    // kept too (at most keep of them, the latest).
    void DecodeTo(std::int64_t target, std::size_t keep = 0) {
        for (;;) {
            if (haveNext) {
                if (haveCurrent && nextTs > target) return;
                av_frame_unref(current.get());
                av_frame_move_ref(current.get(), next.get());
                currentTs = nextTs;
                haveCurrent = true;
                haveNext = false;
                if (keep > 0) Keep(keep);
                continue;
            }
            if ((haveCurrent && currentTs + frameTs > target) || atEnd) return;
            DecodeOne();
        }
    }

    void Keep(std::size_t most) {
        detail::FramePtr copy(av_frame_alloc());
        if (!copy || av_frame_ref(copy.get(), current.get()) < 0) return;
        if (kept.size() >= most) kept.pop_front();
        kept.push_back({currentTs, std::move(copy)});
    }

    // How many decoded pictures like current fit the backward bound.
    std::size_t KeepCount() const {
        const AVFrame* f = current.get();
        const int bytes = haveCurrent ? av_image_get_buffer_size(static_cast<AVPixelFormat>(f->format), f->width,
                                                                 f->height, 1)
                                      : 0;
        if (bytes <= 0) return 2;
        return std::clamp<std::size_t>(kKeptBackwardBytes / static_cast<std::size_t>(bytes), 2,
                                       kMaxKeptBackwardFrames);
    }

    // Makes the kept frame shown at target current; false when none is.
    bool FromKept(std::int64_t target) {
        if (kept.empty() || target < kept.front().ts || target >= keptEnd) return false;
        auto it = std::upper_bound(kept.begin(), kept.end(), target,
                                   [](std::int64_t t, const KeptFrame& k) { return t < k.ts; });
        --it;
        if (!(haveCurrent && currentTs == it->ts)) {
            av_frame_unref(current.get());
            if (av_frame_ref(current.get(), it->frame.get()) < 0) return false;
            currentTs = it->ts;
            haveCurrent = true;
            // The decoder stays where the backward read left it.
            if (haveNext) av_frame_unref(next.get());
            haveNext = false;
            atEnd = false;
            detached = true;
        }
        return true;
    }

    bool Shows(std::int64_t target) const {
        return haveCurrent && currentTs <= target &&
               (target < currentTs + frameTs || (haveNext && nextTs > target) || (atEnd && !haveNext));
    }

    // Decodes the frame after current (the first after a seek) into next.
    void DecodeOne() {
        if (haveNext || atEnd) return;
        if (!detail::DecodeNext(input.format.get(), stream, codec.get(), packet.get(), next.get())) {
            atEnd = true;
            return;
        }
        ++decoded;
        nextTs = next->best_effort_timestamp;
        if (nextTs == AV_NOPTS_VALUE) nextTs = haveCurrent ? currentTs + frameTs : startTs;
        haveNext = true;
    }

    // Makes the frame shown at the time current; false when there is none.
    bool Position(qelmediatypes::TickTime time);
    // Makes a frame shown at most tolerance before the time current.
    bool PositionNear(qelmediatypes::TickTime time, qelmediatypes::TickTime tolerance);

    Frix::VideoFrameRef Convert(std::int32_t width, std::int32_t height) {
        const AVFrame* f = current.get();
        if (f->width <= 0 || f->height <= 0) return {};
        const bool turned = info.rotation == 90 || info.rotation == 270;
        const std::int32_t sw = turned ? height : width;
        const std::int32_t sh = turned ? width : height;
        sws.reset(sws_getCachedContext(sws.release(), f->width, f->height, static_cast<AVPixelFormat>(f->format), sw,
                                       sh, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!sws) return {};
        scaled.resize(static_cast<std::size_t>(sw) * sh * 4);
        std::uint8_t* planes[4] = {scaled.data(), nullptr, nullptr, nullptr};
        int strides[4] = {sw * 4, 0, 0, 0};
        if (sws_scale(sws.get(), f->data, f->linesize, 0, f->height, planes, strides) != sh) return {};
        Frix::VideoFrameRef out;
        if (Frix::CreateVideoFrame(out, qelmediatypes::kPixelFormat_BGRA_4444_8u, width, height,
                                   qelmediatypes::kPixelAspectRatio_Square, false, false) != Frix::kResult_Success ||
            !out)
            return {};
        auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(out.get());
        auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(out.get());
        if (!memory || !rows || !memory->GetBaseAddress()) return {};
        CopyTurned(scaled.data(), sw, sh, info.rotation, memory->GetBaseAddress(), rows->GetRowBytes(), width, height);
        return out;
    }
};

VideoReader::VideoReader(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
VideoReader::~VideoReader() = default;

// Opens the file, with the probe's checks on that opening; a file without
// video gets the probe's check that its sound decodes there too.
std::unique_ptr<VideoReader::Impl> VideoReader::OpenImpl(const std::string& path, std::string* error, Probe* probe) {
    auto impl = std::make_unique<Impl>();
    const auto settle = [&](bool ok) {
        if (!probe) return;
        probe->settled = true;
        probe->ok = ok;
        probe->info = impl->info;
    };
    impl->input = detail::OpenFile(path, error);
    AVFormatContext* f = impl->input.format.get();
    if (!f) {
        settle(false);
        return nullptr;
    }
    // The probe's checks on this opening, without decoding: reading a picture is the check.
    if (!detail::DescribeInput(impl->input, impl->info, error, false)) {
        settle(false);
        return nullptr;
    }
    if (!impl->info.hasVideo) {
        settle(detail::DescribeInput(impl->input, impl->info, nullptr, true));
        detail::SetError(error, "the file has no video this engine decodes");
        return nullptr;
    }
    impl->stream = av_find_best_stream(f, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVStream* s = impl->stream >= 0 ? f->streams[impl->stream] : nullptr;
    if (!s || s->time_base.num <= 0 || s->time_base.den <= 0) {
        settle(false);
        return nullptr;
    }
    impl->timeBase = s->time_base;
    impl->startTs = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
    impl->frameTs = std::max<std::int64_t>(
        1, av_rescale(impl->timeBase.den, impl->info.frameRateDenominator,
                      static_cast<std::int64_t>(impl->timeBase.num) * impl->info.frameRateNumerator));
    const int bound = gTestDecoderThreads.load(std::memory_order_relaxed);
    const int threads = bound > 0 ? bound : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    impl->codec = detail::OpenDecoder(s, std::min(threads, kMaxDecoderThreads));
    if (!impl->codec || !impl->current || !impl->next || !impl->packet) {
        detail::SetError(error, "the video does not decode");
        settle(false);
        return nullptr;
    }
    if (probe) {
        probe->settled = false;
        probe->ok = true;
        probe->info = impl->info;
    }
    return impl;
}

std::unique_ptr<VideoReader> VideoReader::Open(const std::string& path, std::string* error) {
    auto impl = OpenImpl(path, error, nullptr);
    return impl ? std::unique_ptr<VideoReader>(new VideoReader(std::move(impl))) : nullptr;
}

std::unique_ptr<VideoReader> VideoReader::OpenProbing(const std::string& path, Probe& probe) {
    auto impl = OpenImpl(path, nullptr, &probe);
    return impl ? std::unique_ptr<VideoReader>(new VideoReader(std::move(impl))) : nullptr;
}

const MediaInfo& VideoReader::GetInfo() const { return mImpl->info; }

std::int64_t VideoReader::FrameIndexAt(qelmediatypes::TickTime time) const {
    const std::int64_t ticks = std::max<std::int64_t>(0, time.GetTicks());
    return av_rescale_rnd(ticks, mImpl->info.frameRateNumerator,
                          static_cast<std::int64_t>(mImpl->info.frameRateDenominator) * qelmediatypes::kTicksPerSecond,
                          AV_ROUND_DOWN);
}

namespace {

bool SizeAllowed(std::int32_t width, std::int32_t height) {
    return width > 0 && height > 0 && width <= kMaxVideoSide && height <= kMaxVideoSide &&
           static_cast<std::int64_t>(width) * height <= kMaxVideoPixels;
}

}  // namespace

bool VideoReader::ReadRGB(qelmediatypes::TickTime time, std::int32_t width, std::int32_t height, std::uint8_t* rgb,
                          std::ptrdiff_t stride) {
    if (!rgb || !SizeAllowed(width, height) || stride < static_cast<std::ptrdiff_t>(width) * 3) return false;
    if (mImpl->info.rotation != 0) {
        // Turned pictures go through the turning copy.
        const Frix::VideoFrameRef frame = FrameAt(time, width, height);
        auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
        auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
        if (!frame || !memory || !rows) return false;
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* in =
                memory->GetBaseAddress() + static_cast<std::size_t>(height - 1 - y) * rows->GetRowBytes();
            std::uint8_t* out = rgb + y * stride;
            for (std::int32_t x = 0; x < width; ++x, in += 4, out += 3) out[0] = in[2], out[1] = in[1], out[2] = in[0];
        }
        return true;
    }
    if (!mImpl->Position(time)) return false;
    const AVFrame* f = mImpl->current.get();
    mImpl->sws.reset(sws_getCachedContext(mImpl->sws.release(), f->width, f->height,
                                          static_cast<AVPixelFormat>(f->format), width, height, AV_PIX_FMT_RGB24,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!mImpl->sws) return false;
    std::uint8_t* planes[4] = {rgb, nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(stride), 0, 0, 0};
    return sws_scale(mImpl->sws.get(), f->data, f->linesize, 0, f->height, planes, strides) == height;
}

bool VideoReader::ReadYUV420(qelmediatypes::TickTime time, std::int32_t width, std::int32_t height,
                             std::uint8_t* const planes[3], const int strides[3]) {
    if (mImpl->info.rotation != 0 || !SizeAllowed(width, height) || !mImpl->Position(time)) return false;
    const AVFrame* f = mImpl->current.get();
    // The RGB path reads plain 4:2:0 as studio-range BT.601 and the encoders
    // write that back: handing the planes over skips a round trip that would
    // only round them.
    if (f->format != AV_PIX_FMT_YUV420P || f->width != width || f->height != height) return false;
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    CopyPlane(planes[0], strides[0], f->data[0], f->linesize[0], width, height);
    CopyPlane(planes[1], strides[1], f->data[1], f->linesize[1], chromaWidth, chromaHeight);
    CopyPlane(planes[2], strides[2], f->data[2], f->linesize[2], chromaWidth, chromaHeight);
    return true;
}

Frix::VideoFrameRef VideoReader::FrameAt(qelmediatypes::TickTime time, std::int32_t width, std::int32_t height) {
    if (!SizeAllowed(width, height)) return {};
    if (!mImpl->Position(time)) return {};
    return mImpl->Convert(width, height);
}

Frix::VideoFrameRef VideoReader::FrameNear(qelmediatypes::TickTime time, qelmediatypes::TickTime tolerance,
                                           std::int32_t width, std::int32_t height) {
    if (!SizeAllowed(width, height)) return {};
    if (!mImpl->PositionNear(time, tolerance)) return {};
    return mImpl->Convert(width, height);
}

bool VideoReader::Impl::PositionNear(qelmediatypes::TickTime time, qelmediatypes::TickTime tolerance) {
    Impl& m = *this;
    const std::int64_t target = m.TsOf(time);
    const std::int64_t slack =
        av_rescale(std::max<std::int64_t>(0, tolerance.GetTicks()), m.timeBase.den,
                   static_cast<std::int64_t>(m.timeBase.num) * qelmediatypes::kTicksPerSecond);
    const auto nearEnough = [&] { return m.haveCurrent && m.currentTs <= target && target - m.currentTs <= slack; };
    if (!m.skipped && !m.detached && m.Shows(target)) return true;
    const std::int64_t window = av_rescale_q(kForwardMicroseconds, AVRational{1, 1000000}, m.timeBase);
    const bool forward =
        !m.detached && m.haveCurrent && m.currentTs < target && target - m.currentTs <= window;
    if (!forward) {
        if (!m.Seek(target)) return false;
        // The key frame the seek found will do when it is near enough.
        m.DecodeOne();
        if (m.haveNext) {
            av_frame_unref(m.current.get());
            av_frame_move_ref(m.current.get(), m.next.get());
            m.currentTs = m.nextTs;
            m.haveCurrent = true;
            m.haveNext = false;
        }
        if (m.haveCurrent && m.currentTs <= target + m.frameTs && target - m.currentTs <= slack) return true;
    }
    // On through the frames others refer to until the tolerance begins (the
    // rest are not shown and change nothing), then every frame to the time.
    if (slack > 0) {
        m.codec->skip_frame = AVDISCARD_NONREF;
        m.skipped = true;
        m.DecodeTo(target - slack);
        m.codec->skip_frame = AVDISCARD_DEFAULT;
    }
    m.DecodeTo(target);
    return nearEnough() || m.Position(time);
}

bool VideoReader::Impl::Position(qelmediatypes::TickTime time) {
    Impl& m = *this;
    const std::int64_t target = m.TsOf(time);
    if (!m.skipped && !m.detached && m.Shows(target)) return true;
    if (m.FromKept(target)) return true;
    const std::int64_t window = av_rescale_q(kForwardMicroseconds, AVRational{1, 1000000}, m.timeBase);
    const bool forward = !m.skipped && !m.detached && m.haveCurrent && m.currentTs < target &&
                         target - m.currentTs <= window;
    // A step back (a reversed clip, or the monitor stepping back): the
    // frames from the key frame up to the time are kept, so the steps after
    // it cost no decoding until they pass the key frame.
    const bool backward = m.haveCurrent && target < m.currentTs && m.currentTs - target <= window;
    const std::size_t keep = backward ? m.KeepCount() : 0;
    m.kept.clear();
    if (!forward && !m.Seek(target)) return false;
    m.DecodeTo(target, keep);
    if (keep > 0 && !m.kept.empty())
        m.keptEnd = m.haveNext ? m.nextTs : m.kept.back().ts + m.frameTs;
    // A seek that found nothing more (past the end): the last frame, from its key frame.
    if (!m.haveCurrent && m.atEnd && target > m.startTs) {
        const std::int64_t last =
            m.startTs +
            av_rescale(m.info.duration.GetTicks(), m.timeBase.den,
                       static_cast<std::int64_t>(m.timeBase.num) * qelmediatypes::kTicksPerSecond) -
            m.frameTs;
        if (m.Seek(std::max(m.startTs, last))) m.DecodeTo(target);
    }
    return m.haveCurrent;
}

std::int64_t VideoReader::GetDecodedCount() const { return mImpl->decoded; }

}  // namespace Dravo::Media

namespace Dravo::Testing {

void SetVideoDecoderThreads(int threads) {
    Media::gTestDecoderThreads.store(threads > 0 ? threads : 0, std::memory_order_relaxed);
}

int GetVideoDecoderThreads() { return Media::gTestDecoderThreads.load(std::memory_order_relaxed); }

}  // namespace Dravo::Testing
