#pragma once
// A set of track items, listed in time order; also the read-only groups
// (link groups, grouped clips) that the sequence hands out.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "BE/ISelection.h"
#include "BE/ITrackItem.h"
#include "BE/ModelChanges.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;

// Items in time order: start, then video before audio, then track index.
void SortInTimeOrder(std::vector<Ref<ITrackItem>>& items);
// False for items an edit took out of their track.
bool IsItemInSequence(ITrackItem* item);

using ItemListing = std::shared_ptr<const std::vector<Ref<ITrackItem>>>;

class TrackItemGroup final : public UnknownImpl<ITrackItemGroup> {
public:
    explicit TrackItemGroup(std::vector<Ref<ITrackItem>> items);
    std::size_t GetItemCount() const override { return mItems->size(); }
    using ITrackItemGroup::GetItems;
    std::vector<Ref<ITrackItem>> GetItems(const MediaType& type) const override;
    std::vector<Ref<ITrackItem>> GetAllItems() const override { return *mItems; }
    ItemListing ShareAllItems() const override { return mItems; }
    bool Contains(const Ref<ITrackItem>& item) const override;
    TickTime GetStart() const override;
    TickTime GetEnd() const override;

private:
    ItemListing mItems;  // fixed at construction
};

class TrackItemSelection final : public UnknownImpl<ITrackItemSelection, ITrackItemGroup> {
public:
    // A clipboard's selection lists items that are in no sequence.
    explicit TrackItemSelection(bool listsDetachedItems = false) : mListsDetached(listsDetachedItems) {}

    // Forgets the items no longer in a sequence (a clipboard keeps all).
    void PruneDetached() {
        if (mListsDetached) return;
        std::erase_if(mItems, [](const auto& i) { return !IsItemInSequence(i.get()); });
        Reindex();
        mListing.reset();
        NoteModelChange();
    }

    // Called after each change of the items by the operations below (not by
    // PruneDetached, which edits call); empty for none.
    void SetObserver(std::function<void()> observer) { mObserver = std::move(observer); }

    // Every item held, listed or not, in the order added.
    const std::vector<Ref<ITrackItem>>& GetAllItemsHeld() const { return mItems; }

    // ITrackItemSelection
    void Add(const Ref<ITrackItem>& item) override;
    void AddGroup(const Ref<ITrackItemGroup>& group) override;
    void Remove(const Ref<ITrackItem>& item) override;
    void RemoveGroup(const Ref<ITrackItemGroup>& group) override;
    void Clear() override;
    bool IsEmpty() const override { return GetItemCount() == 0; }
    Ref<ITrackItemSelection> Clone() const override;
    void CopyFrom(const Ref<ITrackItemSelection>& other) override;

    // ITrackItemGroup
    std::size_t GetItemCount() const override;
    using ITrackItemGroup::GetItems;
    std::vector<Ref<ITrackItem>> GetItems(const MediaType& type) const override;
    std::vector<Ref<ITrackItem>> GetAllItems() const override;
    ItemListing ShareAllItems() const override;
    bool Contains(const Ref<ITrackItem>& item) const override;
    TickTime GetStart() const override;
    TickTime GetEnd() const override;

private:
    bool Listed(ITrackItem* item) const { return mListsDetached || IsItemInSequence(item); }
    // The listed items in time order: the kept listing while the items and
    // the model's layout are as they were when it was made.
    ItemListing Listing() const;
    // The kept listing when it is still current; null otherwise.
    const std::vector<Ref<ITrackItem>>* CurrentListing() const;
    void AddItem(const Ref<ITrackItem>& item);
    void RemoveItem(const Ref<ITrackItem>& item);
    // The items' identities again, after mItems was replaced.
    void Reindex();
    // Runs the change, then tells the observer when the items differ.
    template <class F>
    void Change(F change) {
        mListing.reset();
        // What the selection holds is part of what answers read from the model.
        NoteModelChange();
        if (!mObserver) return change();
        const auto before = mItems;
        change();
        if (before != mItems) mObserver();
    }

    bool mListsDetached;
    std::vector<Ref<ITrackItem>> mItems;  // in the order added; listing sorts
    // The identity of each item of mItems, so a membership test or an add
    // does not walk a long selection.
    std::unordered_set<const void*> mIdentities;
    std::function<void()> mObserver;
    // The time-ordered listing, kept for the status checks that ask for it
    // many times between edits; only for items of this model, whose moves
    // count in LayoutSerial (another implementation's would go unseen).
    mutable ItemListing mListing;
    mutable std::uint64_t mListingSerial = 0;
};

}  // namespace BE::Model
