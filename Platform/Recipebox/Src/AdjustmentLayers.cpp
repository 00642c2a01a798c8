/*
 * Turns the effects of the adjustment layers over a given time into one filter chain and runs it
 * on the drawn frame in place. ApplyAdjustmentLayers picks and orders the layers, LayerChain
 * writes each one's filters as comma-separated text, and the joined text runs as a single graph.
 * When no layer yields a filter, the graph is not run and the frame stays untouched.
 */
#include "AdjustmentLayers.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "DravoMedia/ClipEffects.h"
#include "DravoMedia/TurnedPicture.h"
#include "qelmediatypes/TickTime.h"

namespace Recipebox {

namespace {
// The end is exclusive: of two layers that meet at tick 500, only the later one applies there.
bool LiesOver(const AdjustmentLayer& layer, std::int64_t ticks) { return ticks >= layer.start && ticks < layer.end; }

// The layer's picture filters at the time, in its chain's order; a key or
// a matte on a layer has nothing of its own to key and is left out.
std::string LayerChain(const AdjustmentLayer& layer, std::int64_t ticks, int height) {
    const BE::Ref<BE::IComponentOwner> owner{layer.item};
    const BE::Ref<BE::IComponentChain> chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    std::string filters;
    if (!chain) return filters;
    // Parameters are read in time counted from the layer's start: a layer starting at 1000 is read
    // at 500 when ticks is 1500.
    const qelmediatypes::TickTime clipTime(ticks - layer.start);
    for (const BE::Ref<BE::IComponent>& component : chain->GetComponents()) {
        if (!component || component->IsIntrinsic()) continue;
        const auto read = [&](const Dravo::Media::EffectParam& param) {
            const BE::Ref<BE::IComponentParam> value = component->FindParam(qelcore::utility::PlatformString(param.name));
            // A parameter the component lacks takes the effect's own fallback, so the filter can
            // still be built.
            return value ? value->GetValueAt(clipTime) : param.fallback;
        };
        const auto filter = Dravo::Media::PlatformEffectFilter(component->GetMatchName(), read, height);
        if (!filter || filter->kind != Dravo::Media::EffectFilter::Kind::kPicture || filter->filter.empty()) continue;
        filters += (filters.empty() ? "" : ",") + filter->filter;
    }
    return filters;
}
}  // namespace

bool AdjustmentLayerAt(std::span<const AdjustmentLayer> layers, std::int64_t ticks) {
    return std::any_of(layers.begin(), layers.end(), [&](const AdjustmentLayer& layer) { return LiesOver(layer, ticks); });
}

void ApplyAdjustmentLayers(std::span<const AdjustmentLayer> layers, std::int64_t ticks, std::int32_t topTrack,
                           Dravo::Media::FilterGraphs& graphs, Picture& frame) {
    std::vector<const AdjustmentLayer*> over;
    // The comparison is strict, so a layer on the top clip's own track is left out; with topTrack
    // -1, layers from track 0 up count.
    for (const AdjustmentLayer& layer : layers)
        if (LiesOver(layer, ticks) && layer.track > topTrack) over.push_back(&layer);
    // Filters run in text order, so the lowest track must come first for higher layers to work on
    // its result.
    std::sort(over.begin(), over.end(), [](const auto* a, const auto* b) { return a->track < b->track; });
    std::string chain;
    for (const AdjustmentLayer* layer : over) {
        const std::string filters = LayerChain(*layer, ticks, frame.height);
        if (!filters.empty()) chain += (chain.empty() ? "" : ",") + filters;
    }
    if (chain.empty() || frame.pixels.empty()) return;
    // The rows are packed RGB, three bytes a pixel with no padding, and serve as both input and
    // output.
    const Dravo::Media::PixelRows rows{frame.pixels.data(), frame.width, frame.height,
                                       static_cast<std::ptrdiff_t>(frame.width) * 3};
    const Dravo::Media::PixelRows inputs[] = {rows};
    graphs.Run(Dravo::Media::PictureGraph(chain), inputs, rows);
}

}  // namespace Recipebox
