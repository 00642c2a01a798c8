#pragma once
// Track-item selections and the item-group view of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "BE/ModelTypes.h"
#include "qelmediatypes/FrameRate.h"

namespace BE {

class ITrackItem;

// The form of the media-type query that lists a type's items.
inline constexpr std::int32_t kItemListForm = 1;

// A read-only view of a set of items, listed in time order (start, then
// video before audio, then track index).
class ITrackItemGroup : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::size_t GetItemCount() const = 0;
    virtual std::vector<Ref<ITrackItem>> GetItems(const MediaType& type) const = 0;
    // The same listing asked in the form that leads with kItemListForm; any
    // other form lists nothing.
    std::vector<Ref<ITrackItem>> GetItems(std::int32_t form, const MediaType& type) const;
    virtual std::vector<Ref<ITrackItem>> GetAllItems() const = 0;
    // GetAllItems without copying (and counting) each item: a snapshot that
    // later changes leave as it was, for the checks that walk a long listing.
    virtual std::shared_ptr<const std::vector<Ref<ITrackItem>>> ShareAllItems() const = 0;
    virtual bool Contains(const Ref<ITrackItem>& item) const = 0;
    // Start of the earliest and end of the latest item; kTime_Invalid when empty.
    virtual TickTime GetStart() const = 0;
    virtual TickTime GetEnd() const = 0;
};

// A set of track items. Items that an edit took out of their sequence are
// not listed until an undo brings them back.
class ITrackItemSelection : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual void Add(const Ref<ITrackItem>& item) = 0;
    virtual void AddGroup(const Ref<ITrackItemGroup>& group) = 0;
    virtual void Remove(const Ref<ITrackItem>& item) = 0;
    virtual void RemoveGroup(const Ref<ITrackItemGroup>& group) = 0;
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
    virtual Ref<ITrackItemSelection> Clone() const = 0;
    virtual void CopyFrom(const Ref<ITrackItemSelection>& other) = 0;
};

class IMasterClip;
class ISequence;

namespace TrackItemSelectionFactory {
Ref<ITrackItemSelection> CreateSelection();
// Items in no sequence for the master clips, one after another from zero:
// a video item and, for clips with audio, a linked audio item; stills and
// titles last five seconds, other clips their media's duration (a second
// when it has none). The rate, source factory, sequence and flags are the caller's.
Ref<ITrackItemSelection> CreateSelection(const std::vector<Ref<IMasterClip>>& clips, qelmediatypes::FrameRate rate,
                                         const Ref<>& sourceFactory, bool flag1, bool flag2,
                                         const Ref<ISequence>& sequence, bool flag3);
}

}  // namespace BE
