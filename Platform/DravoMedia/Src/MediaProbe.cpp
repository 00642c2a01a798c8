/*
 * Describes a media file or a block of bytes through libavformat: its picture, sound and length,
 * refusing what lies outside the engine's limits. ProbeFile and ProbeBytes open the input, and
 * DescribeInput then picks the best streams, checks their headers, settles the length and, when
 * asked, decodes one frame as the last test. The info is filled step by step, so it counts only
 * when the result is true.
 */
#include "DravoMedia/MediaProbe.h"

#include <algorithm>

#include "AVInput.h"

namespace Dravo::Media {

namespace {

using detail::SetError;

// Rates outside this are a damaged header rather than footage.
constexpr double kMinFrameRate = 0.5;
constexpr double kMaxFrameRate = 1000.0;

// Microseconds divide the tick rate exactly.
qelmediatypes::TickTime TicksOfMicroseconds(std::int64_t micro) {
    return qelmediatypes::TickTime(micro * (qelmediatypes::kTicksPerSecond / 1000000));
}

// Fills the video fields from the headers alone, without decoding. The size and rate are checked
// before anything is written to info.
bool DescribeVideo(const AVStream* s, MediaInfo& info, std::string* error) {
    const AVCodecParameters* p = s->codecpar;
    if (p->width <= 0 || p->height <= 0 || p->width > kMaxVideoSide || p->height > kMaxVideoSide ||
        static_cast<std::int64_t>(p->width) * p->height > kMaxVideoPixels) {
        SetError(error, "the picture size is not supported");
        return false;
    }
    // The base rate is exact for constant-rate footage; the average is
    // skewed by a short clip's last frame.
    AVRational rate = s->r_frame_rate;
    // A rate with a zero term means unknown, so the average stands in for a missing base rate.
    if (rate.num <= 0 || rate.den <= 0) rate = s->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) {
        SetError(error, "the frame rate is unknown");
        return false;
    }
    const double fps = av_q2d(rate);
    if (fps < kMinFrameRate || fps > kMaxFrameRate) {
        SetError(error, "the frame rate is not supported");
        return false;
    }
    // Brings the rate to lowest terms, so 50/2 becomes 25/1 and 30000/1001 stays as it is; terms
    // too large for the limit are approximated.
    av_reduce(&rate.num, &rate.den, rate.num, rate.den, 1 << 20);
    info.hasVideo = true;
    info.frameRateNumerator = rate.num;
    info.frameRateDenominator = rate.den;
    info.rotation = detail::RotationOf(s);
    const bool turned = info.rotation == 90 || info.rotation == 270;
    // The size is given as shown: 1920 by 1080 turned by 90 degrees is reported as 1080 by 1920.
    info.width = turned ? p->height : p->width;
    info.height = turned ? p->width : p->height;
    // The container's pixel shape goes before the codec's. When neither is known, pixelAspect
    // keeps its default.
    AVRational sar = s->sample_aspect_ratio.num > 0 ? s->sample_aspect_ratio : p->sample_aspect_ratio;
    if (sar.num > 0 && sar.den > 0) {
        av_reduce(&sar.num, &sar.den, sar.num, sar.den, 1 << 16);
        // Turned pictures have their pixels' shape turned too.
        info.pixelAspect = turned ? qelmediatypes::PixelAspectRatio{sar.den, sar.num}
                                  : qelmediatypes::PixelAspectRatio{sar.num, sar.den};
    }
    return true;
}

// False leaves info untouched. The caller does not test it: a video with unsupported sound is
// described as silent, and a file with nothing else is refused afterwards.
bool DescribeAudio(const AVStream* s, MediaInfo& info) {
    const AVCodecParameters* p = s->codecpar;
    if (p->sample_rate < 1000 || p->sample_rate > 768000 || p->ch_layout.nb_channels < 1 ||
        p->ch_layout.nb_channels > 64)
        return false;
    info.hasAudio = true;
    info.audioChannels = p->ch_layout.nb_channels;
    info.audioSampleRate = p->sample_rate;
    return true;
}

// The first picture (or sound) of the stream decodes.
bool FirstFrameDecodes(AVFormatContext* f, int index) {
    detail::CodecPtr codec = detail::OpenDecoder(f->streams[index], 1);
    detail::FramePtr frame(av_frame_alloc());
    detail::PacketPtr packet(av_packet_alloc());
    if (!codec || !frame || !packet) return false;
    if (!detail::DecodeNext(f, index, codec.get(), packet.get(), frame.get())) return false;
    // The decoded picture's own size is checked as well, since it can differ from the one in the
    // header.
    if (f->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        return frame->width > 0 && frame->height > 0 && frame->width <= kMaxVideoSide && frame->height <= kMaxVideoSide;
    return frame->nb_samples > 0;
}

}  // namespace

bool detail::DescribeInput(Input& in, MediaInfo& info, std::string* error, bool decodeFirstFrame) {
    info = {};
    AVFormatContext* f = in.format.get();
    if (!f) return false;
    // The two -1 arguments ask for no particular stream and no related one; a negative result
    // means there is none of that type.
    const int video = av_find_best_stream(f, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(f, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Cover art is a picture, not footage.
    const bool realVideo = video >= 0 && !(f->streams[video]->disposition & AV_DISPOSITION_ATTACHED_PIC);
    // A song with cover art passes here as sound alone, while cover art without sound is refused.
    if (!realVideo && audio < 0) {
        SetError(error, "the file holds no video or audio");
        return false;
    }
    if (realVideo && !DescribeVideo(f->streams[video], info, error)) return false;
    if (audio >= 0) DescribeAudio(f->streams[audio], info);
    if (!info.hasVideo && !info.hasAudio) {
        SetError(error, "the sound's format is not supported");
        return false;
    }
    // The length: the container's, else the longest stream's.
    std::int64_t micro = f->duration != AV_NOPTS_VALUE && f->duration > 0 ? f->duration : 0;
    // Each stream counts in its own time base: 900000 units of 1/90000 second become 10000000
    // microseconds.
    if (micro == 0)
        for (unsigned i = 0; i < f->nb_streams; ++i) {
            const AVStream* s = f->streams[i];
            if (s->duration != AV_NOPTS_VALUE && s->duration > 0 && s->time_base.num > 0 && s->time_base.den > 0)
                micro = std::max(micro, av_rescale_q(s->duration, s->time_base, AVRational{1, 1000000}));
        }
    // A claimed frame count beyond the limit is a damaged header too.
    if (info.hasVideo) {
        const AVStream* s = f->streams[video];
        // At 25 frames a second, 9000 frames make 360 seconds. A count of zero means the container
        // does not tell, and the test is skipped.
        if (s->nb_frames > 0 && static_cast<double>(s->nb_frames) / info.FrameRate() > kMaxMediaSeconds) {
            SetError(error, "the media is too long");
            return false;
        }
    }
    if (micro <= 0) {
        SetError(error, "the media's length is unknown");
        return false;
    }
    // Comes before the conversion to ticks, whose multiplication needs a bounded length.
    if (micro > kMaxMediaSeconds * 1000000) {
        SetError(error, "the media is too long");
        return false;
    }
    info.duration = TicksOfMicroseconds(micro);
    if (decodeFirstFrame) {
        // One stream is enough for the test, and video is preferred; sound beside it is not
        // decoded.
        const int index = info.hasVideo ? video : audio;
        if (!FirstFrameDecodes(f, index)) {
            SetError(error, "the media does not decode");
            return false;
        }
    }
    return true;
}

// When the file does not open, info stays as the caller passed it.
bool ProbeFile(const std::string& path, MediaInfo& info, std::string* error, bool decodeFirstFrame) {
    detail::Input in = detail::OpenFile(path, error);
    return in.format && detail::DescribeInput(in, info, error, decodeFirstFrame);
}

bool ProbeBytes(const std::uint8_t* data, std::size_t size, MediaInfo& info, std::string* error,
                bool decodeFirstFrame) {
    if (!data || size == 0) {
        info = {};
        SetError(error, "no bytes");
        return false;
    }
    detail::Input in = detail::OpenMemory(data, size, error);
    return in.format && detail::DescribeInput(in, info, error, decodeFirstFrame);
}

}  // namespace Dravo::Media
