#pragma once
// The peer the effects are measured against: one libavfilter filter in a
// graph of its own (source, filter, sink) on one thread, over 8-bit BGRA or
// any other packed picture; or a graph over several such pictures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EffectHost/Layer.h"

namespace EffectsBench {

class FilterPeer {
public:
    // A packed picture: format is an AVPixelFormat of bytesPerPixel bytes.
    struct Source {
        const std::uint8_t* top = nullptr;
        int width = 0;
        int height = 0;
        std::ptrdiff_t stride = 0;
        int format = 0;
        int bytesPerPixel = 4;
    };
    // filter: a filter description such as "colorkey=color=0x00FF00:similarity=0.3".
    FilterPeer(const EffectHost::Layer& source, const std::string& filter);
    // The result comes out in the source's format.
    FilterPeer(const Source& source, const std::string& filter);
    // graph names its inputs [in0], [in1] ... (the sources in order, all of
    // one size and format) and leaves its last output unlabelled; the result
    // comes out in the first source's format.
    FilterPeer(const std::vector<Source>& sources, const std::string& graph);
    ~FilterPeer();
    FilterPeer(const FilterPeer&) = delete;
    FilterPeer& operator=(const FilterPeer&) = delete;

    bool Ready() const;
    const std::string& Error() const;
    // Makes a fresh writable copy of the sources for the next Run (kept out of
    // the timing, as the filters work in place on a frame they own).
    bool Prepare();
    // Filters the prepared frame; false on any failure.
    bool Run();

private:
    struct Graph;
    std::unique_ptr<Graph> graph_;
};

}  // namespace EffectsBench
