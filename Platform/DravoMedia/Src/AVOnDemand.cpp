// The media libraries (the filter library the clips' effects run through
// among them, and the sound-file library the audio export writes
// with) are opened when first needed, not when the editor starts: with every
// codec library they pull in they cost tens of megabytes of memory, and a
// session that opens or writes no video or sound file never needs them. Each entry point this library calls is defined here, hidden from
// every other library, and forwards to the media library's own, found once.
// When a media library cannot be opened, each entry point answers as the
// library does when it fails (an error code, a null pointer), so every file
// reads as one the libraries refuse, with one line on standard error.
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <type_traits>

#pragma GCC visibility push(hidden)
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
#include <sndfile.h>
}

namespace Dravo::Media::detail {
namespace {

// Each value is an index into kSonames and into the two tables in Handle, so this order and the
// order of the names must stay the same. kLibraryCount sizes all three arrays and has to stay
// last. For example, kScale is 3, and kSonames[3] is the swscale name.
enum Library { kUtil, kCodec, kFormat, kScale, kResample, kFilter, kSoundFile, kLibraryCount };

// Adjacent string literals join into one name, and AV_STRINGIFY expands the version macro before
// quoting it. The major number is that of the headers compiled in here. It has to match the opened
// library, because callers use fields of structures such as AVCodecContext directly, and their
// layout may change with the major version.
#define CW_AV_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)
// A library added to the enum needs its name here as well. An entry left out would be a null
// pointer, and dlopen of a null name gives the main program's handle instead of failing, so
// lookups would search the wrong place with no message. The sound-file name is written out in full
// and takes no number from a header macro.
constexpr const char* kSonames[kLibraryCount] = {
    CW_AV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),       CW_AV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    CW_AV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),   CW_AV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    CW_AV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR), CW_AV_SONAME("avfilter", LIBAVFILTER_VERSION_MAJOR),
    "libsndfile.so.1"};
#undef CW_AV_SONAME

// The library's handle, opened on the first call; null when it cannot be
// opened (said once). Handles stay open to the end of the process.
void* Handle(Library library) {
    // Zero-filled before any code runs, so a library that failed to open stays null, and Handle
    // works even while other statics are still being initialised.
    static void* handles[kLibraryCount] = {};
    // One flag per library, so that opening one neither marks the others as tried nor makes a
    // thread that wants a different library wait at this call_once.
    static std::once_flag opened[kLibraryCount];
    // Threads that arrive together wait here until the first has finished. The lambda returns
    // normally on failure too, so the flag is spent after a single attempt: a library installed
    // while the process runs is not picked up until the next start.
    std::call_once(opened[library], [library] {
        // RTLD_NOW resolves the library's functions at once, so an incomplete installation fails
        // here, where it is reported, and not in the middle of a decode. RTLD_LOCAL keeps its
        // symbols out of the global lookup scope. The libraries it depends on come in with it:
        // opening avformat brings in avcodec and avutil, and a later dlopen of the same avutil
        // name returns the copy already loaded.
        handles[library] = dlopen(kSonames[library], RTLD_NOW | RTLD_LOCAL);
        if (!handles[library]) {
            // dlerror hands out its text once and then clears it, so it is read straight after the
            // failed call. It may return null, hence the fallback text below.
            const char* why = dlerror();
            std::fprintf(stderr, "Cutwright: the media library %s could not be loaded (%s): video and sound files cannot be read or written\n",
                         kSonames[library], why ? why : "unknown error");
        }
    });
    // Read without a lock: returning from call_once guarantees that this thread sees what the
    // lambda stored, and the entry is not written again.
    return handles[library];
}

// The lookup goes through one library's handle, so dlsym searches that library and the ones it
// depends on. The result is therefore the media library's own function and not the forwarder of
// the same name defined below.
void* Find(Library library, const char* name) {
    void* handle = Handle(library);
    // Null has two causes: the library did not open, or it does not export the function. The
    // forwarders treat both alike, but the second prints nothing, so an entry listed under the
    // wrong library can show up as nothing more than failing calls.
    return handle ? dlsym(handle, name) : nullptr;
}

// What an entry point answers without its library.
template <class R>
R Unavailable() {
    // The middle test is for exactly int, where callers look for an error code. Other results get
    // a zero value: null for av_malloc, 0.0 for av_display_rotation_get, and 0 for 64-bit results
    // such as av_rescale, where zero is also an ordinary answer. Code using those has to learn
    // that the library is absent from an earlier call, as OpenFile does when
    // avformat_alloc_context returns null.
    if constexpr (std::is_void_v<R>) return;
    else if constexpr (std::is_same_v<R, int>) return AVERROR(ENOSYS);  // sound files: any non-zero is an error
    else return R{};
}

}  // namespace
}  // namespace Dravo::Media::detail

// params and args bring their own parentheses, which keeps their commas inside one macro argument
// and lets them serve as a parameter list and then as a call. An extern "C" definition that
// disagrees with the header's declaration does not compile. The static is set once, on the first
// call, even with several threads, and a null result is kept too. So the first av_malloc(64) runs
// Find(kUtil, "av_malloc"), which opens avutil if need be, and calls the function found with 64;
// later calls use the stored pointer.
#define CW_AV_FORWARD(library, name, result, params, args)                                                     \
    extern "C" result name params {                                                                            \
        using Entry = decltype(&name);                                                                         \
        static const Entry real =                                                                              \
            reinterpret_cast<Entry>(Dravo::Media::detail::Find(Dravo::Media::detail::library, #name));         \
        if (!real) return Dravo::Media::detail::Unavailable<result>();                                         \
        return real args;                                                                                      \
    }

// Forwarding another media function takes a line with the header's exact signature and the library
// that exports it, which the prefix does not always tell: av_packet_alloc is in avcodec,
// av_read_frame in avformat. A function with a variable argument list, such as av_log, cannot be
// forwarded this way, because its arguments cannot be passed on by name. Functions the headers
// define inline, such as av_q2d, need no line. Memory from av_malloc has to go back through
// av_free or av_freep; without avutil the first gives null and the other two do nothing.
CW_AV_FORWARD(kUtil, av_buffer_pool_get, AVBufferRef *, (AVBufferPool *pool), (pool))
CW_AV_FORWARD(kUtil, av_buffer_pool_init, AVBufferPool *, (size_t size, AVBufferRef *(*alloc)(size_t size)), (size, alloc))
CW_AV_FORWARD(kUtil, av_buffer_pool_uninit, void, (AVBufferPool **pool), (pool))
CW_AV_FORWARD(kFilter, av_buffersink_get_frame, int, (AVFilterContext *ctx, AVFrame *frame), (ctx, frame))
CW_AV_FORWARD(kFilter, av_buffersrc_add_frame_flags, int, (AVFilterContext *buffer_src, AVFrame *frame, int flags), (buffer_src, frame, flags))
CW_AV_FORWARD(kUtil, av_channel_layout_copy, int, (AVChannelLayout *dst, const AVChannelLayout *src), (dst, src))
CW_AV_FORWARD(kUtil, av_channel_layout_default, void, (AVChannelLayout *ch_layout, int nb_channels), (ch_layout, nb_channels))
CW_AV_FORWARD(kUtil, av_channel_layout_uninit, void, (AVChannelLayout *channel_layout), (channel_layout))
CW_AV_FORWARD(kUtil, av_dict_free, void, (AVDictionary **m), (m))
CW_AV_FORWARD(kUtil, av_dict_set, int, (AVDictionary **pm, const char *key, const char *value, int flags), (pm, key, value, flags))
CW_AV_FORWARD(kUtil, av_display_rotation_get, double, (const int32_t matrix[9]), (matrix))
CW_AV_FORWARD(kUtil, av_display_rotation_set, void, (int32_t matrix[9], double angle), (matrix, angle))
CW_AV_FORWARD(kFormat, av_find_best_stream, int, (AVFormatContext *ic, enum AVMediaType type, int wanted_stream_nb, int related_stream, const AVCodec **decoder_ret, int flags), (ic, type, wanted_stream_nb, related_stream, decoder_ret, flags))
CW_AV_FORWARD(kUtil, av_frame_alloc, AVFrame *, (void), ())
CW_AV_FORWARD(kUtil, av_frame_free, void, (AVFrame **frame), (frame))
CW_AV_FORWARD(kUtil, av_frame_get_buffer, int, (AVFrame *frame, int align), (frame, align))
CW_AV_FORWARD(kUtil, av_frame_make_writable, int, (AVFrame *frame), (frame))
CW_AV_FORWARD(kUtil, av_frame_ref, int, (AVFrame *dst, const AVFrame *src), (dst, src))
CW_AV_FORWARD(kUtil, av_frame_move_ref, void, (AVFrame *dst, AVFrame *src), (dst, src))
CW_AV_FORWARD(kUtil, av_frame_unref, void, (AVFrame *frame), (frame))
CW_AV_FORWARD(kUtil, av_free, void, (void *ptr), (ptr))
CW_AV_FORWARD(kUtil, av_freep, void, (void *ptr), (ptr))
CW_AV_FORWARD(kUtil, av_image_get_buffer_size, int, (enum AVPixelFormat pix_fmt, int width, int height, int align), (pix_fmt, width, height, align))
CW_AV_FORWARD(kFormat, av_interleaved_write_frame, int, (AVFormatContext *s, AVPacket *pkt), (s, pkt))
CW_AV_FORWARD(kUtil, av_log_set_level, void, (int level), (level))
CW_AV_FORWARD(kUtil, av_malloc, void *, (size_t size), (size))
CW_AV_FORWARD(kUtil, av_max_alloc, void, (size_t max), (max))
CW_AV_FORWARD(kUtil, av_opt_set, int, (void *obj, const char *name, const char *val, int search_flags), (obj, name, val, search_flags))
CW_AV_FORWARD(kUtil, av_opt_set_int, int, (void *obj, const char *name, int64_t val, int search_flags), (obj, name, val, search_flags))
CW_AV_FORWARD(kCodec, av_packet_alloc, AVPacket *, (void), ())
CW_AV_FORWARD(kCodec, av_packet_free, void, (AVPacket **pkt), (pkt))
CW_AV_FORWARD(kCodec, av_packet_rescale_ts, void, (AVPacket *pkt, AVRational tb_src, AVRational tb_dst), (pkt, tb_src, tb_dst))
CW_AV_FORWARD(kCodec, av_packet_unref, void, (AVPacket *pkt), (pkt))
CW_AV_FORWARD(kFormat, av_read_frame, int, (AVFormatContext *s, AVPacket *pkt), (s, pkt))
CW_AV_FORWARD(kUtil, av_reduce, int, (int *dst_num, int *dst_den, int64_t num, int64_t den, int64_t max), (dst_num, dst_den, num, den, max))
CW_AV_FORWARD(kUtil, av_rescale, int64_t, (int64_t a, int64_t b, int64_t c), (a, b, c))
CW_AV_FORWARD(kUtil, av_rescale_q, int64_t, (int64_t a, AVRational bq, AVRational cq), (a, bq, cq))
CW_AV_FORWARD(kUtil, av_rescale_rnd, int64_t, (int64_t a, int64_t b, int64_t c, enum AVRounding rnd), (a, b, c, rnd))
CW_AV_FORWARD(kFormat, av_seek_frame, int, (AVFormatContext *s, int stream_index, int64_t timestamp, int flags), (s, stream_index, timestamp, flags))
CW_AV_FORWARD(kFormat, av_stream_get_side_data, uint8_t *, (const AVStream *stream, enum AVPacketSideDataType type, size_t *size), (stream, type, size))
CW_AV_FORWARD(kFormat, av_stream_new_side_data, uint8_t *, (AVStream *stream, enum AVPacketSideDataType type, size_t size), (stream, type, size))
CW_AV_FORWARD(kFormat, av_write_trailer, int, (AVFormatContext *s), (s))
CW_AV_FORWARD(kUtil, av_strdup, char *, (const char *s), (s))
CW_AV_FORWARD(kCodec, avcodec_alloc_context3, AVCodecContext *, (const AVCodec *codec), (codec))
CW_AV_FORWARD(kCodec, avcodec_find_decoder, const AVCodec *, (enum AVCodecID id), (id))
CW_AV_FORWARD(kCodec, avcodec_find_encoder, const AVCodec *, (enum AVCodecID id), (id))
CW_AV_FORWARD(kCodec, avcodec_flush_buffers, void, (AVCodecContext *avctx), (avctx))
CW_AV_FORWARD(kCodec, avcodec_free_context, void, (AVCodecContext **avctx), (avctx))
CW_AV_FORWARD(kCodec, avcodec_open2, int, (AVCodecContext *avctx, const AVCodec *codec, AVDictionary **options), (avctx, codec, options))
CW_AV_FORWARD(kCodec, avcodec_parameters_from_context, int, (AVCodecParameters *par, const AVCodecContext *codec), (par, codec))
CW_AV_FORWARD(kCodec, avcodec_parameters_to_context, int, (AVCodecContext *codec, const AVCodecParameters *par), (codec, par))
CW_AV_FORWARD(kCodec, avcodec_receive_frame, int, (AVCodecContext *avctx, AVFrame *frame), (avctx, frame))
CW_AV_FORWARD(kCodec, avcodec_receive_packet, int, (AVCodecContext *avctx, AVPacket *avpkt), (avctx, avpkt))
CW_AV_FORWARD(kCodec, avcodec_send_frame, int, (AVCodecContext *avctx, const AVFrame *frame), (avctx, frame))
CW_AV_FORWARD(kCodec, avcodec_send_packet, int, (AVCodecContext *avctx, const AVPacket *avpkt), (avctx, avpkt))
CW_AV_FORWARD(kFilter, avfilter_get_by_name, const AVFilter *, (const char *name), (name))
CW_AV_FORWARD(kFilter, avfilter_graph_alloc, AVFilterGraph *, (void), ())
CW_AV_FORWARD(kFilter, avfilter_graph_config, int, (AVFilterGraph *graphctx, void *log_ctx), (graphctx, log_ctx))
CW_AV_FORWARD(kFilter, avfilter_graph_create_filter, int, (AVFilterContext **filt_ctx, const AVFilter *filt, const char *name, const char *args, void *opaque, AVFilterGraph *graph_ctx), (filt_ctx, filt, name, args, opaque, graph_ctx))
CW_AV_FORWARD(kFilter, avfilter_graph_free, void, (AVFilterGraph **graph), (graph))
CW_AV_FORWARD(kFilter, avfilter_graph_parse_ptr, int, (AVFilterGraph *graph, const char *filters, AVFilterInOut **inputs, AVFilterInOut **outputs, void *log_ctx), (graph, filters, inputs, outputs, log_ctx))
CW_AV_FORWARD(kFilter, avfilter_inout_alloc, AVFilterInOut *, (void), ())
CW_AV_FORWARD(kFilter, avfilter_inout_free, void, (AVFilterInOut **inout), (inout))
CW_AV_FORWARD(kFormat, avformat_alloc_context, AVFormatContext *, (void), ())
CW_AV_FORWARD(kFormat, avformat_alloc_output_context2, int, (AVFormatContext **ctx, const AVOutputFormat *oformat, const char *format_name, const char *filename), (ctx, oformat, format_name, filename))
CW_AV_FORWARD(kFormat, avformat_close_input, void, (AVFormatContext **s), (s))
CW_AV_FORWARD(kFormat, avformat_find_stream_info, int, (AVFormatContext *ic, AVDictionary **options), (ic, options))
CW_AV_FORWARD(kFormat, avformat_free_context, void, (AVFormatContext *s), (s))
CW_AV_FORWARD(kFormat, avformat_new_stream, AVStream *, (AVFormatContext *s, const AVCodec *c), (s, c))
CW_AV_FORWARD(kFormat, avformat_open_input, int, (AVFormatContext **ps, const char *url, const AVInputFormat *fmt, AVDictionary **options), (ps, url, fmt, options))
CW_AV_FORWARD(kFormat, avformat_seek_file, int, (AVFormatContext *s, int stream_index, int64_t min_ts, int64_t ts, int64_t max_ts, int flags), (s, stream_index, min_ts, ts, max_ts, flags))
CW_AV_FORWARD(kFormat, avformat_write_header, int, (AVFormatContext *s, AVDictionary **options), (s, options))
CW_AV_FORWARD(kFormat, avio_alloc_context, AVIOContext *, (unsigned char *buffer, int buffer_size, int write_flag, void *opaque, int (*read_packet)(void *opaque, uint8_t *buf, int buf_size), int (*write_packet)(void *opaque, uint8_t *buf, int buf_size), int64_t (*seek)(void *opaque, int64_t offset, int whence)), (buffer, buffer_size, write_flag, opaque, read_packet, write_packet, seek))
CW_AV_FORWARD(kFormat, avio_closep, int, (AVIOContext **s), (s))
CW_AV_FORWARD(kFormat, avio_context_free, void, (AVIOContext **s), (s))
CW_AV_FORWARD(kFormat, avio_open, int, (AVIOContext **s, const char *url, int flags), (s, url, flags))
CW_AV_FORWARD(kResample, swr_alloc_set_opts2, int, (struct SwrContext **ps, AVChannelLayout *out_ch_layout, enum AVSampleFormat out_sample_fmt, int out_sample_rate, AVChannelLayout *in_ch_layout, enum AVSampleFormat in_sample_fmt, int in_sample_rate, int log_offset, void *log_ctx), (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt, in_sample_rate, log_offset, log_ctx))
CW_AV_FORWARD(kResample, swr_convert, int, (struct SwrContext *s, uint8_t **out, int out_count, const uint8_t **in, int in_count), (s, out, out_count, in, in_count))
CW_AV_FORWARD(kResample, swr_free, void, (struct SwrContext **s), (s))
CW_AV_FORWARD(kResample, swr_get_out_samples, int, (struct SwrContext *s, int in_samples), (s, in_samples))
CW_AV_FORWARD(kResample, swr_init, int, (struct SwrContext *s), (s))
CW_AV_FORWARD(kScale, sws_freeContext, void, (struct SwsContext *swsContext), (swsContext))
CW_AV_FORWARD(kScale, sws_getCachedContext, struct SwsContext *, (struct SwsContext *context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter *srcFilter, SwsFilter *dstFilter, const double *param), (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
CW_AV_FORWARD(kScale, sws_getContext, struct SwsContext *, (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter *srcFilter, SwsFilter *dstFilter, const double *param), (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
CW_AV_FORWARD(kScale, sws_scale, int, (struct SwsContext *c, const uint8_t *const srcSlice[], const int srcStride[], int srcSliceY, int srcSliceH, uint8_t *const dst[], const int dstStride[]), (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))
CW_AV_FORWARD(kSoundFile, sf_close, int, (SNDFILE *sndfile), (sndfile))
CW_AV_FORWARD(kSoundFile, sf_command, int, (SNDFILE *sndfile, int command, void *data, int datasize), (sndfile, command, data, datasize))
CW_AV_FORWARD(kSoundFile, sf_open, SNDFILE *, (const char *path, int mode, SF_INFO *sfinfo), (path, mode, sfinfo))
CW_AV_FORWARD(kSoundFile, sf_writef_float, sf_count_t, (SNDFILE *sndfile, const float *ptr, sf_count_t frames), (sndfile, ptr, frames))

#undef CW_AV_FORWARD
#pragma GCC visibility pop
