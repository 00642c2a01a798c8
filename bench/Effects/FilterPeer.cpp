#include "FilterPeer.h"

#include <cstring>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace EffectsBench {

struct FilterPeer::Graph {
    Source source;
    AVFilterGraph* graph = nullptr;
    AVFilterContext* in = nullptr;
    AVFilterContext* out = nullptr;
    AVFrame* pending = nullptr;
    AVFrame* result = nullptr;
    std::int64_t pts = 0;
    std::string error;

    ~Graph() {
        av_frame_free(&pending);
        av_frame_free(&result);
        avfilter_graph_free(&graph);
    }
};

FilterPeer::FilterPeer(const EffectHost::Layer& source, const std::string& filter)
    : FilterPeer(Source{source.Row(0), source.Width(), source.Height(), source.Height() > 1 ? source.Row(1) - source.Row(0) : 0,
                        int(AV_PIX_FMT_BGRA), 4},
                 filter) {}

FilterPeer::FilterPeer(const Source& source, const std::string& filter) : graph_(std::make_unique<Graph>()) {
    Graph& g = *graph_;
    g.source = source;
    g.graph = avfilter_graph_alloc();
    g.result = av_frame_alloc();
    if (!g.graph || !g.result) {
        g.error = "no memory for the graph";
        return;
    }
    g.graph->nb_threads = 1;
    const std::string args = "video_size=" + std::to_string(source.width) + "x" + std::to_string(source.height) +
                             ":pix_fmt=" + std::to_string(source.format) + ":time_base=1/25:pixel_aspect=1/1";
    AVFilterInOut* outputs = nullptr;
    AVFilterInOut* inputs = nullptr;
    if (avfilter_graph_create_filter(&g.in, avfilter_get_by_name("buffer"), "in", args.c_str(), nullptr, g.graph) < 0 ||
        avfilter_graph_create_filter(&g.out, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, g.graph) < 0) {
        g.error = "no buffer source or sink";
        return;
    }
    const enum AVPixelFormat formats[] = {AVPixelFormat(source.format), AV_PIX_FMT_NONE};
    av_opt_set_int_list(g.out, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    outputs = avfilter_inout_alloc();
    inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = g.in;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = g.out;
    const int parsed = avfilter_graph_parse_ptr(g.graph, filter.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (parsed < 0 || avfilter_graph_config(g.graph, nullptr) < 0) {
        g.error = "filter \"" + filter + "\" not configured";
        avfilter_graph_free(&g.graph);
    }
}

FilterPeer::~FilterPeer() = default;

bool FilterPeer::Ready() const { return graph_->graph != nullptr; }
const std::string& FilterPeer::Error() const { return graph_->error; }

bool FilterPeer::Prepare() {
    Graph& g = *graph_;
    av_frame_free(&g.pending);
    g.pending = av_frame_alloc();
    if (!g.pending) return false;
    g.pending->format = g.source.format;
    g.pending->width = g.source.width;
    g.pending->height = g.source.height;
    if (av_frame_get_buffer(g.pending, 0) < 0) return false;
    const std::size_t row = std::size_t(g.source.width) * g.source.bytesPerPixel;
    for (int y = 0; y < g.source.height; ++y)
        std::memcpy(g.pending->data[0] + std::ptrdiff_t(y) * g.pending->linesize[0],
                    g.source.top + std::ptrdiff_t(y) * g.source.stride, row);
    g.pending->pts = g.pts++;
    return true;
}

bool FilterPeer::Run() {
    Graph& g = *graph_;
    if (!g.graph || !g.pending) return false;
    // The source takes the frame over.
    if (av_buffersrc_add_frame_flags(g.in, g.pending, 0) < 0) return false;
    av_frame_free(&g.pending);
    if (av_buffersink_get_frame(g.out, g.result) < 0) return false;
    av_frame_unref(g.result);
    return true;
}

}  // namespace EffectsBench
