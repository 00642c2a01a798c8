/*
 * Keeps sets of track items and lists them in time order. A selection stores its items in the
 * order added, beside a set of their identities, and edits run through Change, which drops the
 * kept listing first. Readers that need the items get them from Listing, which leaves out those no
 * longer on a track and sorts the rest, while the count and the bounds scan the items when no
 * current listing is at hand. A group sorts once, when it is made. The second CreateSelection
 * builds new clips from master clips, laid end to end.
 */
#include "TrackItemSelection.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "ClipTrackItem.h"
#include "ChildClip.h"
#include "LayoutSerial.h"
#include "TransitionTrackItem.h"
#include "BE/IMasterClip.h"

namespace BE::Model {

using qelcore::classref::MakeRef;
using qelmediatypes::kTime_Invalid;

namespace {
// Compares the objects behind the pointers, since one object may be reached through several
// interface pointers. Null matches nothing, not even another null.
bool SameObject(ITrackItem* a, ITrackItem* b) { return a && b && a->GetUnknown() == b->GetUnknown(); }

bool Matches(const Ref<ITrackItem>& item, const MediaType& type) {
    return type == kMediaType_Any || item->GetMediaType() == type;
}

TickTime StartOf(const std::vector<Ref<ITrackItem>>& items) {
    if (items.empty()) return kTime_Invalid;
    TickTime t = items.front()->GetStart();
    for (const auto& i : items) t = std::min(t, i->GetStart());
    return t;
}

TickTime EndOf(const std::vector<Ref<ITrackItem>>& items) {
    if (items.empty()) return kTime_Invalid;
    TickTime t = items.front()->GetEnd();
    // The last item in start order need not end last: of [0,10) and [2,4) the first gives the end,
    // 10.
    for (const auto& i : items) t = std::max(t, i->GetEnd());
    return t;
}
}  // namespace

void SortInTimeOrder(std::vector<Ref<ITrackItem>>& items) {
    // Each item's key is read once: the comparisons would otherwise ask every
    // item for its start and track O(n log n) times through its interfaces.
    struct Keyed {
        TickTime start;
        // False sorts before true, so at equal starts video comes ahead of the rest.
        bool notVideo;
        std::int32_t track;
        std::int32_t type;
        // The item's place in the unsorted vector. It is left out of Key, so ties are settled by
        // the stable sort.
        std::size_t index;
        auto Key() const { return std::tie(start, notVideo, track, type); }
    };
    std::vector<Keyed> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        keys.push_back({item->GetStart(), item->GetMediaType() != kMediaType_Video,
                        item->GetTrackIndex(), static_cast<std::int32_t>(item->GetType()), i});
    }
    const auto before = [](const Keyed& a, const Keyed& b) { return a.Key() < b.Key(); };
    // A list already in order, an empty one included, is left as it is, without allocating a
    // second vector.
    if (std::is_sorted(keys.begin(), keys.end(), before)) return;
    std::stable_sort(keys.begin(), keys.end(), before);
    std::vector<Ref<ITrackItem>> sorted;
    sorted.reserve(items.size());
    // An index occurs once in keys, so no reference is moved out twice. Until items is replaced
    // below it holds moved-from references.
    for (const auto& k : keys) sorted.push_back(std::move(items[k.index]));
    items = std::move(sorted);
}

// Clips and transitions are asked for their track directly. Another implementation of the
// interface counts as present when its track index is not negative.
bool IsItemInSequence(ITrackItem* item) {
    if (!item) return false;
    if (auto* c = dynamic_cast<ClipTrackItem*>(item)) return c->IsInTrack();
    if (auto* t = dynamic_cast<TransitionTrackItem*>(item)) return t->IsInTrack();
    return item->GetTrackIndex() >= 0;
}

namespace {
// Sorts its own copy of the vector, then puts it behind a pointer to const, so that several
// holders can share one listing without copying it.
ItemListing SortedListing(std::vector<Ref<ITrackItem>> items) {
    SortInTimeOrder(items);
    return std::make_shared<const std::vector<Ref<ITrackItem>>>(std::move(items));
}

// Whether the item is one of this model's, whose moves LayoutSerial counts.
bool IsModelItem(ITrackItem* item) {
    return dynamic_cast<ClipTrackItem*>(item) != nullptr || dynamic_cast<TransitionTrackItem*>(item) != nullptr;
}
}  // namespace

TrackItemGroup::TrackItemGroup(std::vector<Ref<ITrackItem>> items) : mItems(SortedListing(std::move(items))) {}

}  // namespace BE::Model

namespace BE {

// A form other than kItemListForm gives an empty list; otherwise the implementing class's own
// filter by media type answers.
std::vector<Ref<ITrackItem>> ITrackItemGroup::GetItems(std::int32_t form, const MediaType& type) const {
    return form == kItemListForm ? GetItems(type) : std::vector<Ref<ITrackItem>>{};
}

}  // namespace BE

namespace BE::Model {

std::vector<Ref<ITrackItem>> TrackItemGroup::GetItems(const MediaType& type) const {
    std::vector<Ref<ITrackItem>> out;
    // Filtering in listing order keeps the result in time order without another sort.
    for (const auto& i : *mItems)
        if (Matches(i, type)) out.push_back(i);
    return out;
}

bool TrackItemGroup::Contains(const Ref<ITrackItem>& item) const {
    return std::any_of(mItems->begin(), mItems->end(), [&](const auto& i) { return SameObject(i.get(), item.get()); });
}

TickTime TrackItemGroup::GetStart() const { return StartOf(*mItems); }
TickTime TrackItemGroup::GetEnd() const { return EndOf(*mItems); }

void TrackItemSelection::AddItem(const Ref<ITrackItem>& item) {
    // An empty stretch is nothing one can select in a sequence.
    if (!item || item->GetType() == kTrackItemType_Empty) return;
    // An identity already in the set means the item is held, so adding it twice leaves mItems with
    // one entry.
    if (!mIdentities.insert(item->GetUnknown()).second) return;
    mItems.push_back(item);
}

void TrackItemSelection::RemoveItem(const Ref<ITrackItem>& item) {
    // Erasing the identity first doubles as the membership test: an item that is not held ends
    // here, before the walk through mItems.
    if (!item || mIdentities.erase(item->GetUnknown()) == 0) return;
    std::erase_if(mItems, [&](const auto& i) { return SameObject(i.get(), item.get()); });
}

// Needed wherever mItems is filtered without RemoveItem, as PruneDetached does. A stale identity
// would make AddItem refuse that item later.
void TrackItemSelection::Reindex() {
    mIdentities.clear();
    for (const auto& i : mItems)
        if (i) mIdentities.insert(i->GetUnknown());
}

void TrackItemSelection::Add(const Ref<ITrackItem>& item) {
    Change([&] { AddItem(item); });
}

void TrackItemSelection::AddGroup(const Ref<ITrackItemGroup>& group) {
    if (!group) return;
    // The whole group goes in under one Change, so an observer hears of it once at most, and not
    // at all when the items were held already.
    Change([&] {
        for (const auto& i : group->GetAllItems()) AddItem(i);
    });
}

void TrackItemSelection::Remove(const Ref<ITrackItem>& item) {
    Change([&] { RemoveItem(item); });
}

void TrackItemSelection::RemoveGroup(const Ref<ITrackItemGroup>& group) {
    if (!group) return;
    Change([&] {
        for (const auto& i : group->GetAllItems()) RemoveItem(i);
    });
}

void TrackItemSelection::Clear() {
    // Both containers are emptied together; an identity left behind would stop its item from being
    // added again.
    Change([&] {
        mItems.clear();
        mIdentities.clear();
    });
}

// The copy takes over the held items, listed or not, and the detached mode. It starts with no
// observer and no kept listing.
Ref<ITrackItemSelection> TrackItemSelection::Clone() const {
    auto copy = MakeRef<TrackItemSelection>(mListsDetached);
    copy->mItems = mItems;
    copy->mIdentities = mIdentities;
    return Ref<ITrackItemSelection>(copy.get());
}

void TrackItemSelection::CopyFrom(const Ref<ITrackItemSelection>& other) {
    // Copying from itself has to stop here, as the clearing below would empty the source too.
    if (other.get() == static_cast<const ITrackItemSelection*>(this)) return;
    Change([&] {
        mItems.clear();
        mIdentities.clear();
        if (auto* impl = dynamic_cast<TrackItemSelection*>(other.get())) {
            // Taken directly, so items that are held but not listed come along. The mode is not
            // copied: a clipboard's detached items copied into an ordinary selection are held
            // there but stay unlisted.
            mItems = impl->mItems;
            mIdentities = impl->mIdentities;
        } else if (Ref<ITrackItemGroup> g{other}) {
            for (const auto& i : g->GetAllItems()) AddItem(i);
        }
    });
}

// The pointer leads into mListing, so it is good just until that listing is dropped or replaced.
const std::vector<Ref<ITrackItem>>* TrackItemSelection::CurrentListing() const {
    return mListing && mListingSerial == LayoutSerial() ? mListing.get() : nullptr;
}

ItemListing TrackItemSelection::Listing() const {
    if (CurrentListing()) return mListing;
    // Read before the items are asked for anything: if the layout moved on meanwhile, the listing
    // would carry the older serial and be made afresh next time.
    const std::uint64_t serial = LayoutSerial();
    std::vector<Ref<ITrackItem>> listed;
    listed.reserve(mItems.size());
    bool keep = true;
    for (const auto& i : mItems) {
        // One foreign item, even an unlisted one, keeps the listing from being stored, because its
        // later moves would not change the serial.
        keep = keep && IsModelItem(i.get());
        if (Listed(i.get())) listed.push_back(i);
    }
    auto listing = SortedListing(std::move(listed));
    if (keep) {
        mListing = listing;
        mListingSerial = serial;
    }
    return listing;
}

std::size_t TrackItemSelection::GetItemCount() const {
    // Counting is cheaper than making a listing that an edit would outdate.
    if (const auto* listing = CurrentListing()) return listing->size();
    return static_cast<std::size_t>(
        std::count_if(mItems.begin(), mItems.end(), [this](const auto& i) { return Listed(i.get()); }));
}

std::vector<Ref<ITrackItem>> TrackItemSelection::GetItems(const MediaType& type) const {
    // The media type's items keep their places in the time-ordered listing.
    const auto listing = Listing();
    std::vector<Ref<ITrackItem>> out;
    for (const auto& i : *listing)
        if (Matches(i, type)) out.push_back(i);
    return out;
}

std::vector<Ref<ITrackItem>> TrackItemSelection::GetAllItems() const { return *Listing(); }

// Hands out the listing itself instead of a copy. Later changes make a new listing, so a holder's
// list stays as it was.
ItemListing TrackItemSelection::ShareAllItems() const { return Listing(); }

bool TrackItemSelection::Contains(const Ref<ITrackItem>& item) const {
    // An item held but taken off its track is not contained, in line with what the listing shows.
    if (!item || !Listed(item.get())) return false;
    return mIdentities.contains(item->GetUnknown());
}

TickTime TrackItemSelection::GetStart() const {
    if (const auto* listing = CurrentListing()) return StartOf(*listing);
    TickTime t = kTime_Invalid;
    // Tells whether t holds a real start yet, so the first listed item replaces kTime_Invalid
    // instead of being compared with it. With nothing listed the invalid time is returned.
    bool any = false;
    for (const auto& i : mItems)
        if (Listed(i.get())) {
            t = any ? std::min(t, i->GetStart()) : i->GetStart();
            any = true;
        }
    return t;
}

TickTime TrackItemSelection::GetEnd() const {
    if (const auto* listing = CurrentListing()) return EndOf(*listing);
    TickTime t = kTime_Invalid;
    bool any = false;
    for (const auto& i : mItems)
        if (Listed(i.get())) {
            t = any ? std::max(t, i->GetEnd()) : i->GetEnd();
            any = true;
        }
    return t;
}

}  // namespace BE::Model

namespace BE::TrackItemSelectionFactory {
Ref<ITrackItemSelection> CreateSelection() {
    return Ref<ITrackItemSelection>(qelcore::classref::MakeRef<Model::TrackItemSelection>().get());
}
}  // namespace BE::TrackItemSelectionFactory

namespace BE::TrackItemSelectionFactory {
// The unnamed arguments have no influence on the result. A still followed by three seconds of
// media gives the spans [0,5) and [5,8).
Ref<ITrackItemSelection> CreateSelection(const std::vector<Ref<IMasterClip>>& clips, qelmediatypes::FrameRate,
                                         const Ref<>&, bool, bool, const Ref<ISequence>&, bool) {
    using namespace Model;
    using qelcore::classref::MakeRef;
    // The new clips are on no track, so the selection must list detached items or it would appear
    // empty.
    auto out = MakeRef<TrackItemSelection>(true);
    TickTime at = qelmediatypes::kTime_Zero;
    std::uint32_t link = 0;
    for (const auto& master : clips) {
        if (!master) continue;
        const auto content = master->GetContentType();
        TickTime length = qelmediatypes::kTime_OneSecond * 5;
        if (content != ContentType::kStill && content != ContentType::kTitle) {
            auto media = master->GetMedia(0);
            const TickTime d = media ? media->GetDuration() : TickTime();
            // A media length that is not above zero gives way to one second, so the clip does not
            // come out empty.
            length = d > qelmediatypes::kTime_Zero ? d : qelmediatypes::kTime_OneSecond;
        }
        const bool video = master->HasMediaType(kMediaType_Video);
        const bool audio = master->HasMediaType(kMediaType_Audio);
        // Link numbers start at 1 and are used up by masters with both kinds; 0 marks a lone item.
        // Video with audio, audio alone, then video with audio get 1, 0 and 2.
        const std::uint32_t pair = video && audio ? ++link : 0;
        for (const MediaType* type : {&kMediaType_Video, &kMediaType_Audio}) {
            if ((*type == kMediaType_Video && !video) || (*type == kMediaType_Audio && !audio)) continue;
            auto item = MakeRef<ClipTrackItem>(*type, MakeRef<ChildClip>(master, master->GetName(), TickTime()),
                                               MakeRef<ComponentChain>());
            ClipTrackItem::State s;
            s.start = at;
            s.end = at + length;
            s.link = pair;
            item->ApplyState(s);
            item->SetHomeTrackIndex(0);
            out->Add(Ref<ITrackItem>(item.get()));
        }
        // Moves on once per master, after both kinds, so that its video and audio share one span.
        at = at + length;
    }
    return Ref<ITrackItemSelection>(out.get());
}
}  // namespace BE::TrackItemSelectionFactory
