#pragma once
// Test-only: frames and sound of a file decoded straight through the media
// libraries, from the start and without seeking, to check what the engine's
// readers and the exports give against.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <string>
#include <vector>

namespace Dravo::Testing {

// A file opened with a decoder for its best stream of one kind, both closed
// with it; IsOpen() false when the file or the stream is not there. Threads:
// the decoder's thread count (0: the library's choice).
class OpenedDecoder {
public:
    OpenedDecoder(const std::string& path, AVMediaType type, int threads = 1) {
        if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return;
        avformat_find_stream_info(input, nullptr);
        stream = av_find_best_stream(input, type, -1, -1, nullptr, 0);
        if (stream < 0) return;
        codec = avcodec_alloc_context3(avcodec_find_decoder(input->streams[stream]->codecpar->codec_id));
        if (!codec) return;
        avcodec_parameters_to_context(codec, input->streams[stream]->codecpar);
        codec->thread_count = threads;
        if (avcodec_open2(codec, codec->codec, nullptr) < 0) avcodec_free_context(&codec);
    }
    ~OpenedDecoder() {
        avcodec_free_context(&codec);
        avformat_close_input(&input);
    }
    OpenedDecoder(const OpenedDecoder&) = delete;
    OpenedDecoder& operator=(const OpenedDecoder&) = delete;

    bool IsOpen() const { return codec != nullptr; }
    AVStream* Stream() const { return input->streams[stream]; }

    AVFormatContext* input = nullptr;
    AVCodecContext* codec = nullptr;
    int stream = -1;
};

// The index-th picture of the file scaled bilinear to width x height in the
// pixel format (packed: AV_PIX_FMT_BGRA, AV_PIX_FMT_RGB24), rows top-down;
// empty when the file has fewer pictures.
inline std::vector<std::uint8_t> DecodePicture(const std::string& path, int index, int width, int height,
                                               AVPixelFormat format) {
    std::vector<std::uint8_t> out;
    OpenedDecoder opened(path, AVMEDIA_TYPE_VIDEO);
    if (!opened.IsOpen()) return out;
    AVFormatContext* input = opened.input;
    AVCodecContext* codec = opened.codec;
    const int stream = opened.stream;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int seen = 0;
    bool done = false, flushed = false;
    while (!done && !flushed) {
        if (av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        } else {
            avcodec_send_packet(codec, nullptr);
            flushed = true;
        }
        while (!done && avcodec_receive_frame(codec, frame) == 0) {
            if (seen++ == index) {
                SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), width,
                                                 height, format, SWS_BILINEAR, nullptr, nullptr, nullptr);
                const int bytes = format == AV_PIX_FMT_RGB24 ? 3 : 4;
                out.resize(std::size_t(width) * height * bytes);
                std::uint8_t* planes[1] = {out.data()};
                const int strides[1] = {width * bytes};
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
                sws_freeContext(sws);
                done = true;
            }
            av_frame_unref(frame);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return out;
}

// The first channel of the file's sound as float samples, and its rate.
inline std::vector<float> DecodeFirstChannel(const std::string& path, int& sampleRate) {
    std::vector<float> out;
    sampleRate = 0;
    OpenedDecoder opened(path, AVMEDIA_TYPE_AUDIO);
    if (!opened.IsOpen()) return out;
    AVFormatContext* input = opened.input;
    AVCodecContext* codec = opened.codec;
    const int stream = opened.stream;
    sampleRate = codec->sample_rate;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool flushed = false;
    while (!flushed) {
        if (av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        } else {
            avcodec_send_packet(codec, nullptr);
            flushed = true;
        }
        while (avcodec_receive_frame(codec, frame) == 0) {
            if (frame->format == AV_SAMPLE_FMT_FLTP) {
                const auto* p = reinterpret_cast<const float*>(frame->data[0]);
                out.insert(out.end(), p, p + frame->nb_samples);
            }
            av_frame_unref(frame);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return out;
}

}  // namespace Dravo::Testing
