/*
 * Makes sample media from arithmetic alone: an MP4 clip with a moving pattern and an optional
 * tone, a PNG still of the pattern's first frame, and a WAV tone. For a clip, WriteSampleClip
 * opens the encoders, then the file, then writes the header; each frame is drawn as RGB, converted
 * to YUV and pushed through Drain, with sound blocks following so the two streams advance
 * together. Flushing both encoders and writing the trailer end it. One picture frame, one sound
 * frame and one packet are reused throughout.
 */
#include "DravoMedia/SampleMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "AVInput.h"

namespace Dravo::Media {

namespace {

using detail::SetError;

// avformat_free_context does not close the file, so pb is closed first; it is null until avio_open
// has succeeded.
struct OutputCloser {
    void operator()(AVFormatContext* f) const {
        if (!f) return;
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;

struct Track {
    AVStream* stream = nullptr;
    detail::CodecPtr codec;
};

// Sends one frame and writes out each packet the encoder has ready, which may be none yet. EAGAIN
// means it wants more input; a null frame starts the flush, which then ends in AVERROR_EOF. After
// a flush the encoder takes no more frames.
bool Drain(AVFormatContext* out, Track& t, AVPacket* packet, AVFrame* frame) {
    if (avcodec_send_frame(t.codec.get(), frame) < 0) return false;
    for (;;) {
        const int got = avcodec_receive_packet(t.codec.get(), packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        // The muxer may change a stream's time base when the header is written, so it is read at
        // each packet: frame 3 at 1/30 becomes 1536 at 1/15360.
        av_packet_rescale_ts(packet, t.codec->time_base, t.stream->time_base);
        packet->stream_index = t.stream->index;
        if (av_interleaved_write_frame(out, packet) < 0) return false;
    }
}

bool OpenVideo(AVFormatContext* out, const SampleClipOptions& options, Track& t) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return false;
    t.stream = avformat_new_stream(out, nullptr);
    t.codec.reset(avcodec_alloc_context3(codec));
    if (!t.stream || !t.codec) return false;
    AVCodecContext* c = t.codec.get();
    c->width = options.width;
    c->height = options.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1, options.frameRate};
    c->framerate = AVRational{options.frameRate, 1};
    c->gop_size = std::max(1, options.keyInterval);
    c->max_b_frames = 0;
    c->sample_aspect_ratio = AVRational{options.pixelAspect.numerator, options.pixelAspect.denominator};
    // MP4 keeps the codec's headers in the container, not in the packets. The flag must be set
    // before avcodec_open2 so that the parameters copied afterwards carry them.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The results of these settings are not checked, so an encoder that lacks one of them, as the
    // MPEG-4 fallback may, still opens.
    av_opt_set(c->priv_data, "preset", options.preset.c_str(), 0);
    av_opt_set_int(c->priv_data, "crf", options.crf, 0);
    // One key frame interval exactly, so seeking lands where the tests expect.
    av_opt_set(c->priv_data, "x264-params", "scenecut=0", 0);
    if (avcodec_open2(c, codec, nullptr) < 0 || avcodec_parameters_from_context(t.stream->codecpar, c) < 0)
        return false;
    t.stream->time_base = c->time_base;
    t.stream->sample_aspect_ratio = c->sample_aspect_ratio;
    if (options.rotation != 0) {
        // The matrix belongs to the stream; it only tells players to turn the picture, and the
        // encoded frames stay unturned.
        auto* matrix = reinterpret_cast<std::int32_t*>(
            av_stream_new_side_data(t.stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)));
        if (!matrix) return false;
        // Written so that readers (ours and the usual players) turn it clockwise.
        av_display_rotation_set(matrix, static_cast<double>(options.rotation));
    }
    return true;
}

bool OpenAudio(AVFormatContext* out, const SampleClipOptions& options, Track& t) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return false;
    t.stream = avformat_new_stream(out, nullptr);
    t.codec.reset(avcodec_alloc_context3(codec));
    if (!t.stream || !t.codec) return false;
    AVCodecContext* c = t.codec.get();
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = options.sampleRate;
    av_channel_layout_default(&c->ch_layout, 2);
    c->bit_rate = 128000;
    c->time_base = AVRational{1, options.sampleRate};
    if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0 || avcodec_parameters_from_context(t.stream->codecpar, c) < 0)
        return false;
    t.stream->time_base = c->time_base;
    return true;
}

bool WriteVideoFrame(AVFormatContext* out, Track& t, SwsContext* sws, std::int64_t index,
                     const SampleClipOptions& options, std::vector<std::uint8_t>& rgb, AVFrame* frame,
                     AVPacket* packet) {
    DrawSamplePattern(index, options.width, options.height, rgb);
    // The encoder may still hold a reference to the last picture; this gives the frame its own
    // buffer in that case, so the pending picture is not overwritten.
    if (av_frame_make_writable(frame) < 0) return false;
    const std::uint8_t* src[1] = {rgb.data()};
    const int stride[1] = {options.width * 3};
    sws_scale(sws, src, stride, 0, options.height, frame->data, frame->linesize);
    frame->pts = index;
    return Drain(out, t, packet, frame);
}

bool WriteAudioFrame(AVFormatContext* out, Track& t, std::int64_t first, const SampleClipOptions& options,
                     AVFrame* frame, AVPacket* packet) {
    if (av_frame_make_writable(frame) < 0) return false;
    auto* left = reinterpret_cast<float*>(frame->data[0]);
    auto* right = reinterpret_cast<float*>(frame->data[1]);
    for (int i = 0; i < frame->nb_samples; ++i) {
        // Time is taken from the clip's first sample, not the block's, so the sine runs on
        // unbroken from block to block.
        const double seconds = static_cast<double>(first + i) / options.sampleRate;
        const auto v =
            static_cast<float>(options.toneAmplitude * std::sin(2.0 * std::numbers::pi * options.toneHertz * seconds));
        left[i] = v;
        right[i] = v;
    }
    frame->pts = first;
    return Drain(out, t, packet, frame);
}

}  // namespace

// Draws the same pixels for the same frame and size, as packed RGB rows without padding. At width
// 640, frame 10 has its white bar at columns 40 to 119, moving right by 4 a frame, and its black
// bar at 580 to 619, moving left by 2. A size of zero or less leaves rgb empty.
void DrawSamplePattern(std::int64_t frame, std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& rgb) {
    rgb.assign(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 3, 0);
    if (width <= 0 || height <= 0) return;
    const std::int32_t bar = std::max(1, width / 8);
    const std::int32_t white = static_cast<std::int32_t>((frame * 4) % width);
    const std::int32_t black = static_cast<std::int32_t>((width - 1) - (frame * 2) % width);
    // Per column: 0 ramp, 1 white bar, 2 black bar; the ramps by column,
    // row and diagonal (long clips at large sizes are made for benchmarks).
    std::vector<std::uint8_t> kind(static_cast<std::size_t>(width)), red(static_cast<std::size_t>(width));
    for (std::int32_t x = 0; x < width; ++x) {
        // Distance to the right of the white bar's start, wrapped; adding width before the second
        // remainder keeps it from being negative, so a bar leaving one edge comes in at the other.
        const int dx = ((x - white) % width + width) % width;
        const int db = ((black - x) % width + width) % width;
        // White is tested first and wins where the bars cross.
        kind[static_cast<std::size_t>(x)] = dx < bar ? 1 : db < bar / 2 ? 2 : 0;
        red[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(40 + 180 * x / width);
    }
    std::vector<std::uint8_t> blue(static_cast<std::size_t>(width + height));
    for (std::int32_t d = 0; d < width + height; ++d)
        blue[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(200 - 150 * d / (width + height));
    for (std::int32_t y = 0; y < height; ++y) {
        const auto green = static_cast<std::uint8_t>(40 + 180 * y / height);
        const bool middle = y > height / 4 && y < height * 3 / 4;
        std::uint8_t* p = &rgb[static_cast<std::size_t>(y) * width * 3];
        for (std::int32_t x = 0; x < width; ++x, p += 3) {
            const std::uint8_t k = kind[static_cast<std::size_t>(x)];
            if (k == 1) {
                p[0] = p[1] = p[2] = 235;
            } else if (k == 2 && middle) {
                p[0] = p[1] = p[2] = 16;
            } else {
                p[0] = red[static_cast<std::size_t>(x)];
                p[1] = green;
                p[2] = blue[static_cast<std::size_t>(x + y)];
            }
        }
    }
}

bool WriteSampleClip(const std::string& path, const SampleClipOptions& options, std::string* error) {
    // Sides must be even because YUV 4:2:0 halves both for its colour planes. A negative quarter
    // turn such as -90 passes, as its remainder is zero too.
    if (options.width < 16 || options.height < 16 || options.width % 2 || options.height % 2 || options.width > 7680 ||
        options.height > 7680 || options.frameRate < 1 || options.frameRate > 240 || options.frames < 1 ||
        options.pixelAspect.numerator < 1 || options.pixelAspect.denominator < 1 || options.rotation % 90 != 0) {
        SetError(error, "the sample's shape is not supported");
        return false;
    }
    detail::QuietLibraries();
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mp4", path.c_str()) < 0 || !raw) {
        SetError(error, "no MP4 writer");
        return false;
    }
    OutputPtr out(raw);
    Track video, audio;
    // Encoders open before the file does, so a missing encoder creates no file. The video stream
    // is made first and gets index 0.
    if (!OpenVideo(out.get(), options, video) || (options.withAudio && !OpenAudio(out.get(), options, audio))) {
        SetError(error, "no encoder for the sample");
        return false;
    }
    if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(out.get(), nullptr) < 0) {
        SetError(error, "the file cannot be written");
        return false;
    }
    detail::FramePtr picture(av_frame_alloc()), sound(av_frame_alloc());
    detail::PacketPtr packet(av_packet_alloc());
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> sws(
        sws_getContext(options.width, options.height, AV_PIX_FMT_RGB24, options.width, options.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr),
        &sws_freeContext);
    if (!picture || !sound || !packet || !sws) return false;
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = options.width;
    picture->height = options.height;
    if (av_frame_get_buffer(picture.get(), 0) < 0) return false;
    if (options.withAudio) {
        sound->format = AV_SAMPLE_FMT_FLTP;
        sound->sample_rate = options.sampleRate;
        sound->nb_samples = audio.codec->frame_size > 0 ? audio.codec->frame_size : 1024;
        av_channel_layout_copy(&sound->ch_layout, &audio.codec->ch_layout);
        if (av_frame_get_buffer(sound.get(), 0) < 0) return false;
    }
    std::vector<std::uint8_t> rgb;
    const std::int64_t totalSamples =
        static_cast<std::int64_t>(options.frames) * options.sampleRate / options.frameRate;
    std::int64_t samples = 0;
    bool ok = true;
    for (std::int64_t i = 0; ok && i < options.frames; ++i) {
        ok = WriteVideoFrame(out.get(), video, sws.get(), i, options, rgb, picture.get(), packet.get());
        // Sound up to the end of this frame, whole encoder frames.
        const std::int64_t until = (i + 1) * options.sampleRate / options.frameRate;
        // At 48000 Hz, 30 frames a second and blocks of 1024, frame 0 needs sound up to 1600, so
        // two blocks bring samples to 2048; frame 1 needs 3200 and gets two more. A clip of 30
        // frames has 48000 samples: 46 whole blocks and one of 896.
        while (ok && options.withAudio && samples < until && samples < totalSamples) {
            // The last block is cut short, so the sound ends with the pictures.
            const int block = audio.codec->frame_size > 0 ? audio.codec->frame_size : 1024;
            sound->nb_samples = static_cast<int>(std::min<std::int64_t>(block, totalSamples - samples));
            ok = WriteAudioFrame(out.get(), audio, samples, options, sound.get(), packet.get());
            samples += sound->nb_samples;
        }
    }
    ok = ok && Drain(out.get(), video, packet.get(), nullptr);
    if (options.withAudio) ok = ok && Drain(out.get(), audio, packet.get(), nullptr);
    // Called first in the expression, so the trailer is written even after a failed frame; it
    // needs the header to have been written.
    ok = av_write_trailer(out.get()) == 0 && ok;
    if (!ok) SetError(error, "the sample could not be encoded");
    return ok;
}

bool WriteSampleStill(const std::string& path, std::int32_t width, std::int32_t height, std::string* error) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        SetError(error, "the still's size is not supported");
        return false;
    }
    std::vector<std::uint8_t> rgb;
    DrawSamplePattern(0, width, height, rgb);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
        SetError(error, image.message);
        return false;
    }
    return true;
}

bool WriteSampleSound(const std::string& path, double seconds, double toneHertz, std::string* error) {
    constexpr std::uint32_t kRate = 48000, kChannels = 2;
    // Written as negated comparisons so that NaN is refused too. The tone must stay below half the
    // sampling rate, 24000 Hz, beyond which it would fold down to a lower one.
    if (!(seconds > 0) || seconds > 3600 || !(toneHertz > 0) || toneHertz >= kRate / 2) {
        SetError(error, "the sound's length or tone is not supported");
        return false;
    }
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * kRate));
    // Two bytes a sample: one second gives 48000 frames and 192000 bytes. The limit of 3600
    // seconds gives 691200000, which fits the 32-bit size fields.
    const std::uint32_t bytes = frames * kChannels * 2;
    std::string wav;
    const auto u32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
    };
    const auto u16 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
    };
    wav += "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of the format chunk and 8 of the data
    // chunk's header, then the samples.
    u32(36 + bytes);
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(kChannels), u32(kRate), u32(kRate * kChannels * 2), u16(kChannels * 2), u16(16);
    wav += "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2 * std::numbers::pi * toneHertz * i / kRate);
        // Negative samples keep their two's complement bits through the cast, so -1 goes out as FF
        // FF.
        const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767)));
        for (std::uint32_t c = 0; c < kChannels; ++c) u16(sample);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    if (file && std::fclose(file) != 0) {
        SetError(error, "the sound could not be written");
        return false;
    }
    if (!written) SetError(error, "the sound could not be written");
    return written;
}

}  // namespace Dravo::Media
