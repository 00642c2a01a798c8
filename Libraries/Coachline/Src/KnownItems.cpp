/*
 * Remembers track items by identity, so that items added later can be told from those already
 * known.
 */
#include "Coachline/KnownItems.h"

namespace GEW {

namespace {

const qelcore::classref::Unknown* IdentityOf(const BE::Ref<BE::ITrackItem>& item) {
    return item ? item->GetUnknown() : nullptr;
}

}  // namespace

KnownItems::KnownItems(const std::vector<BE::Ref<BE::ITrackItem>>& items) { Add(items); }

void KnownItems::Add(const BE::Ref<BE::ITrackItem>& item) {
    if (!item) return;
    // The set holds bare pointers; keeping a reference to each item stops its address from being
    // reused by a new item, which would then look known.
    if (mIdentities.insert(IdentityOf(item)).second) mHeld.push_back(item);
}

void KnownItems::Add(const std::vector<BE::Ref<BE::ITrackItem>>& items) {
    for (const auto& item : items) Add(item);
}

bool KnownItems::Contains(const BE::Ref<BE::ITrackItem>& item) const {
    return item && mIdentities.contains(IdentityOf(item));
}

// Keeps the order given and adds nothing to the known items.
std::vector<BE::Ref<BE::ITrackItem>> KnownItems::NewAmong(const std::vector<BE::Ref<BE::ITrackItem>>& items) const {
    std::vector<BE::Ref<BE::ITrackItem>> fresh;
    for (const auto& item : items)
        if (!Contains(item)) fresh.push_back(item);
    return fresh;
}

}  // namespace GEW
