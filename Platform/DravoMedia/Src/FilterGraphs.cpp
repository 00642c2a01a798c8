/*
 * Runs libavfilter graphs, given as text, over one to four RGB24 pictures of one size and writes a
 * result of that same size. FilterGraphs::Run checks the pictures, then looks for a graph with the
 * same text, size and input count in a list kept most recently used first, building one when none
 * matches. The graph's own Run copies each picture into a pooled buffer, pushes it into its source
 * and pulls one frame from the sink. Calls change the list and the graphs without taking a lock,
 * so one object must not be run from two threads at once.
 */
#include "DravoMedia/FilterGraphs.h"

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include "AVInput.h"

namespace Dravo::Media {

namespace {

// Build names the sources in0 to in3, and a description refers to its inputs by those labels.
constexpr std::size_t kMaxInputs = 4;
// Rows as the libraries lay them out: their vector paths (the format
// conversions most of all) slow down a great deal on rows that are not.
constexpr int kRowAlignment = 64;

// Each side steps by its own stride and only width * 3 bytes are copied, so padding is left
// untouched and a negative stride works for rows stored bottom-up.
void CopyRows(const std::uint8_t* from, std::ptrdiff_t fromStride, std::uint8_t* to, std::ptrdiff_t toStride,
              std::int32_t width, std::int32_t height) {
    const auto row = static_cast<std::size_t>(width) * 3;
    for (std::int32_t y = 0; y < height; ++y) std::memcpy(to + y * toStride, from + y * fromStride, row);
}

}  // namespace

struct FilterGraphs::Graph {
    std::string description;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t inputs = 0;
    AVFilterGraph* graph = nullptr;
    std::vector<AVFilterContext*> sources;
    AVFilterContext* sink = nullptr;
    AVBufferPool* pool = nullptr;  // the inputs' pictures, reused frame to frame
    AVFrame* result = nullptr;
    std::int64_t pts = 0;
    int rowBytes = 0;  // the inputs' row stride

    Graph(std::string text, std::int32_t w, std::int32_t h, std::size_t n)
        : description(std::move(text)), width(w), height(h), inputs(n) {}
    // The graph owns the source and sink contexts, so they are not freed one by one. Each of these
    // calls accepts a null pointer, which lets a half-built Graph be destroyed too.
    ~Graph() {
        av_frame_free(&result);
        avfilter_graph_free(&graph);
        av_buffer_pool_uninit(&pool);
    }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    bool Matches(const std::string& text, std::int32_t w, std::int32_t h, std::size_t n) const {
        return width == w && height == h && inputs == n && description == text;
    }
    bool Build();
    bool Run(std::span<const PixelRows> pictures, const PixelRows& output);
};

bool FilterGraphs::Graph::Build() {
    detail::QuietLibraries();
    graph = avfilter_graph_alloc();
    result = av_frame_alloc();
    // Rounds the row up to a multiple of 64: a width of 100 needs 300 bytes and gets 320.
    rowBytes = (width * 3 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    pool = av_buffer_pool_init(static_cast<std::size_t>(rowBytes) * height + kRowAlignment, nullptr);
    if (!graph || !result || !pool) return false;
    // One thread, as the frame's other work runs beside it.
    graph->nb_threads = 1;
    // The sources count time in 1/25 second units, so each run moves the filters' clock on by that
    // much, whatever the footage's rate.
    const std::string args = "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
                             ":pix_fmt=" + std::to_string(int(AV_PIX_FMT_RGB24)) +
                             ":time_base=1/25:pixel_aspect=1/1";
    AVFilterInOut* outputs = nullptr;
    // Counts down because each end is put at the head of the list; the list and sources both
    // finish in the order in0, in1 and so on.
    for (std::size_t i = inputs; i-- > 0;) {
        AVFilterContext* source = nullptr;
        const std::string name = "in" + std::to_string(i);
        if (avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), name.c_str(), args.c_str(),
                                         nullptr, graph) < 0)
            break;
        AVFilterInOut* open = avfilter_inout_alloc();
        if (!open) break;
        open->name = av_strdup(name.c_str());
        open->filter_ctx = source;
        open->next = outputs;
        outputs = open;
        sources.insert(sources.begin(), source);
    }
    AVFilterInOut* result_input = nullptr;
    // A loop that broke off early leaves fewer sources than inputs and fails here. The sink's end
    // is allocated last, so it is still null when an earlier step fails.
    bool built = sources.size() == inputs &&
                 avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                              graph) >= 0 &&
                 (result_input = avfilter_inout_alloc()) != nullptr;
    if (built) {
        result_input->name = av_strdup("out");
        result_input->filter_ctx = sink;
        // The result comes back as the pictures went in.
        const std::string text = description + ",format=rgb24[out]";
        // A description "[in0][in1]overlay" is parsed as "[in0][in1]overlay,format=rgb24[out]", so
        // its last filter must leave its output unlabelled.
        built = avfilter_graph_parse_ptr(graph, text.c_str(), &result_input, &outputs, nullptr) >= 0 &&
                avfilter_graph_config(graph, nullptr) >= 0;
    }
    // Parsing takes the ends it links and leaves the rest in these lists; both are freed whether
    // or not it ran.
    avfilter_inout_free(&result_input);
    avfilter_inout_free(&outputs);
    return built;
}

// Expects as many pictures as the graph has sources, already checked for size. After a false
// result some sources may hold a frame that others lack, which is why the caller drops the graph.
bool FilterGraphs::Graph::Run(std::span<const PixelRows> pictures, const PixelRows& output) {
    for (std::size_t i = 0; i < inputs; ++i) {
        AVFrame* frame = av_frame_alloc();
        if (!frame) return false;
        frame->buf[0] = av_buffer_pool_get(pool);
        if (!frame->buf[0]) {
            av_frame_free(&frame);
            return false;
        }
        frame->format = AV_PIX_FMT_RGB24;
        frame->width = width;
        frame->height = height;
        frame->data[0] = frame->buf[0]->data;
        frame->linesize[0] = rowBytes;
        frame->pts = pts;
        CopyRows(pictures[i].top, pictures[i].stride, frame->data[0], frame->linesize[0], width, height);
        // The source takes the frame's picture over.
        const int added = av_buffersrc_add_frame_flags(sources[i], frame, 0);
        // The picture's reference has moved to the source, so this frees the emptied frame, or the
        // whole of it when the source refused it.
        av_frame_free(&frame);
        if (added < 0) return false;
    }
    // All inputs of one run share a timestamp, so filters that pair their inputs by time match
    // them up; it then grows so that the next run comes later.
    ++pts;
    if (av_buffersink_get_frame(sink, result) < 0) return false;
    // A filter may change the size, as a crop does; such a result is refused, since the output has
    // room only for the agreed size.
    const bool fits = result->width == width && result->height == height && result->format == AV_PIX_FMT_RGB24;
    if (fits) CopyRows(result->data[0], result->linesize[0], output.top, output.stride, width, height);
    av_frame_unref(result);
    return fits;
}

// Defined here, where Graph is complete, because destroying the list deletes the graphs it owns.
FilterGraphs::FilterGraphs() = default;
FilterGraphs::~FilterGraphs() = default;

bool FilterGraphs::Run(const std::string& description, std::span<const PixelRows> inputs, const PixelRows& output) {
    if (inputs.empty() || inputs.size() > kMaxInputs || output.width <= 0 || output.height <= 0 || !output.top)
        return false;
    for (const PixelRows& input : inputs)
        if (!input.top || input.width != output.width || input.height != output.height) return false;
    auto it = mGraphs.begin();
    while (it != mGraphs.end() && !(*it)->Matches(description, output.width, output.height, inputs.size())) ++it;
    if (it == mGraphs.end()) {
        auto graph = std::make_unique<Graph>(description, output.width, output.height, inputs.size());
        ++mBuilt;
        if (!graph->Build()) {
            std::fprintf(stderr, "Cutwright: the effect filter \"%s\" could not be set up\n", description.c_str());
            // Kept as it is: a graph that will not configure is not tried again every frame.
            avfilter_graph_free(&graph->graph);
        }
        // Makes room before adding, dropping the graph that has gone unused the longest.
        if (mGraphs.size() >= kKeptGraphs) mGraphs.pop_back();
        mGraphs.push_front(std::move(graph));
    } else if (it != mGraphs.begin()) {
        mGraphs.splice(mGraphs.begin(), mGraphs, it);
    }
    Graph& graph = *mGraphs.front();
    // A null graph marks a description that failed to build; it keeps answering false until it
    // falls off the list.
    if (!graph.graph) return false;
    if (graph.Run(inputs, output)) return true;
    // A graph that failed midway may hold frames: the next run starts afresh.
    mGraphs.pop_front();
    return false;
}

}  // namespace Dravo::Media
