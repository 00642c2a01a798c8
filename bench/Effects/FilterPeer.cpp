/*
 * Runs a libavfilter graph, built once in the constructor, over copies of one or more packed
 * pictures. The two single-picture constructors delegate to the one taking a list, which joins a
 * buffer source per picture and one sink to the parsed description. Each run then needs two calls:
 * Prepare fills the pending frames, and Run hands them to the sources and pulls one result, which
 * is dropped. The pending slots link the two, as Run empties them and fails if they haven't been
 * filled again.
 */
#include "FilterPeer.h"

#include <cstring>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace EffectsBench {

struct FilterPeer::Graph {
    std::vector<Source> sources;
    AVFilterGraph* graph = nullptr;
    // Borrowed, like out: the filter contexts belong to the graph and go when it is freed.
    std::vector<AVFilterContext*> ins;
    AVFilterContext* out = nullptr;
    std::vector<AVFrame*> pending;
    AVFrame* result = nullptr;
    std::int64_t pts = 0;
    std::string error;

    // av_frame_free accepts null and nulls each slot, so this may run at any time and the vector
    // keeps its size.
    void FreePending() {
        for (AVFrame*& frame : pending) av_frame_free(&frame);
    }
    ~Graph() {
        FreePending();
        av_frame_free(&result);
        avfilter_graph_free(&graph);
    }
};

// The stride is measured as the distance between the first two rows; a picture of one row has no
// second, and its stride is never stepped over, so 0 does.
FilterPeer::FilterPeer(const EffectHost::Layer& source, const std::string& filter)
    : FilterPeer(Source{source.Row(0), source.Width(), source.Height(), source.Height() > 1 ? source.Row(1) - source.Row(0) : 0,
                        int(AV_PIX_FMT_BGRA), 4},
                 filter) {}

FilterPeer::FilterPeer(const Source& source, const std::string& filter)
    : FilterPeer(std::vector<Source>{source}, "[in0]" + filter) {}

FilterPeer::FilterPeer(const std::vector<Source>& sources, const std::string& description)
    : graph_(std::make_unique<Graph>()) {
    Graph& g = *graph_;
    g.sources = sources;
    g.pending.assign(sources.size(), nullptr);
    g.graph = avfilter_graph_alloc();
    g.result = av_frame_alloc();
    if (!g.graph || !g.result || sources.empty()) {
        g.error = "no memory for the graph";
        return;
    }
    // Must be set before the first filter is added, as libavfilter sets up its threading then.
    g.graph->nb_threads = 1;
    const Source& first = sources.front();
    // Every buffer source is created with the first picture's size and format, hence the rule that
    // all sources share them.
    const std::string args = "video_size=" + std::to_string(first.width) + "x" + std::to_string(first.height) +
                             ":pix_fmt=" + std::to_string(first.format) + ":time_base=1/25:pixel_aspect=1/1";
    AVFilterInOut* outputs = nullptr;
    // Counts down because each entry is put at the front: with two sources in1 goes in first, then
    // in0 ahead of it, so ins[i] matches sources[i].
    for (std::size_t i = sources.size(); i-- > 0;) {
        AVFilterContext* in = nullptr;
        const std::string name = "in" + std::to_string(i);
        AVFilterInOut* open = avfilter_inout_alloc();
        if (!open ||
            avfilter_graph_create_filter(&in, avfilter_get_by_name("buffer"), name.c_str(), args.c_str(), nullptr,
                                         g.graph) < 0) {
            avfilter_inout_free(&open);
            avfilter_inout_free(&outputs);
            g.error = "no buffer source";
            // This also nulls the pointer, which is how Ready and Run learn of the failure.
            avfilter_graph_free(&g.graph);
            return;
        }
        open->name = av_strdup(name.c_str());
        open->filter_ctx = in;
        open->next = outputs;
        outputs = open;
        g.ins.insert(g.ins.begin(), in);
    }
    // The names are seen from the parsed text: the open ends of our sources are its "outputs", and
    // the sink is its "inputs".
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!inputs ||
        avfilter_graph_create_filter(&g.out, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, g.graph) < 0) {
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        g.error = "no buffer sink";
        avfilter_graph_free(&g.graph);
        return;
    }
    // Holds the sink to the first source's format; it has to be set before avfilter_graph_config
    // settles the formats.
    const enum AVPixelFormat formats[] = {AVPixelFormat(first.format), AV_PIX_FMT_NONE};
    av_opt_set_int_list(g.out, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    inputs->name = av_strdup("out");
    inputs->filter_ctx = g.out;
    const std::string text = description + "[out]";
    const int parsed = avfilter_graph_parse_ptr(g.graph, text.c_str(), &inputs, &outputs, nullptr);
    // Parsing leaves in the lists whatever it didn't link, so both are freed on success and
    // failure alike.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (parsed < 0 || avfilter_graph_config(g.graph, nullptr) < 0) {
        g.error = "filter \"" + description + "\" not configured";
        avfilter_graph_free(&g.graph);
    }
}

FilterPeer::~FilterPeer() = default;

bool FilterPeer::Ready() const { return graph_->graph != nullptr; }
const std::string& FilterPeer::Error() const { return graph_->error; }

bool FilterPeer::Prepare() {
    Graph& g = *graph_;
    g.FreePending();
    for (std::size_t i = 0; i < g.sources.size(); ++i) {
        const Source& source = g.sources[i];
        AVFrame* frame = g.pending[i] = av_frame_alloc();
        if (!frame) return false;
        frame->format = source.format;
        frame->width = source.width;
        frame->height = source.height;
        if (av_frame_get_buffer(frame, 0) < 0) return false;
        const std::size_t row = std::size_t(source.width) * source.bytesPerPixel;
        // Copies row by row, since linesize may be padded and the source has its own stride: an
        // RGB24 row 1920 wide copies 1920 * 3 = 5760 bytes whatever the two strides are.
        for (int y = 0; y < source.height; ++y)
            std::memcpy(frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0],
                        source.top + std::ptrdiff_t(y) * source.stride, row);
        // All frames of one run carry the same pts, so filters with several inputs can pair them;
        // the next run's is one higher, keeping time moving forward.
        frame->pts = g.pts;
    }
    ++g.pts;
    return true;
}

bool FilterPeer::Run() {
    Graph& g = *graph_;
    // Comes first because ins and out dangle once a failed constructor has freed the graph.
    if (!g.graph) return false;
    for (std::size_t i = 0; i < g.ins.size(); ++i) {
        if (!g.pending[i]) return false;
        // The source takes the frame over.
        if (av_buffersrc_add_frame_flags(g.ins[i], g.pending[i], 0) < 0) return false;
        // Only the emptied AVFrame is left to free. The slot becomes null, so a second Run without
        // a Prepare returns false above.
        av_frame_free(&g.pending[i]);
    }
    // Pulling from the sink is what drives the filtering. A graph that wants more input before
    // giving a frame also returns a negative code, so it counts as a failure here.
    if (av_buffersink_get_frame(g.out, g.result) < 0) return false;
    // Releases the picture's buffers but keeps the AVFrame itself for the next run.
    av_frame_unref(g.result);
    return true;
}

}  // namespace EffectsBench
