#pragma once
// RGB pictures run through libavfilter filter graphs: the clips' effects in
// the monitor and the exports, and their keys over the tracks below. A graph
// is built once for its description and picture size and kept for the next
// frames; a few are kept, the least recently used dropped, so memory stays
// bounded while an effect's parameters are dragged.
#include <cstddef>
#include <list>
#include <memory>
#include <span>
#include <string>

#include "DravoMedia/TurnedPicture.h"

namespace Dravo::Media {

class FilterGraphs {
public:
    static constexpr std::size_t kKeptGraphs = 8;

    FilterGraphs();
    ~FilterGraphs();
    FilterGraphs(const FilterGraphs&) = delete;
    FilterGraphs& operator=(const FilterGraphs&) = delete;

    // Runs a filter description over RGB pictures (3 bytes a pixel) of one
    // size and writes its result into output (that size; it may be one of
    // the inputs). The description names its inputs [in0], [in1] ... and
    // leaves its last filter's output unlabelled. False when it does not
    // configure or a run fails (said once per graph on standard error);
    // output is then left as it was.
    bool Run(const std::string& description, std::span<const PixelRows> inputs, const PixelRows& output);

    // How many graphs were built: a frame that reuses one builds none.
    std::size_t GraphsBuilt() const { return mBuilt; }

private:
    struct Graph;
    std::list<std::unique_ptr<Graph>> mGraphs;  // the most recently used first
    std::size_t mBuilt = 0;
};

}  // namespace Dravo::Media
