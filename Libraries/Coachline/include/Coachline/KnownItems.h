#pragma once
// The video items a media step has already seen, by identity: what the user
// adds afterwards is new wherever it lands in time (before, between or over
// the items that were there), so a media test judges the items themselves,
// never a position in the time-ordered listing.
#include <unordered_set>
#include <vector>

#include "BE/ITrackItem.h"

namespace GEW {

class KnownItems {
public:
    KnownItems() = default;
    explicit KnownItems(const std::vector<BE::Ref<BE::ITrackItem>>& items);

    // An empty item is never known: it is no item the user could have added.
    void Add(const BE::Ref<BE::ITrackItem>& item);
    void Add(const std::vector<BE::Ref<BE::ITrackItem>>& items);
    bool Contains(const BE::Ref<BE::ITrackItem>& item) const;
    // The items of the listing not known, in the listing's order.
    std::vector<BE::Ref<BE::ITrackItem>> NewAmong(const std::vector<BE::Ref<BE::ITrackItem>>& items) const;

private:
    std::unordered_set<const qelcore::classref::Unknown*> mIdentities;
    // Held so that no identity is reused by an item made after this one is
    // removed from the sequence.
    std::vector<BE::Ref<BE::ITrackItem>> mHeld;
};

}  // namespace GEW
