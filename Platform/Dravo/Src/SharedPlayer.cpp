#include "Dravo/SharedPlayer.h"

#include <algorithm>
#include <vector>

namespace Dravo {

namespace {
struct Entry {
    // Identity only: a live player holds its sequence, so the pointer
    // cannot name another object while the entry's player lives.
    const qelcore::classref::Unknown* sequence;
    std::weak_ptr<ISharedPlayer> player;
};

// UI thread only.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void Prune() { std::erase_if(Entries(), [](const Entry& e) { return e.player.expired(); }); }
}  // namespace

void RegisterSharedPlayer(const BE::Ref<BE::ISequence>& sequence, std::weak_ptr<ISharedPlayer> player) {
    if (!sequence) return;
    Prune();
    const auto* key = sequence->GetUnknown();
    std::erase_if(Entries(), [key](const Entry& e) { return e.sequence == key; });
    if (!player.expired()) Entries().push_back({key, std::move(player)});
}

std::shared_ptr<ISharedPlayer> GetSharedPlayer(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return {};
    Prune();
    const auto* key = sequence->GetUnknown();
    for (const auto& e : Entries())
        if (e.sequence == key) return e.player.lock();
    return {};
}

bool HasSharedPlayer(const BE::Ref<BE::ISequence>& sequence) { return GetSharedPlayer(sequence) != nullptr; }

}  // namespace Dravo
