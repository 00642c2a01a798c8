#pragma once
// A set of track items, listed in time order; also the read-only groups
// (link groups, grouped clips) that the sequence hands out.
#include <vector>

#include "BE/ISelection.h"
#include "BE/ITrackItem.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;

// Items in time order: start, then video before audio, then track index.
void SortInTimeOrder(std::vector<Ref<ITrackItem>>& items);
// False for items an edit took out of their track.
bool IsItemInSequence(ITrackItem* item);

class TrackItemGroup final : public UnknownImpl<ITrackItemGroup> {
public:
    explicit TrackItemGroup(std::vector<Ref<ITrackItem>> items);
    std::size_t GetItemCount() const override { return mItems.size(); }
    std::vector<Ref<ITrackItem>> GetItems(const MediaType& type) const override;
    std::vector<Ref<ITrackItem>> GetAllItems() const override { return mItems; }
    bool Contains(const Ref<ITrackItem>& item) const override;
    TickTime GetStart() const override;
    TickTime GetEnd() const override;

private:
    std::vector<Ref<ITrackItem>> mItems;
};

class TrackItemSelection final : public UnknownImpl<ITrackItemSelection, ITrackItemGroup> {
public:
    // A clipboard's selection lists items that are in no sequence.
    explicit TrackItemSelection(bool listsDetachedItems = false) : mListsDetached(listsDetachedItems) {}

    // Forgets the items no longer in a sequence (a clipboard keeps all).
    void PruneDetached() {
        if (!mListsDetached) std::erase_if(mItems, [](const auto& i) { return !IsItemInSequence(i.get()); });
    }

    // Every item held, listed or not, in the order added.
    const std::vector<Ref<ITrackItem>>& GetAllItemsHeld() const { return mItems; }

    // ITrackItemSelection
    void Add(const Ref<ITrackItem>& item) override;
    void AddGroup(const Ref<ITrackItemGroup>& group) override;
    void Remove(const Ref<ITrackItem>& item) override;
    void RemoveGroup(const Ref<ITrackItemGroup>& group) override;
    void Clear() override { mItems.clear(); }
    bool IsEmpty() const override { return GetItemCount() == 0; }
    Ref<ITrackItemSelection> Clone() const override;
    void CopyFrom(const Ref<ITrackItemSelection>& other) override;

    // ITrackItemGroup
    std::size_t GetItemCount() const override;
    std::vector<Ref<ITrackItem>> GetItems(const MediaType& type) const override;
    std::vector<Ref<ITrackItem>> GetAllItems() const override;
    bool Contains(const Ref<ITrackItem>& item) const override;
    TickTime GetStart() const override;
    TickTime GetEnd() const override;

private:
    bool Listed(ITrackItem* item) const { return mListsDetached || IsItemInSequence(item); }

    bool mListsDetached;
    std::vector<Ref<ITrackItem>> mItems;  // in the order added; listing sorts
};

}  // namespace BE::Model
