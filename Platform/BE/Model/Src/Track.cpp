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
    for (auto& c : mState.clips) c->ForgetTrack();
    for (auto& t : mState.transitions) t->ForgetTrack();
    mState = {};
    mAnchors.clear();
    ForgetSuspects();
    mGaps.clear();
    mSequence = nullptr;
}

namespace {
// A ripple's shift of many clips, kept as one record: the clips and the
// distance, rather than a state per clip.
class ShiftChange final : public Change {
public:
    ShiftChange(Ref<Track> track, std::vector<ClipTrackItem*> clips, TickTime delta)
        : mTrack(std::move(track)), mClips(std::move(clips)), mDelta(delta) {}
    void Undo() override { Apply(kTime_Zero - mDelta); }
    void Redo() override { Apply(mDelta); }
    const void* Object() const override { return mTrack.get(); }
    bool Compose(const ChangeIndex& write) override {
        // A clip the write placed keeps the write's place: it leaves the shift.
        const auto placedByWrite = [&](ClipTrackItem* c) {
            auto it = write.find(static_cast<const void*>(c));
            if (it == write.end()) return false;
            const auto& from = static_cast<const StateChange<ClipTrackItem>&>(*it->second.first).Before();
            const auto& to = static_cast<const StateChange<ClipTrackItem>&>(*it->second.second).After();
            return from.track != to.track || from.start != to.start || from.end != to.end;
        };
        const auto before = mClips.size();
        std::erase_if(mClips, placedByWrite);
        const bool dropped = mClips.size() != before;
        mComposed = mComposed || dropped;
        return dropped;
    }

private:
    void Apply(TickTime delta) {
        // Every clip here is alive: the track or a later record holds it.
        for (auto* c : mClips) c->ShiftBy(delta);
        // Whole, the shift moves the two clips of every transition inside it
        // alike: only the edit at its first clip can change. Composed, the
        // clips left are no longer one run.
        if (mComposed)
            for (auto* c : mClips) mTrack->SuspectTransitionsOf(c);
        else if (!mClips.empty())
            mTrack->SuspectTransitionsOf(mClips.front());
        if (mComposed) mTrack->EnsureSorted();
        mTrack->Touched();
    }

    Ref<Track> mTrack;
    std::vector<ClipTrackItem*> mClips;
    TickTime mDelta;
    bool mComposed = false;
};

bool StartsBefore(const Ref<ClipTrackItem>& c, TickTime t) { return c->GetStart() < t; }

constexpr std::size_t kListAhead = 24;

void PrefetchClip(const ClipTrackItem* clip) {
    // The count of holders and the state: the two parts a listing touches.
    __builtin_prefetch(clip, 1);
    __builtin_prefetch(&clip->GetState(), 0);
}
}  // namespace

void Track::Touched() { ++mRevision; }

// Each lookup by time first tries the end of the track, where a track is
// built and most edits land: there it costs the same however long the track
// is, without a search through clips far apart in memory.

void Track::Link(const Ref<ClipTrackItem>& clip) {
    auto& clips = mState.clips;
    if (clips.empty() || !(clip->GetStart() < clips.back()->GetStart())) {
        clips.push_back(clip);
        return;
    }
    auto it = std::upper_bound(clips.begin(), clips.end(), clip->GetStart(),
                               [](TickTime v, const Ref<ClipTrackItem>& c) { return v < c->GetStart(); });
    clips.insert(it, clip);
}

void Track::Unlink(ClipTrackItem* clip) {
    auto& clips = mState.clips;
    if (!clips.empty() && clips.back().get() == clip) {
        clips.pop_back();
        return;
    }
    auto it = std::lower_bound(clips.begin(), clips.end(), clip->GetStart(), StartsBefore);
    while (it != clips.end() && it->get() != clip && (*it)->GetStart() == clip->GetStart()) ++it;
    if (it == clips.end() || it->get() != clip)  // out of order after a composed replay
        it = std::find_if(clips.begin(), clips.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it != clips.end()) clips.erase(it);
}

void Track::LinkTransition(const Ref<TransitionTrackItem>& transition) {
    transition->linkSerial = mNextLinkSerial++;
    mState.transitions.push_back(transition);
    IndexTransition(transition.get());
}

void Track::UnlinkTransition(TransitionTrackItem* transition) {
    UnindexTransition(transition);
    std::erase_if(mState.transitions, [transition](const auto& t) { return t.get() == transition; });
}

void Track::IndexTransition(TransitionTrackItem* transition) {
    const auto& s = transition->GetState();
    if (s.left) mAnchors[s.left.get()].asLeft.Insert(transition);
    if (s.right) mAnchors[s.right.get()].asRight.Insert(transition);
}

void Track::UnindexTransition(TransitionTrackItem* transition) {
    const auto remove = [this, transition](const ClipTrackItem* clip, bool asLeft) {
        auto it = mAnchors.find(clip);
        if (it == mAnchors.end()) return;
        (asLeft ? it->second.asLeft : it->second.asRight).Erase(transition);
        if (it->second.asLeft.empty() && it->second.asRight.empty()) mAnchors.erase(it);
    };
    const auto& s = transition->GetState();
    if (s.left) remove(s.left.get(), true);
    if (s.right) remove(s.right.get(), false);
}

void Track::Suspect(TransitionTrackItem* transition) {
    if (transition->suspectedOn == this) return;
    transition->suspectedOn = this;
    mSuspects.emplace_back(transition);
}

void Track::ForgetSuspects() {
    for (auto& t : mSuspects)
        if (t->suspectedOn == this) t->suspectedOn = nullptr;
    mSuspects.clear();
}

void Track::SuspectTransitionsOf(const ClipTrackItem* clip) {
    auto it = mAnchors.find(clip);
    if (it == mAnchors.end()) return;
    const auto suspect = [this](TransitionTrackItem* t) { Suspect(t); };
    it->second.asLeft.ForEach(suspect);
    it->second.asRight.ForEach(suspect);
}

void Track::SuspectTransition(TransitionTrackItem* transition) {
    // Its neighbours' validity reads its length and place (overlap inside a
    // clip, one transition per edit).
    Suspect(transition);
    const auto& s = transition->GetState();
    if (s.left) SuspectTransitionsOf(s.left.get());
    if (s.right) SuspectTransitionsOf(s.right.get());
}

void Track::EnsureSorted() {
    auto& clips = mState.clips;
    const auto byStart = [](const auto& a, const auto& b) { return a->GetStart() < b->GetStart(); };
    if (!std::is_sorted(clips.begin(), clips.end(), byStart)) std::stable_sort(clips.begin(), clips.end(), byStart);
}

std::size_t Track::FirstClipStartingAtOrAfter(TickTime t) const {
    const auto& clips = mState.clips;
    if (clips.empty() || clips.back()->GetStart() < t) return clips.size();
    return static_cast<std::size_t>(std::lower_bound(clips.begin(), clips.end(), t, StartsBefore) - clips.begin());
}

ClipTrackItem* Track::FindClipAt(TickTime t) const {
    const auto& clips = mState.clips;
    if (!clips.empty() && !(t < clips.back()->GetStart()))
        return t < clips.back()->GetEnd() ? clips.back().get() : nullptr;
    auto it = std::upper_bound(clips.begin(), clips.end(), t,
                               [](TickTime v, const Ref<ClipTrackItem>& c) { return v < c->GetStart(); });
    if (it == clips.begin()) return nullptr;
    --it;
    return (t < (*it)->GetEnd()) ? it->get() : nullptr;
}

ClipTrackItem* Track::FindClipEndingAt(TickTime t) const {
    // Clips do not overlap, so their ends are in order too.
    const auto& clips = mState.clips;
    // At the edit before the last clip (where a clip added at the end meets
    // the one before it) the search is over the last two alone.
    auto from = clips.begin();
    if (clips.size() > 2 && clips[clips.size() - 3]->GetEnd() < t) from = clips.end() - 2;
    auto it = std::lower_bound(from, clips.end(), t,
                               [](const Ref<ClipTrackItem>& c, TickTime v) { return c->GetEnd() < v; });
    return (it != clips.end() && (*it)->GetEnd() == t) ? it->get() : nullptr;
}

ClipTrackItem* Track::FindClipStartingAt(TickTime t) const {
    ClipTrackItem* c = FindClipAt(t);
    return (c && c->GetStart() == t) ? c : nullptr;
}

TransitionTrackItem* Track::FindTransitionAnchored(const ClipTrackItem* clip, bool clipIsLeft) const {
    auto it = mAnchors.find(clip);
    if (it == mAnchors.end()) return nullptr;
    const auto& list = clipIsLeft ? it->second.asLeft : it->second.asRight;
    return list.empty() ? nullptr : list.front();  // the first in the track's list
}

TransitionTrackItem* Track::FindTransitionAtEdit(TickTime edit) const {
    for (const auto& t : mState.transitions)
        if (t->GetEdit() == edit) return t.get();
    return nullptr;
}

void Track::InsertClip(EditTransaction& txn, const Ref<ClipTrackItem>& clip) {
    auto s = clip->GetState();
    s.track = this;
    clip->SetState(txn, s);
}

void Track::RemoveClip(EditTransaction& txn, ClipTrackItem* clip) {
    if (!clip || clip->GetTrack() != this) return;
    auto s = clip->GetState();
    s.track = nullptr;
    clip->SetState(txn, s);
}

void Track::ShiftFrom(EditTransaction& txn, TickTime from, TickTime delta) {
    if (delta == kTime_Zero) return;
    const std::size_t first = FirstClipStartingAtOrAfter(from);
    auto& clips = mState.clips;
    if (first == clips.size()) return;
    // Times saturate at the ends of time, and a saturated shift cannot be
    // taken back: an edit that would need one is refused instead.
    if (delta > kTime_Zero ? clips.back()->GetEnd() >= kTime_Max - delta
                           : clips[first]->GetStart() < qelmediatypes::kTime_Min - delta) {
        txn.Refuse();
        return;
    }
    if (txn.RecordsEachItem()) {
        // Latest first when moving right, so the list stays in order throughout.
        const std::vector<Ref<ClipTrackItem>> moved(clips.begin() + static_cast<std::ptrdiff_t>(first), clips.end());
        const auto move = [&](const Ref<ClipTrackItem>& c) {
            auto s = c->GetState();
            s.start += delta;
            s.end += delta;
            c->SetState(txn, s);
        };
        if (delta > kTime_Zero) std::for_each(moved.rbegin(), moved.rend(), move);
        else std::for_each(moved.begin(), moved.end(), move);
        return;
    }
    std::vector<ClipTrackItem*> moved;
    moved.reserve(clips.size() - first);
    for (std::size_t i = first; i < clips.size(); ++i) {
        clips[i]->ShiftBy(delta);
        moved.push_back(clips[i].get());
    }
    // Both clips of a transition inside the run move alike and it stays as
    // it was; only the edit before the run changes.
    SuspectTransitionsOf(clips[first].get());
    Touched();
    txn.Record(std::make_unique<ShiftChange>(Ref<Track>(this), std::move(moved), delta));
}

void Track::RemoveTransition(EditTransaction& txn, TransitionTrackItem* transition) {
    if (!transition || transition->GetState().track != this) return;
    auto s = transition->GetState();
    s.track = nullptr;
    transition->SetState(txn, s);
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
    // One transition per edit: another on the same edit sharing a clip with
    // this one is in one of the two clips' anchor lists.
    const auto sharesTheEdit = [&](const AnchorList& others) {
        return others.Any(
            [&](const TransitionTrackItem* other) { return other != &t && other->GetEdit() == t.GetEdit(); });
    };
    if (s.left) {
        if (auto it = mAnchors.find(s.left.get()); it != mAnchors.end() && sharesTheEdit(it->second.asLeft))
            return false;
    }
    if (s.right) {
        if (auto it = mAnchors.find(s.right.get()); it != mAnchors.end() && sharesTheEdit(it->second.asRight))
            return false;
    }
    return true;
}

void Track::DropBrokenTransitions(EditTransaction& txn) {
    // Judge all first, then drop, so that one broken transition does not
    // decide the fate of its neighbour.
    std::vector<TransitionTrackItem*> broken;
    for (const auto& t : mSuspects)
        if (t->GetState().track == this && !IsTransitionValid(*t)) broken.push_back(t.get());
    // The suspects hold the broken ones alive until they are dropped.
    for (auto* t : broken) RemoveTransition(txn, t);
    // A removal breaks no other transition: what it queued needs no judging.
    ForgetSuspects();
}

void Track::RefreshCache() const {
    if (mRevision != mCacheRevision) {
        mGaps.clear();
        mCacheRevision = mRevision;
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
        const auto& clips = mState.clips;
        // Room for the clips and the trailing item; gaps, where there are
        // any, grow the list once.
        out.reserve(clips.size() + 1);
        TickTime t = kTime_Zero;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            // A long track's clips are far apart on the heap and each is
            // written (its count of holders): fetch a few ahead, or every
            // clip waits on memory in turn.
            if (i + kListAhead < clips.size()) PrefetchClip(clips[i + kListAhead].get());
            const auto& c = clips[i];
            if (c->GetStart() > t) out.push_back(GetGap(t, c->GetStart()));
            out.push_back(Ref<ITrackItem>(c.get()));
            t = c->GetEnd();
        }
        if (withTrailing) out.push_back(GetGap(t, kTime_Max));
    }
    if (flags & kListTransitions) {
        // A transition's start is worked out from its clips: take each once.
        using Keyed = std::pair<TickTime, Ref<ITrackItem>>;
        std::vector<Keyed> transitions;
        transitions.reserve(mState.transitions.size());
        for (const auto& t : mState.transitions) transitions.emplace_back(t->GetStart(), Ref<ITrackItem>(t.get()));
        std::stable_sort(transitions.begin(), transitions.end(),
                         [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
        std::vector<Ref<ITrackItem>> merged;
        merged.reserve(out.size() + transitions.size());
        std::size_t i = 0;
        for (auto& [start, transition] : transitions) {
            while (i < out.size() && !(start < out[i]->GetStart())) merged.push_back(std::move(out[i++]));
            merged.push_back(std::move(transition));
        }
        while (i < out.size()) merged.push_back(std::move(out[i++]));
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
        // The gap runs from the end of the clip before to the start of the next.
        RefreshCache();
        const auto& clips = mState.clips;
        const std::size_t next = FirstClipStartingAtOrAfter(time);
        const TickTime start = next == 0 ? kTime_Zero : clips[next - 1]->GetEnd();
        const TickTime end = next == clips.size() ? kTime_Max : clips[next]->GetStart();
        return GetGap(start, end);
    }
    return {};
}

std::vector<Ref<ITrackItem>> Track::GetTrackItemsInRange(TrackItemType type, TickTime start, TickTime end) const {
    std::vector<Ref<ITrackItem>> out;
    const auto overlaps = [&](const ITrackItem& i) { return i.GetStart() < end && start < i.GetEnd(); };
    if (type == kTrackItemType_Clip) {
        // From the last clip starting at or before `start`: clips do not overlap.
        const auto& clips = mState.clips;
        std::size_t i = FirstClipStartingAtOrAfter(start);
        if (i > 0) --i;
        for (; i < clips.size() && clips[i]->GetStart() < end; ++i)
            if (overlaps(*clips[i])) out.push_back(Ref<ITrackItem>(clips[i].get()));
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
