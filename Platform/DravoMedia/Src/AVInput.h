#pragma once
// An opened media input and its decoders, with the bounds every reader of
// user files keeps: limited probing, capped picture size, few threads.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "DravoMedia/MediaProbe.h"

namespace Dravo::Media::detail {

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct IOFreer {
    void operator()(AVIOContext* io) const;
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using IOPtr = std::unique_ptr<AVIOContext, IOFreer>;

// Bytes a memory input reads from (the caller keeps them alive).
struct MemorySource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};

// An input opened from a file or from memory, its stream information read.
struct Input {
    std::unique_ptr<MemorySource> memory;
    IOPtr io;  // declared before format: the format closes first
    FormatPtr format;
};

// Empty format (and error set) when the input does not open as media.
Input OpenFile(const std::string& path, std::string* error);
// How many times OpenFile has opened a file in this process.
std::int64_t OpenedFileCount();
Input OpenMemory(const std::uint8_t* data, std::size_t size, std::string* error);

// What the opened input holds, with the probe's checks (ProbeFile); false
// with the reason in error when it is not media this engine plays.
bool DescribeInput(Input& in, MediaInfo& info, std::string* error, bool decodeFirstFrame);

// A decoder for the stream, opened; empty when the codec is missing or the
// stream's parameters are refused.
CodecPtr OpenDecoder(const AVStream* stream, int threads);

// Sends packets of the stream until the decoder gives a frame; false at the
// end or on an error. The packet is the caller's scratch.
bool DecodeNext(AVFormatContext* format, int streamIndex, AVCodecContext* codec, AVPacket* packet, AVFrame* frame);

// The display rotation of the stream in clockwise degrees (0, 90, 180, 270).
int RotationOf(const AVStream* stream);

void SetError(std::string* error, const char* text);

// Keeps the libraries' own messages about damaged input off standard error
// (the callers report refusals themselves) and bounds the blocks they
// allocate (kMaxLibraryBlockBytes).
void QuietLibraries();

}  // namespace Dravo::Media::detail
