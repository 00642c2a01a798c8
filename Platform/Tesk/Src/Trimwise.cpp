/*
 * Finds the edit before or after the playhead in a list of edges kept per sequence. The position
 * comes from the sequence's shared player, and both searches are binary, so they need the sorted
 * lists that SetTrimwiseEdges stores. When there is no sequence, list or further edge they answer
 * false and leave the time as it was.
 */
#include "Tesk/Trimwise.h"

#include <algorithm>
#include <utility>

#include "Dravo/SharedPlayer.h"

namespace Tesk {

namespace {
// Sorted edges per sequence (UI thread only).
std::vector<std::pair<BE::Ref<BE::ISequence>, std::vector<qelmediatypes::TickTime>>>& Edges() {
    static std::vector<std::pair<BE::Ref<BE::ISequence>, std::vector<qelmediatypes::TickTime>>> edges;
    return edges;
}

// The pointer leads into the static list, so it holds only until the edges are next set or reset.
const std::vector<qelmediatypes::TickTime>* EdgesOf(const BE::Ref<BE::ISequence>& sequence) {
    for (const auto& [s, edges] : Edges())
        if (s.IsSameObject(sequence)) return &edges;
    return nullptr;
}

qelmediatypes::TickTime CurrentTime(const BE::Ref<BE::ISequence>& sequence) {
    auto player = Dravo::GetSharedPlayer(sequence);
    return player ? player->GetCurrentPosition() : qelmediatypes::kTime_Zero;
}
}  // namespace

bool Trimwise::GetNextEditTime(const BE::Ref<BE::ISequence>& sequence, TickTime& time) {
    const auto* edges = sequence ? EdgesOf(sequence) : nullptr;
    if (!edges) return false;
    // Finds the first edge strictly after the playhead: with edges 0, 2 and 4, position 2 gives 4,
    // and position 4 gives none.
    const auto it = std::upper_bound(edges->begin(), edges->end(), CurrentTime(sequence));
    if (it == edges->end()) return false;
    time = *it;
    return true;
}

bool Trimwise::GetPreviousEditTime(const BE::Ref<BE::ISequence>& sequence, TickTime& time) {
    const auto* edges = sequence ? EdgesOf(sequence) : nullptr;
    if (!edges) return false;
    // Finds the first edge not before the playhead, so the one ahead of it is strictly earlier:
    // with edges 0, 2 and 4, position 3 lands on 4 and answers 2, while position 0 has none.
    const auto it = std::lower_bound(edges->begin(), edges->end(), CurrentTime(sequence));
    if (it == edges->begin()) return false;
    time = *std::prev(it);
    return true;
}

void Testing::SetTrimwiseEdges(const BE::Ref<BE::ISequence>& sequence, std::vector<qelmediatypes::TickTime> edges) {
    if (!sequence) return;
    // Removing the old entry first keeps one list per sequence; EdgesOf stops at the first match
    // and would otherwise go on finding the old one.
    std::erase_if(Edges(), [&](const auto& e) { return e.first.IsSameObject(sequence); });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    Edges().emplace_back(sequence, std::move(edges));
}

void Testing::ResetTrimwiseEdges() { Edges().clear(); }

}  // namespace Tesk
