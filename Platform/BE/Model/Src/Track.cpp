#include "Track.h"

#include <algorithm>

#include "EditTransaction.h"
#include "Sequence.h"

namespace BE::Model {

using qelcore::classref::MakeRef;
using qelmediatypes::kTime_Max;
using qelmediatypes::kTime_Zero;

Track::Track(Sequence* sequence, MediaType type, TrackKind kind)
    : mSequence(sequence), mMediaType(type), mKind(kind) {}

Track::~Track() { Detach(); }

void Track::Detach() {
    // Items may outlive their track in a caller's hands; they then report no track.
    for (auto& c : mState.clips) {
        auto s = c->GetState();
        s.track = nullptr;
        c->RestoreState(s);
    }
    for (auto& t : mState.transitions) {
        auto s = t->GetState();
        s.track = nullptr;
        t->RestoreState(s);
    }
    mState = {};
    mGaps.clear();
    mSequence = nullptr;
}

ClipTrackItem* Track::FindClipAt(TickTime t) const {
    const auto& clips = mState.clips;
    auto it = std::upper_bound(clips.begin(), clips.end(), t,
                               [](TickTime v, const Ref<ClipTrackItem>& c) { return v < c->GetStart(); });
    if (it == clips.begin()) return nullptr;
    --it;
    return (t < (*it)->GetEnd()) ? it->get() : nullptr;
}

ClipTrackItem* Track::FindClipEndingAt(TickTime t) const {
    for (const auto& c : mState.clips)
        if (c->GetEnd() == t) return c.get();
    return nullptr;
}

ClipTrackItem* Track::FindClipStartingAt(TickTime t) const {
    ClipTrackItem* c = FindClipAt(t);
    return (c && c->GetStart() == t) ? c : nullptr;
}

TransitionTrackItem* Track::FindTransitionAnchored(const ClipTrackItem* clip, bool clipIsLeft) const {
    for (const auto& t : mState.transitions) {
        const auto& s = t->GetState();
        if ((clipIsLeft ? s.left.get() : s.right.get()) == clip) return t.get();
    }
    return nullptr;
}

TransitionTrackItem* Track::FindTransitionAtEdit(TickTime edit) const {
    for (const auto& t : mState.transitions)
        if (t->GetEdit() == edit) return t.get();
    return nullptr;
}

void Track::InsertClip(EditTransaction& txn, const Ref<ClipTrackItem>& clip) {
    txn.Touch(this);
    auto s = clip->GetState();
    s.track = this;
    clip->SetState(txn, s);
    auto& clips = mState.clips;
    auto it = std::upper_bound(clips.begin(), clips.end(), clip->GetStart(),
                               [](TickTime v, const Ref<ClipTrackItem>& c) { return v < c->GetStart(); });
    clips.insert(it, clip);
}

void Track::RemoveClip(EditTransaction& txn, ClipTrackItem* clip) {
    auto& clips = mState.clips;
    auto it = std::find_if(clips.begin(), clips.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it == clips.end()) return;
    txn.Touch(this);
    Ref<ClipTrackItem> keep = *it;
    clips.erase(it);
    auto s = keep->GetState();
    s.track = nullptr;
    keep->SetState(txn, s);
}

void Track::ShiftFrom(EditTransaction& txn, TickTime from, TickTime delta) {
    if (delta == kTime_Zero) return;
    for (auto& c : mState.clips) {
        if (c->GetStart() < from) continue;
        auto s = c->GetState();
        s.start += delta;
        s.end += delta;
        c->SetState(txn, s);
    }
}

void Track::AddTransition(EditTransaction& txn, const Ref<TransitionTrackItem>& transition) {
    txn.Touch(this);
    auto s = transition->GetState();
    s.track = this;
    transition->SetState(txn, s);
    mState.transitions.push_back(transition);
}

void Track::RemoveTransition(EditTransaction& txn, TransitionTrackItem* transition) {
    auto& list = mState.transitions;
    auto it = std::find_if(list.begin(), list.end(), [transition](const auto& t) { return t.get() == transition; });
    if (it == list.end()) return;
    txn.Touch(this);
    Ref<TransitionTrackItem> keep = *it;
    list.erase(it);
    auto s = keep->GetState();
    s.track = nullptr;
    keep->SetState(txn, s);
}

bool Track::IsTransitionValid(const TransitionTrackItem& t) const {
    const auto& s = t.GetState();
    if (s.track != this || (!s.left && !s.right)) return false;
    if (s.left && s.left->GetTrack() != this) return false;
    if (s.right && s.right->GetTrack() != this) return false;
    if (s.left && s.right && s.left->GetEnd() != s.right->GetStart()) return false;
    if (s.duration <= kTime_Zero) return false;
    const TickTime leadIn = t.GetLeadIn();
    const TickTime leadOut = s.duration - leadIn;
    if (leadIn > kTime_Zero && (!s.left || leadIn > s.left->GetDuration())) return false;
    if (leadOut > kTime_Zero && (!s.right || leadOut > s.right->GetDuration())) return false;
    // The two transitions of one clip may not overlap inside it.
    if (s.left) {
        if (const auto* head = FindTransitionAnchored(s.left.get(), false); head && head != &t) {
            const TickTime headOut = head->GetDuration() - head->GetLeadIn();
            if (headOut + leadIn > s.left->GetDuration()) return false;
        }
    }
    if (s.right) {
        if (const auto* tail = FindTransitionAnchored(s.right.get(), true); tail && tail != &t) {
            if (tail->GetLeadIn() + leadOut > s.right->GetDuration()) return false;
        }
    }
    // One transition per edit.
    for (const auto& other : mState.transitions)
        if (other.get() != &t && other->GetEdit() == t.GetEdit()) {
            const auto& os = other->GetState();
            if ((os.left && os.left == s.left) || (os.right && os.right == s.right)) return false;
        }
    return true;
}

void Track::DropBrokenTransitions(EditTransaction& txn) {
    // Judge all first, then drop, so that one broken transition does not
    // decide the fate of its neighbour.
    std::vector<TransitionTrackItem*> broken;
    for (const auto& t : mState.transitions)
        if (!IsTransitionValid(*t)) broken.push_back(t.get());
    for (auto* t : broken) RemoveTransition(txn, t);
}

void Track::RefreshCache() const {
    const std::uint64_t rev = mSequence ? mSequence->GetRevision() : 0;
    if (rev != mCacheRevision) {
        mGaps.clear();
        mCacheRevision = rev;
    }
}

Ref<ITrackItem> Track::GetGap(TickTime start, TickTime end) const {
    auto& slot = mGaps[{start.GetTicks(), end.GetTicks()}];
    if (!slot) slot = Ref<ITrackItem>(MakeRef<EmptyTrackItem>(mMediaType, mIndex, start, end));
    return slot;
}

std::vector<Ref<ITrackItem>> Track::GetTrackItems(std::int32_t flags, bool withTrailing) const {
    RefreshCache();
    std::vector<Ref<ITrackItem>> out;
    if (flags & kListClipsAndGaps) {
        out.reserve(mState.clips.size() * 2 + 1);
        TickTime t = kTime_Zero;
        for (const auto& c : mState.clips) {
            if (c->GetStart() > t) out.push_back(GetGap(t, c->GetStart()));
            out.push_back(Ref<ITrackItem>(c.get()));
            t = c->GetEnd();
        }
        if (withTrailing) out.push_back(GetGap(t, kTime_Max));
    }
    if (flags & kListTransitions) {
        std::vector<Ref<ITrackItem>> transitions;
        for (const auto& t : mState.transitions) transitions.push_back(Ref<ITrackItem>(t.get()));
        std::stable_sort(transitions.begin(), transitions.end(),
                         [](const auto& a, const auto& b) { return a->GetStart() < b->GetStart(); });
        std::vector<Ref<ITrackItem>> merged;
        merged.reserve(out.size() + transitions.size());
        std::merge(out.begin(), out.end(), transitions.begin(), transitions.end(), std::back_inserter(merged),
                   [](const auto& a, const auto& b) { return a->GetStart() < b->GetStart(); });
        out = std::move(merged);
    }
    return out;
}

Ref<ITrackItem> Track::GetTrackItem(TrackItemType type, TickTime time) const {
    if (type == kTrackItemType_Clip) return Ref<ITrackItem>(FindClipAt(time));
    if (type == kTrackItemType_Transition) {
        for (const auto& t : mState.transitions)
            if (t->GetStart() <= time && time < t->GetEnd()) return Ref<ITrackItem>(t.get());
        return {};
    }
    if (type == kTrackItemType_Empty && time >= kTime_Zero && !FindClipAt(time)) {
        for (const auto& item : GetTrackItems(kListClipsAndGaps, true))
            if (item->GetType() == kTrackItemType_Empty && item->GetStart() <= time && time < item->GetEnd())
                return item;
    }
    return {};
}

std::vector<Ref<ITrackItem>> Track::GetTrackItemsInRange(TrackItemType type, TickTime start, TickTime end) const {
    std::vector<Ref<ITrackItem>> out;
    const auto overlaps = [&](const ITrackItem& i) { return i.GetStart() < end && start < i.GetEnd(); };
    if (type == kTrackItemType_Clip) {
        for (const auto& c : mState.clips)
            if (overlaps(*c)) out.push_back(Ref<ITrackItem>(c.get()));
    } else if (type == kTrackItemType_Transition) {
        for (const auto& t : GetTrackItems(kListTransitions, false))
            if (overlaps(*t)) out.push_back(t);
    } else if (type == kTrackItemType_Empty) {
        for (const auto& i : GetTrackItems(kListClipsAndGaps, true))
            if (i->GetType() == kTrackItemType_Empty && overlaps(*i)) out.push_back(i);
    }
    return out;
}

TickTime Track::GetEnd() const { return mState.clips.empty() ? kTime_Zero : mState.clips.back()->GetEnd(); }

void TrackGroup::Detach() {
    for (auto& t : mTracks) t->Detach();
    mTracks.clear();
}

void TrackGroup::Renumber() {
    for (std::size_t i = 0; i < mTracks.size(); ++i) mTracks[i]->SetIndex(static_cast<std::int32_t>(i));
}

Ref<IClipTrack> TrackGroup::GetTrack(std::int32_t index) const {
    if (index < 0 || index >= GetTrackCount()) return {};
    return Ref<IClipTrack>(mTracks[static_cast<std::size_t>(index)].get());
}

std::vector<Ref<IClipTrack>> TrackGroup::GetTracks() const {
    std::vector<Ref<IClipTrack>> out;
    for (const auto& t : mTracks) out.push_back(Ref<IClipTrack>(t.get()));
    return out;
}

}  // namespace BE::Model
