/*
 * Opens a media file or a block of memory through FFmpeg and decodes frames from it, under fixed
 * limits on probing, allocation and picture size. Both ways of opening set the process-wide limits
 * first, then fill an Input, whose empty format is the sign of failure. From there a caller opens
 * a decoder for one stream and calls DecodeNext repeatedly with the same format and decoder,
 * because the read position and the decoder's buffered frames live in those two between calls.
 * Memory inputs are read through two callbacks that share one cursor in the Input's MemorySource.
 */
#include "AVInput.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "DravoMedia/MediaProbe.h"

namespace Dravo::Media::detail {

namespace {

// Probing reads at most this much; a hostile file cannot make it read on.
constexpr std::int64_t kProbeBytes = 4 * 1024 * 1024;
constexpr std::int64_t kAnalyzeMicroseconds = 3 * 1000 * 1000;
constexpr int kIOBufferBytes = 64 * 1024;
// Packets a decode may send without a frame coming out before giving up.
constexpr int kMaxPacketsWithoutFrame = 2000;

std::atomic<std::int64_t> gOpenedFiles{0};

int ReadMemory(void* opaque, std::uint8_t* buffer, int size) {
    auto* m = static_cast<MemorySource*>(opaque);
    const std::size_t left = m->size - m->position;
    // FFmpeg expects this code at the end, not 0. With 100000 bytes and requests of 65536, the
    // reads give 65536, then 34464, then this.
    if (left == 0) return AVERROR_EOF;
    const std::size_t n = std::min(left, static_cast<std::size_t>(size));
    std::memcpy(buffer, m->data + m->position, n);
    m->position += n;
    return static_cast<int>(n);
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(opaque);
    // A size query and not a move: the cursor stays where it is.
    if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(m->size);
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<std::int64_t>(m->position); break;
        case SEEK_END: base = static_cast<std::int64_t>(m->size); break;
        default: return AVERROR(EINVAL);
    }
    // Checked before the addition, so that base + offset cannot overflow. Landing exactly on size
    // is allowed, and the next read then reports the end. With size 100 and SEEK_END, offset -10
    // gives 90, while +1 gives 101 and is refused below.
    if (offset > static_cast<std::int64_t>(m->size) || offset < -base) return AVERROR(EINVAL);
    const std::int64_t to = base + offset;
    if (to < 0 || to > static_cast<std::int64_t>(m->size)) return AVERROR(EINVAL);
    m->position = static_cast<std::size_t>(to);
    return to;
}

bool FindStreamInfo(Input& in, std::string* error) {
    AVFormatContext* f = in.format.get();
    if (avformat_find_stream_info(f, nullptr) < 0) {
        SetError(error, "the media's streams cannot be read");
        // Closing the format makes a half-read input look to the caller like one that did not
        // open.
        in.format.reset();
        return false;
    }
    return true;
}

AVFormatContext* NewFormat() {
    AVFormatContext* f = avformat_alloc_context();
    if (!f) return nullptr;
    f->probesize = kProbeBytes;
    f->max_analyze_duration = kAnalyzeMicroseconds;
    return f;
}

}  // namespace

void IOFreer::operator()(AVIOContext* io) const {
    if (!io) return;
    // Freed through the context because FFmpeg may have replaced the buffer OpenMemory allocated,
    // and avio_context_free does not release it.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

void QuietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_FATAL);
        // The libraries' own allocations are bounded for the whole process
        // (the one switch they have): a damaged header cannot ask for more
        // than any picture this engine takes needs.
        av_max_alloc(kMaxLibraryBlockBytes);
    });
}

Input OpenFile(const std::string& path, std::string* error) {
    QuietLibraries();
    Input in;
    // c_str() ends at an embedded null, so such a path would open a different, shorter name.
    if (path.empty() || path.find('\0') != std::string::npos) {
        SetError(error, "no file");
        return in;
    }
    AVFormatContext* f = NewFormat();
    if (!f) return in;
    // Only plain files: a path naming another protocol is not followed.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // With the prefix, a name such as "a:b.mp4" is taken as a path and not as a protocol called
    // "a".
    const std::string url = "file:" + path;
    // On failure this call frees the context itself and nulls f. It leaves unused entries in
    // options, so both outcomes free the dictionary.
    if (avformat_open_input(&f, url.c_str(), nullptr, &options) < 0) {
        av_dict_free(&options);
        SetError(error, "the file is not media the engine reads");
        return in;
    }
    av_dict_free(&options);
    // Counted as soon as the container opens, even if reading its streams then fails.
    ++gOpenedFiles;
    in.format.reset(f);
    FindStreamInfo(in, error);
    return in;
}

std::int64_t OpenedFileCount() { return gOpenedFiles.load(); }

Input OpenMemory(const std::uint8_t* data, std::size_t size, std::string* error) {
    QuietLibraries();
    Input in;
    // On the heap, so the address handed to the callbacks stays valid when the Input is moved.
    in.memory = std::make_unique<MemorySource>(MemorySource{data, size, 0});
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIOBufferBytes));
    if (!buffer) return in;
    // Once this succeeds the buffer belongs to in.io; until then it has to be freed by hand.
    in.io.reset(avio_alloc_context(buffer, kIOBufferBytes, 0, in.memory.get(), ReadMemory, nullptr, SeekMemory));
    if (!in.io) {
        av_free(buffer);
        return in;
    }
    AVFormatContext* f = NewFormat();
    if (!f) return in;
    f->pb = in.io.get();
    // Marks pb as supplied from outside, so closing the format leaves it for in.io to free.
    f->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&f, nullptr, nullptr, nullptr) < 0) {
        SetError(error, "the bytes are not media the engine reads");
        return in;
    }
    in.format.reset(f);
    FindStreamInfo(in, error);
    return in;
}

CodecPtr OpenDecoder(const AVStream* stream, int threads) {
    const AVCodecParameters* par = stream->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return {};
    CodecPtr c(avcodec_alloc_context3(codec));
    if (!c || avcodec_parameters_to_context(c.get(), par) < 0) return {};
    c->max_pixels = kMaxVideoPixels;
    c->pkt_timebase = stream->time_base;
    // Zero would let FFmpeg choose the thread count itself.
    c->thread_count = std::max(1, threads);
    if (avcodec_open2(c.get(), codec, nullptr) < 0) return {};
    return c;
}

bool DecodeNext(AVFormatContext* format, int streamIndex, AVCodecContext* codec, AVPacket* packet, AVFrame* frame) {
    int sent = 0;
    bool draining = false;
    for (;;) {
        const int got = avcodec_receive_frame(codec, frame);
        if (got == 0) return true;
        if (got != AVERROR(EAGAIN)) return false;  // the end, or an error
        if (draining || ++sent > kMaxPacketsWithoutFrame) return false;
        // The next packet of the stream; the end drains the decoder.
        for (;;) {
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                // A read error counts as the end too. The null packet makes the decoder give out
                // the frames it still holds, one per DecodeNext call, before it reports the end.
                avcodec_send_packet(codec, nullptr);
                draining = true;
                break;
            }
            if (packet->stream_index != streamIndex) {
                av_packet_unref(packet);
                continue;
            }
            const int s = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            // A damaged packet is skipped; the decoder resynchronises.
            if (s < 0 && s != AVERROR(EAGAIN) && s != AVERROR_INVALIDDATA) return false;
            break;
        }
    }
}

int RotationOf(const AVStream* stream) {
    const std::uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix) return 0;
    const double counter = av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
    if (std::isnan(counter)) return 0;
    // FFmpeg's angle is counterclockwise, hence the minus sign. An angle of 87 rounds to -1
    // quarter turn, -90, which the next line wraps to 270.
    const long clockwise = std::lround(-counter / 90.0) * 90;
    return static_cast<int>(((clockwise % 360) + 360) % 360);
}

}  // namespace Dravo::Media::detail
