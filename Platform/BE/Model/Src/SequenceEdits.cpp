// The edits a sequence's actions perform. Each runs inside the executor's
// transaction, which records the states it changes.
#include <algorithm>
#include <cmath>
#include <map>

#include "Actions.h"
#include "ClipTiming.h"
#include "Project.h"
#include "Sequence.h"
#include "TrackItemSelection.h"

namespace BE::Model {

using qelcore::classref::MakeRef;
using qelmediatypes::kTime_Zero;

namespace {

// Changes the clips and transitions on a sequence's tracks: removing, cutting, placing, moving,
// and laying transitions on an edit. The Create... methods turn a selection into an action that
// holds references to the sequence and the items, and the edit itself runs only when that action
// is executed, inside an open transaction. The larger edits are built from the smaller ones:
// InsertCopies goes through PlaceItems, and MoveBlock is a RemoveItems followed by a PlaceItems. A
// result of false means the edit was refused, while several edits also return true when there was
// nothing to do.
bool BelongsTo(const Sequence* seq, Track* track) { return track && track->GetSequence() == seq; }

// Gives the part of a transition that lies before the edit, rounded to whole ticks. Alignment 0
// puts all of it before the edit and 1 all of it after: 100 ticks at 0.25 give 75 before, and
// callers take the other 25 as duration minus this, so that the two parts always add up.
TickTime LeadIn(TickTime duration, float alignment) {
    const double before = static_cast<double>(duration.GetTicks()) * (1.0 - static_cast<double>(alignment));
    return TickTime(static_cast<TickTime::TickCount>(std::llround(before)));
}

// Builds the second half of a cut as a new clip in no track, with its own copy of the effects and
// with media that begins where the cut falls inside the clip. It must be called before the clip is
// shortened or its media point changed. Times, link and group are left to the caller.
Ref<ClipTrackItem> MakeRightPart(const ClipTrackItem& clip, TickTime time) {
    auto right = MakeRef<ClipTrackItem>(clip.GetMediaType(), clip.GetChildClipImpl()->CopyFrom(time - clip.GetStart()),
                                        clip.GetChain()->Copy());
    // The flag is carried over by hand, so that cutting a disabled clip does not leave an enabled
    // second half.
    right->SetDisabled(clip.IsDisabledFlag());
    return right;
}

}  // namespace

namespace {

bool Holds(const std::vector<Track*>& tracks, const Track* track) {
    return std::find(tracks.begin(), tracks.end(), track) != tracks.end();
}

// The range is half open and looks at starts only: a clip that begins before from and reaches into
// the range is not counted, and neither is one that starts exactly at to.
bool StartsWithin(const ClipTrackItem& c, TickTime from, TickTime to) {
    return from <= c.GetStart() && c.GetStart() < to;
}

// The tracks grown by those that must move with them: the unlocked tracks of
// the linked partners of every clip the move shifts (one starting within
// [from, to), not among the moved clips), and of their partners in turn.
std::vector<Track*> WithLinkedTracks(const std::vector<Track*>& all, std::vector<Track*> tracks, TickTime from,
                                     TickTime to, const std::vector<ClipTrackItem*>& moved) {
    // For each link id, the tracks with a clip that carries it, listed once each. Link 0 means
    // unlinked and is left out, otherwise all unlinked clips would count as partners.
    std::map<std::uint32_t, std::vector<Track*>> holders;
    for (auto* t : all)
        for (const auto& c : t->GetClips())
            if (const auto link = c->GetState().link; link != 0 && !Holds(holders[link], t)) holders[link].push_back(t);
    // The list grows while it is walked, so a track added here is searched in its turn until no
    // new one turns up. If a shifted clip on V1 shares a link with A1, and another shifted clip on
    // A1 shares one with A2, then V1 brings in A1 and A1 brings in A2. The index stays valid when
    // push_back reallocates the vector, which an iterator would not.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        for (const auto& c : tracks[i]->GetClips()) {
            const auto link = c->GetState().link;
            if (link == 0 || !StartsWithin(*c, from, to) ||
                std::find(moved.begin(), moved.end(), c.get()) != moved.end())
                continue;
            for (auto* t : holders[link])
                if (!t->IsLocked() && !Holds(tracks, t)) tracks.push_back(t);
        }
    return tracks;
}

// Moves the clips of the track that start within [from, to) by delta, as the
// moved block's own track moves them, unless that lands one on a clip that
// stays: then the track is left as it is.
void ShiftStretch(EditTransaction& txn, Track* track, TickTime from, TickTime to, TickTime delta) {
    // The search below relies on the track's clips being in order of start, so that those within
    // the range form one unbroken run from first up to, but not including, last.
    const auto& all = track->GetClips();
    std::size_t first = 0;
    while (first < all.size() && all[first]->GetStart() < from) ++first;
    std::size_t last = first;
    while (last < all.size() && all[last]->GetStart() < to) ++last;
    if (first == last) return;
    // The clips keep their order, so only the neighbours they move towards can be hit.
    if (delta > kTime_Zero && last < all.size() && all[last - 1]->GetEnd() + delta > all[last]->GetStart()) return;
    // Touching is allowed, overlap is not. With a neighbour ending at 50 and a first clip starting
    // at 80, a delta of -30 lands on 50 and goes ahead, while -40 would land on 40 and leaves the
    // whole track as it is.
    if (delta < kTime_Zero && first > 0 && all[first]->GetStart() + delta < all[first - 1]->GetEnd()) return;
    // A separate list of references, so the loops below do not depend on the track's own list
    // while clips leave it and come back.
    const std::vector<Ref<ClipTrackItem>> moving(all.begin() + static_cast<std::ptrdiff_t>(first),
                                                 all.begin() + static_cast<std::ptrdiff_t>(last));
    // Works in two passes: every clip is first taken off the track with its new state put aside,
    // and only then are they all put back. Moved one by one, a clip could land on a neighbour that
    // has not moved yet.
    std::vector<ClipTrackItem::State> states;
    for (const auto& c : moving) {
        auto s = c->GetState();
        s.start += delta;
        s.end += delta;
        states.push_back(s);
        auto out = c->GetState();
        out.track = nullptr;
        c->SetState(txn, out);
    }
    for (std::size_t k = 0; k < moving.size(); ++k) moving[k]->SetState(txn, states[k]);
}

}  // namespace

// Transitions are removed as they are met, clips are first gathered by track. Items of another
// sequence or on a locked track are passed over without an error, so the result is true even when
// nothing was removed.
bool Sequence::RemoveItems(const std::vector<Ref<ITrackItem>>& items, bool ripple, bool linkedFollow) {
    EditTransaction& txn = Txn();
    std::map<Track*, std::vector<ClipTrackItem*>> byTrack;
    for (const auto& item : items) {
        if (auto* c = AsClip(item.get())) {
            if (BelongsTo(this, c->GetTrack()) && !c->GetTrack()->IsLocked()) byTrack[c->GetTrack()].push_back(c);
        } else if (auto* t = AsTransition(item.get())) {
            Track* track = t->GetState().track;
            if (BelongsTo(this, track) && !track->IsLocked()) track->RemoveTransition(txn, t);
        }
    }
    const auto all = linkedFollow ? AllTracks() : std::vector<Track*>{};
    for (auto& [track, clips] : byTrack) {
        // Puts the latest start first. Of clips at 0-10, 20-30 and 40-50, removing the first two
        // with ripple takes out 20-30, which brings the last to 30, and then 0-10, which brings it
        // to 20. The sort also makes a clip that was given twice stand next to itself, which is
        // what unique needs.
        std::sort(clips.begin(), clips.end(), [](auto* a, auto* b) { return a->GetStart() > b->GetStart(); });
        clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
        // Latest first, so each later clip moves by the room of every removed
        // clip before it.
        for (auto* c : clips) {
            // End and length are read while the clip is still on its track, since they describe
            // the room to close after it has gone.
            const TickTime end = c->GetEnd();
            const TickTime length = c->GetDuration();
            track->RemoveClip(txn, c);
            if (!ripple) continue;
            // The linked sound (or picture) of the clips that close the room
            // closes it too, on tracks the removal leaves alone: a still cut
            // from before a clip must not leave that clip's sound behind.
            if (linkedFollow)
                for (auto* t : WithLinkedTracks(all, {track}, end, qelmediatypes::kTime_Max, {}))
                    if (!byTrack.contains(t)) ShiftStretch(txn, t, end, qelmediatypes::kTime_Max, kTime_Zero - length);
            // The clip's own track closes last. The linked tracks are found from the clips that
            // start at or after end, and once this track has closed, the first of those may start
            // earlier and no longer be found.
            track->ShiftFrom(txn, end, kTime_Zero - length);
        }
    }
    return true;
}

// Cuts the clip at time on the given track and, with linked, also those partners that time falls
// inside. The existing clip keeps the first part and a new clip takes the second. A missing or
// locked track, no clip at time, or a time on the clip's start leaves everything unchanged and
// still returns true, so callers can ask for a cut without checking first.
bool Sequence::Split(TickTime time, const MediaType& type, std::int32_t trackIndex, bool linked) {
    EditTransaction& txn = Txn();
    Track* track = FindTrack(type, trackIndex);
    if (!track || track->IsLocked()) return true;
    ClipTrackItem* clip = track->FindClipAt(time);
    if (!clip || clip->GetStart() == time) return true;

    std::vector<ClipTrackItem*> targets{clip};
    if (linked && clip->GetState().link != 0) {
        for (auto* partner : LinkedClips(clip->GetState().link, false)) {
            if (partner == clip || partner->GetTrack()->IsLocked()) continue;
            // Both comparisons are strict, so a partner that only begins or ends at time is not
            // cut into an empty part.
            if (partner->GetStart() < time && time < partner->GetEnd()) targets.push_back(partner);
        }
    }
    // The second parts get a link of their own, so that each side of the cut stays paired. If
    // picture and sound share link 7 and both are cut, the first parts keep 7 and the second parts
    // share a new id. A clip cut alone gives a second part with no link.
    const std::uint32_t newLink = targets.size() > 1 ? NewLinkId() : 0;
    for (auto* c : targets) {
        Track* t = c->GetTrack();
        // Made before the clip changes, because the copy is measured from the clip's present start
        // and media point.
        auto right = MakeRightPart(*c, time);
        auto rs = right->GetState();
        rs.start = time;
        rs.end = c->GetEnd();
        rs.link = newLink;
        rs.group = c->GetState().group;
        right->SetState(txn, rs);
        // The transition at the clip's end, where the clip is the left side. After the cut the
        // second part is the one that ends there, so the transition is anchored to it below. A
        // transition at the clip's head stays with the first part.
        TransitionTrackItem* tail = t->FindTransitionAnchored(c, true);
        // What stays shows the clip's first part of the media (for a reversed
        // clip, the later media).
        auto& child = *c->GetChildClipImpl();
        if (const TickTime in = child.PartMediaIn(kTime_Zero, time - c->GetStart()); in != child.GetMediaInPoint()) {
            ClipTiming timing = TimingOf(child);
            timing.mediaIn = in;
            SetTiming(txn, child, timing);
        }
        // The first part is shortened before the second goes in, so that the two never overlap on
        // the track.
        auto ls = c->GetState();
        ls.end = time;
        c->SetState(txn, ls);
        t->InsertClip(txn, right);
        if (tail) {
            auto ts = tail->GetState();
            ts.left = right;
            tail->SetState(txn, ts);
        }
    }
    return true;
}

// Tells whether a transition would fit on the edit, without changing anything. ApplyTransition and
// AddTransitionAt both ask it before they touch the track, so the rules are kept in one place.
std::int32_t Sequence::QueryApplyTransition(const Ref<IClipTrack>& clipTrack, TickTime edit, TickTime duration,
                                            float alignment) const {
    auto* track = dynamic_cast<Track*>(clipTrack.get());
    if (!BelongsTo(this, track)) return kTransition_NoClip;
    if (track->IsLocked()) return kTransition_Locked;
    // Written as a negated range test so that an alignment that is not a number is refused as
    // well, since every comparison with it is false.
    if (duration <= kTime_Zero || !(alignment >= 0.0f && alignment <= 1.0f)) return kTransition_TooShort;
    ClipTrackItem* left = track->FindClipEndingAt(edit);
    ClipTrackItem* right = track->FindClipStartingAt(edit);
    const TickTime leadIn = LeadIn(duration, alignment);
    const TickTime leadOut = duration - leadIn;
    if (!left && !right) return kTransition_NoClip;
    // A clip is needed only on a side that the transition covers. With alignment 0 it lies wholly
    // before the edit and may end a clip that has nothing after it; with 1 it may open a clip that
    // has nothing before it.
    if ((leadIn > kTime_Zero && !left) || (leadOut > kTime_Zero && !right)) return kTransition_NoClip;
    // Room inside each clip, less what its other transition already takes.
    if (left && leadIn > kTime_Zero) {
        TickTime used = kTime_Zero;
        // What the transition at the left clip's own head takes of that clip is the part after its
        // edit. In a clip of 100 where that takes 40, a lead-in of 50 fits and one of 70 does not.
        // A transition already on this edit is not counted, as the new one replaces it.
        if (auto* head = track->FindTransitionAnchored(left, false)) used = head->GetDuration() - head->GetLeadIn();
        if (leadIn + used > left->GetDuration()) return kTransition_TooShort;
    }
    if (right && leadOut > kTime_Zero) {
        TickTime used = kTime_Zero;
        // The mirror case: the transition at the right clip's end uses the part of that clip
        // before its edit, which is its lead-in.
        if (auto* tail = track->FindTransitionAnchored(right, true)) used = tail->GetLeadIn();
        if (leadOut + used > right->GetDuration()) return kTransition_TooShort;
    }
    return kTransition_OK;
}

bool Sequence::ApplyTransition(Track* track, const Ref<Varn::ITransitionModule>& definition, TickTime edit,
                               TickTime duration, float alignment) {
    EditTransaction& txn = Txn();
    // Asked again when the edit runs, because the track may have changed since the action was
    // created. Nothing has been altered yet when this returns false.
    if (QueryApplyTransition(Ref<IClipTrack>(track), edit, duration, alignment) != kTransition_OK) return false;
    ClipTrackItem* left = track->FindClipEndingAt(edit);
    ClipTrackItem* right = track->FindClipStartingAt(edit);
    // A new transition replaces the one on the same edit.
    if (left)
        if (auto* old = track->FindTransitionAnchored(left, true)) track->RemoveTransition(txn, old);
    // A transition that only opens the right clip has no left anchor, so the search from the left
    // clip does not find it and both sides have to be looked at.
    if (right)
        if (auto* old = track->FindTransitionAnchored(right, false)) track->RemoveTransition(txn, old);
    auto transition = MakeRef<TransitionTrackItem>(track->GetMediaType(), definition);
    // Made and placed in one record.
    TransitionTrackItem::State s;
    s.track = track;
    // Only a side that the transition is meant to cover gets an anchor: alignment 1 leaves the
    // left one empty, 0 the right one, and anything between sets both where there are clips.
    if (left && alignment < 1.0f) s.left = Ref<ClipTrackItem>(left);
    if (right && alignment > 0.0f) s.right = Ref<ClipTrackItem>(right);
    s.duration = duration;
    s.alignment = alignment;
    transition->SetState(txn, s);
    return true;
}

bool Sequence::RemoveTransition(TransitionTrackItem* transition) {
    EditTransaction& txn = Txn();
    // A null transition and one that is on no track both end with a null track here, which
    // BelongsTo turns away in the next line.
    Track* track = transition ? transition->GetState().track : nullptr;
    if (!BelongsTo(this, track) || track->IsLocked()) return true;
    track->RemoveTransition(txn, transition);
    return true;
}

bool Sequence::Rotate(ClipTrackItem* clip, bool left) {
    EditTransaction& txn = Txn();
    if (!clip || !BelongsTo(this, clip->GetTrack()) || clip->GetTrack()->IsLocked()) return true;
    ComponentChain* chain = clip->GetChain().get();
    // The turn is added to the present rotation: a clip at 90 goes to 0 when turned left and to
    // 180 when turned right.
    chain->SetRotation(txn, chain->GetRotation() + (left ? -90 : 90));
    return true;
}

// Places copies of the clips at time and makes room for them; transitions among the items are
// passed over. Passing the lowest used index as the destination cancels the offset in
// DestinationIndex, so a copy goes to the index of its source.
bool Sequence::InsertCopies(const std::vector<Ref<ITrackItem>>& items, TickTime time, bool targetTracksOnly) {
    std::vector<ClipTrackItem*> sources;
    for (const auto& i : items)
        if (auto* c = AsClip(i.get())) sources.push_back(c);
    // Each copy goes to the track index it came from.
    const auto firstIndex = [&](const MediaType& type) {
        // -1 stands for no clip of this type so far. If it is returned, it is not used, as
        // PlaceItems reads a type's destination only for clips of that type.
        std::int32_t first = -1;
        for (auto* c : sources)
            if (c->GetMediaType() == type && (first < 0 || c->GetTrackIndex() < first)) first = c->GetTrackIndex();
        return first;
    };
    return PlaceItems(sources, time, firstIndex(kMediaType_Video), firstIndex(kMediaType_Audio), targetTracksOnly, true,
                      true, true);
}

namespace {
std::int32_t FirstIndexOf(const std::vector<ClipTrackItem*>& clips, const MediaType& type) {
    std::int32_t first = -1;
    for (auto* c : clips)
        if (c->GetMediaType() == type && (first < 0 || c->GetTrackIndex() < first)) first = c->GetTrackIndex();
    return first < 0 ? 0 : first;
}

// Keeps the spacing between tracks: clips from video tracks 1 and 3 with a destination of 0 go to
// 0 and 2. A negative index counts as 0. The result is not checked here; callers find out from
// FindTrack whether such a track exists.
std::int32_t DestinationIndex(const ClipTrackItem& c, const std::vector<ClipTrackItem*>& all, std::int32_t videoTrack,
                              std::int32_t audioTrack) {
    const bool video = c.GetMediaType() == kMediaType_Video;
    const std::int32_t own = std::max(c.GetTrackIndex(), 0);
    return (video ? videoTrack : audioTrack) + own - FirstIndexOf(all, c.GetMediaType());
}
}  // namespace

bool Sequence::PlaceItems(const std::vector<ClipTrackItem*>& clips, TickTime time, std::int32_t videoTrack,
                          std::int32_t audioTrack, bool targetTracksOnly, bool copy, bool ripple, bool pushLinked) {
    EditTransaction& txn = Txn();
    if (clips.empty()) return true;
    TickTime first = clips.front()->GetStart();
    TickTime last = clips.front()->GetEnd();
    for (auto* c : clips) {
        first = std::min(first, c->GetStart());
        last = std::max(last, c->GetEnd());
    }
    const TickTime span = last - first;
    // All destinations are found before the first change, so one missing or locked track refuses
    // the whole placement with nothing altered.
    std::vector<Track*> targets;
    for (auto* c : clips) {
        Track* t = FindTrack(c->GetMediaType(), DestinationIndex(*c, clips, videoTrack, audioTrack));
        if (!t || t->IsLocked()) return false;
        targets.push_back(t);
    }
    // Starts are read before anything moves: the clips may lie in this sequence.
    std::vector<ClipTrackItem::State> placed;
    for (auto* c : clips) {
        ClipTrackItem::State s;
        // Offsets from the earliest clip are kept: clips starting at 100 and 130 that are placed
        // at 500 start at 500 and 530.
        s.start = time + (c->GetStart() - first);
        s.end = s.start + c->GetDuration();
        s.link = c->GetState().link;
        placed.push_back(s);
    }
    if (!ripple) {
        // Nothing moves: each item takes its time on its track from what lay
        // there, cut at its ends.
        for (std::size_t k = 0; k < clips.size(); ++k) {
            Track* t = targets[k];
            Split(placed[k].start, t->GetMediaType(), t->GetIndex(), false);
            Split(placed[k].end, t->GetMediaType(), t->GetIndex(), false);
            // After the two cuts, what lies in the range can be removed whole. Placing 30-60 over
            // a clip at 0-100 cuts it into 0-30, 30-60 and 60-100, and only the middle piece goes.
            // Ripple is off, so the last piece stays where it is.
            RemoveItems(t->GetTrackItemsInRange(kTrackItemType_Clip, placed[k].start, placed[k].end), false);
        }
    }
    if (ripple) {
        // A clip across the time is cut where the items go in; elsewhere it
        // stays. When only the target tracks open their room for new items,
        // the linked partners of what they push are cut and pushed along, so
        // that no later clip leaves its sound behind.
        const bool linked = targetTracksOnly && pushLinked;
        // Each destination track is listed once. Two clips landing on the same track would
        // otherwise open its room twice.
        std::vector<Track*> rows;
        for (auto* t : targets)
            if (!Holds(rows, t)) rows.push_back(t);
        for (auto* t : rows)
            if (ClipTrackItem* across = t->FindClipAt(time); !t->IsLocked() && across && across->GetStart() < time)
                Split(time, t->GetMediaType(), t->GetIndex(), linked);
        // The shift comes after the cuts, so the second halves already start at time and are
        // pushed with the rest. Each track opens by the whole span of the block, even if the clip
        // it receives is shorter, which keeps the tracks in step.
        const auto all = AllTracks();
        for (auto* t : linked ? WithLinkedTracks(all, rows, time, qelmediatypes::kTime_Max, {}) : targetTracksOnly ? rows : all)
            if (!t->IsLocked()) t->ShiftFrom(txn, time, span);
    }
    // Maps old link ids to new ones. Clips that shared a link share the new one too, and do not
    // become partners of clips that still carry the old id, such as the sources of a copy.
    std::map<std::uint32_t, std::uint32_t> links;
    for (std::size_t k = 0; k < clips.size(); ++k) {
        ClipTrackItem* src = clips[k];
        Ref<ClipTrackItem> item(src);
        // A clip that is on no track goes in itself, which is how MoveBlock puts back the same
        // objects it has just taken out. One still on a track is copied even when no copy was
        // asked for, because an item can be in one place only.
        if (copy || src->IsInTrack())
            item = MakeRef<ClipTrackItem>(src->GetMediaType(), src->GetChildClipImpl()->CopyFrom(kTime_Zero),
                                          src->GetChain()->Copy());
        auto s = placed[k];
        if (s.link != 0) {
            auto& mapped = links[s.link];
            if (mapped == 0) mapped = NewLinkId();
            s.link = mapped;
        }
        // Placed clips belong to no group, whatever group their source was in.
        s.group = 0;
        s.track = targets[k];
        item->SetState(txn, s);
    }
    return true;
}

bool Sequence::MoveBlock(const std::vector<ClipTrackItem*>& given, TickTime timeShift, std::int32_t videoShift,
                         std::int32_t audioShift, bool targetTracksOnly) {
    EditTransaction& txn = Txn();
    std::vector<ClipTrackItem*> clips;
    // Drops clips of other sequences and repeated ones, so that a clip is neither removed nor
    // placed twice.
    for (auto* c : given)
        if (BelongsTo(this, c->GetTrack()) && std::find(clips.begin(), clips.end(), c) == clips.end()) clips.push_back(c);
    if (clips.empty() || (timeShift == kTime_Zero && videoShift == 0 && audioShift == 0)) return true;
    TickTime oldStart = clips.front()->GetStart();
    TickTime oldEnd = clips.front()->GetEnd();
    for (auto* c : clips) {
        if (c->GetTrack()->IsLocked()) return false;
        oldStart = std::min(oldStart, c->GetStart());
        oldEnd = std::max(oldEnd, c->GetEnd());
    }
    const std::int32_t videoTrack = FirstIndexOf(clips, kMediaType_Video) + videoShift;
    const std::int32_t audioTrack = FirstIndexOf(clips, kMediaType_Audio) + audioShift;
    // The place asked for is measured with the block still in the sequence, but the placement
    // happens after its room has closed. A block at 100-150 with a shift of 120 asks for 220, and
    // once its 50 are gone that spot lies at 170. Going earlier needs no correction, since nothing
    // before the block moves.
    TickTime at = oldStart + timeShift;
    if (at > oldStart) at = at - (oldEnd - oldStart);

    // The tracks the clips leave and land on close and make their room. On
    // the others the clips the block passes over move by its length as the
    // clips beside them do: all the unlocked ones, or with targetTracksOnly
    // those of the linked partners of the clips that move, so that no clip
    // leaves its linked sound behind.
    std::vector<Track*> rows;
    for (auto* c : clips) {
        if (!Holds(rows, c->GetTrack())) rows.push_back(c->GetTrack());
        if (Track* t = FindTrack(c->GetMediaType(), DestinationIndex(*c, clips, videoTrack, audioTrack));
            t && !Holds(rows, t))
            rows.push_back(t);
    }
    const bool later = at > oldStart;
    // The stretch the block passes over, in times from before the move. For a block at 100-150
    // that goes to 170, clips starting in 150 up to 220 move back by 50; if it goes to 40, those
    // starting in 40 up to 100 move on by 50.
    const TickTime passedFrom = later ? oldEnd : at;
    const TickTime passedTo = later ? at + (oldEnd - oldStart) : oldStart;
    const TickTime passedShift = later ? oldStart - oldEnd : oldEnd - oldStart;
    const auto all = AllTracks();
    std::vector<Track*> followers;
    if (targetTracksOnly) {
        followers = WithLinkedTracks(all, rows, passedFrom, passedTo, clips);
    } else {
        for (auto* t : all)
            if (!t->IsLocked()) followers.push_back(t);
    }
    // The block's own tracks are left out, because the removal and the placement below shift them.
    // This has to run before the removal, as the range is in the old times. A track where the
    // stretch does not fit stays as it is.
    for (auto* t : followers)
        if (!Holds(rows, t) && !t->IsLocked()) ShiftStretch(txn, t, passedFrom, passedTo, passedShift);

    // Holds references, so the clips outlive their removal from the tracks and can be placed
    // again.
    std::vector<Ref<ITrackItem>> items(clips.begin(), clips.end());
    // The home indexes survive the removal for the placement's offsets.
    for (auto* c : clips) c->SetHomeTrackIndex(c->GetTrackIndex());
    // Ripple closes the room on the clips' own tracks only; the other tracks have already been
    // moved above.
    RemoveItems(items, true);
    // The clips keep their offsets from the block's start.
    return PlaceItems(clips, at, videoTrack, audioTrack, true, false);
}

// Moves clips by a fixed amount without closing or making room. Every clip is checked before the
// first one changes, so a false result, for a missing or locked track or a clip in the way, leaves
// the sequence untouched.
bool Sequence::ShiftItems(const std::vector<ClipTrackItem*>& given, TickTime timeShift, std::int32_t videoShift,
                          std::int32_t audioShift) {
    EditTransaction& txn = Txn();
    std::vector<ClipTrackItem*> clips;
    for (auto* c : given)
        if (BelongsTo(this, c->GetTrack()) && std::find(clips.begin(), clips.end(), c) == clips.end()) clips.push_back(c);
    if (clips.empty() || (timeShift == kTime_Zero && videoShift == 0 && audioShift == 0)) return true;
    std::vector<ClipTrackItem::State> moved;
    for (auto* c : clips) {
        const std::int32_t shift = c->GetMediaType() == kMediaType_Video ? videoShift : audioShift;
        Track* dest = FindTrack(c->GetMediaType(), c->GetTrackIndex() + shift);
        if (!dest || dest->IsLocked() || c->GetTrack()->IsLocked()) return false;
        auto s = c->GetState();
        s.track = dest;
        s.start += timeShift;
        s.end += timeShift;
        // It may not land on a clip that stays where it is.
        for (const auto& other : dest->GetTrackItemsInRange(kTrackItemType_Clip, s.start, s.end))
            if (std::find(clips.begin(), clips.end(), AsClip(other.get())) == clips.end()) return false;
        moved.push_back(s);
    }
    // All clips leave their tracks before any is put back. With clips at 0-10 and 10-20 both
    // moving 10 later, the first would otherwise land on the second while that is still in its old
    // place.
    for (auto* c : clips) {
        auto s = c->GetState();
        s.track = nullptr;
        c->SetState(txn, s);
    }
    for (std::size_t k = 0; k < clips.size(); ++k) clips[k]->SetState(txn, moved[k]);
    return true;
}

// Puts a transition that was taken off back on the track it was last on, at the edit at time, with
// its former duration and alignment. If that track has left the sequence or the transition no
// longer fits, nothing changes and the result is still true, unlike ApplyTransition, which returns
// false.
bool Sequence::AddTransitionAt(TransitionTrackItem* transition, TickTime time) {
    EditTransaction& txn = Txn();
    if (!transition || transition->IsInTrack()) return true;
    Track* track = transition->GetLastTrack();
    const auto tracks = AllTracks();
    if (std::find(tracks.begin(), tracks.end(), track) == tracks.end()) return true;
    const auto& old = transition->GetState();
    if (QueryApplyTransition(Ref<IClipTrack>(track), time, old.duration, old.alignment) != kTransition_OK) return true;
    ClipTrackItem* left = track->FindClipEndingAt(time);
    ClipTrackItem* right = track->FindClipStartingAt(time);
    if (left)
        if (auto* other = track->FindTransitionAnchored(left, true)) track->RemoveTransition(txn, other);
    if (right)
        if (auto* other = track->FindTransitionAnchored(right, false)) track->RemoveTransition(txn, other);
    TransitionTrackItem::State s;
    s.track = track;
    if (left && old.alignment < 1.0f) s.left = Ref<ClipTrackItem>(left);
    if (right && old.alignment > 0.0f) s.right = Ref<ClipTrackItem>(right);
    s.duration = old.duration;
    s.alignment = old.alignment;
    transition->SetState(txn, s);
    return true;
}

// The items are read from the selection now, so a later change of selection does not alter what
// the action removes. With ripple, the linked clips on other tracks follow as well.
Ref<IAction> Sequence::CreateRemoveItemsAction(const Ref<ITrackItemSelection>& selection, bool ripple,
                                               const MediaType& type, bool /*alignToFrames*/) {
    std::vector<Ref<ITrackItem>> items;
    if (Ref<ITrackItemGroup> group{selection}) items = group->GetItems(type);
    Ref<Sequence> self(this);
    return MakeAction([self, items, ripple] { return self->RemoveItems(items, ripple, ripple); });
}

Ref<IAction> Sequence::CreateSplitAction(TickTime time, const MediaType& type, std::int32_t trackIndex, bool linked) {
    Ref<Sequence> self(this);
    return MakeAction([self, time, type, trackIndex, linked] { return self->Split(time, type, trackIndex, linked); });
}

Ref<IAction> Sequence::CreateApplyTransitionAction(const Ref<IClipTrack>& clipTrack,
                                                   const Ref<Varn::ITransitionModule>& definition, TickTime edit,
                                                   TickTime duration, float alignment) {
    Ref<Sequence> self(this);
    // A track of another implementation gives null here, and the action then returns false when it
    // runs.
    Ref<Track> track(dynamic_cast<Track*>(clipTrack.get()));
    return MakeAction([self, track, definition, edit, duration, alignment] {
        return track && self->ApplyTransition(track.get(), definition, edit, duration, alignment);
    });
}

Ref<IAction> Sequence::CreateRemoveTransitionAction(const Ref<ITrackItem>& transition) {
    Ref<Sequence> self(this);
    Ref<TransitionTrackItem> t(AsTransition(transition.get()));
    return MakeAction([self, t] { return t && self->RemoveTransition(t.get()); });
}

Ref<IAction> Sequence::CreateRotateAction(const Ref<ITrackItem>& clip, bool left) {
    Ref<Sequence> self(this);
    Ref<ClipTrackItem> c(AsClip(clip.get()));
    return MakeAction([self, c, left] { return c && self->Rotate(c.get(), left); });
}

namespace {
// Lists the clips of a selection and leaves out its transitions. For the model's own selection
// class the media type is checked here; any other selection is asked through its group interface,
// which takes the type itself.
std::vector<ClipTrackItem*> ClipsOf(const Ref<ITrackItemSelection>& selection, const MediaType& type) {
    std::vector<ClipTrackItem*> out;
    if (auto* impl = dynamic_cast<TrackItemSelection*>(selection.get())) {
        // Detached items too: a new selection lists the items it was made with.
        for (const auto& i : impl->GetAllItemsHeld())
            if (auto* c = AsClip(i.get()); c && (type == kMediaType_Any || c->GetMediaType() == type)) out.push_back(c);
    } else if (Ref<ITrackItemGroup> group{selection}) {
        for (const auto& i : group->GetItems(type))
            if (auto* c = AsClip(i.get())) out.push_back(c);
    }
    return out;
}
}  // namespace

// Finds the destination tracks the same way as PlaceItems, so both agree on which track a clip
// would go to. The first clip without a usable track decides the answer.
std::int32_t Sequence::CanAddItems(const Ref<ITrackItemSelection>& items, TickTime time, std::int32_t videoTrack,
                                   std::int32_t audioTrack, const MediaType&, bool*) const {
    if (time < kTime_Zero || time >= qelmediatypes::kTime_Max) return kAddItems_BadTime;
    const auto clips = ClipsOf(items, kMediaType_Any);
    if (clips.empty()) return kAddItems_Empty;
    for (auto* c : clips) {
        Track* t = FindTrack(c->GetMediaType(), DestinationIndex(*c, clips, videoTrack, audioTrack));
        if (!t) return kAddItems_NoTrack;
        if (t->IsLocked()) return kAddItems_Locked;
    }
    return kAddItems_OK;
}

Ref<IAction> Sequence::CreateInsertItemsAction(const Ref<ITrackItemSelection>& items, TickTime time,
                                               std::int32_t videoTrack, std::int32_t audioTrack, bool ripple, bool,
                                               bool targetTracksOnly, const MediaType&, bool) {
    // The action keeps references, because the raw pointers that PlaceItems takes would not keep
    // the clips alive until it runs.
    std::vector<Ref<ClipTrackItem>> clips;
    for (auto* c : ClipsOf(items, kMediaType_Any)) clips.emplace_back(c);
    Ref<Sequence> self(this);
    return MakeAction([self, clips, time, videoTrack, audioTrack, targetTracksOnly, ripple] {
        std::vector<ClipTrackItem*> raw;
        for (const auto& c : clips) raw.push_back(c.get());
        return self->PlaceItems(raw, time, videoTrack, audioTrack, targetTracksOnly, false, ripple, true);
    });
}

// The last of the four flags is the one that limits the move to the clips' own tracks and those of
// linked partners; the others have no effect here.
Ref<IAction> Sequence::CreateMoveAction(const Ref<ITrackItemSelection>& items, TickTime timeShift,
                                        std::int32_t videoTrackShift, std::int32_t audioTrackShift, bool, bool, bool,
                                        bool targetTracksOnly, const MediaType&) {
    std::vector<Ref<ClipTrackItem>> clips;
    for (auto* c : ClipsOf(items, kMediaType_Any)) clips.emplace_back(c);
    Ref<Sequence> self(this);
    return MakeAction([self, clips, timeShift, videoTrackShift, audioTrackShift, targetTracksOnly] {
        std::vector<ClipTrackItem*> raw;
        for (const auto& c : clips) raw.push_back(c.get());
        return self->MoveBlock(raw, timeShift, videoTrackShift, audioTrackShift, targetTracksOnly);
    });
}

Ref<IAction> Sequence::CreateShiftItemsAction(const Ref<ITrackItemSelection>& items, TickTime timeShift,
                                              std::int32_t videoTrackShift, std::int32_t audioTrackShift) {
    std::vector<Ref<ClipTrackItem>> clips;
    for (auto* c : ClipsOf(items, kMediaType_Any)) clips.emplace_back(c);
    Ref<Sequence> self(this);
    return MakeAction([self, clips, timeShift, videoTrackShift, audioTrackShift] {
        std::vector<ClipTrackItem*> raw;
        for (const auto& c : clips) raw.push_back(c.get());
        return self->ShiftItems(raw, timeShift, videoTrackShift, audioTrackShift);
    });
}

Ref<IAction> Sequence::CreateAddTransitionAction(const Ref<ITrackItem>& transition, TickTime time, bool,
                                                 const MediaType&, bool) {
    Ref<Sequence> self(this);
    Ref<TransitionTrackItem> t(AsTransition(transition.get()));
    return MakeAction([self, t, time] { return t && self->AddTransitionAt(t.get(), time); });
}

// Makes detached copies that keep their times and remember their track index, which is what a
// later placement needs to restore their spacing. Transitions and items of other sequences are
// left out. Copies of linked clips are linked to each other under a new id, not to the originals.
Ref<ITrackItemSelection> Sequence::CopyItems(const Ref<ITrackItemSelection>& selection) const {
    auto out = MakeRef<TrackItemSelection>(true);
    std::map<std::uint32_t, std::uint32_t> links;
    if (Ref<ITrackItemGroup> group{selection}) {
        for (const auto& item : group->GetAllItems()) {
            auto* c = AsClip(item.get());
            if (!c || !BelongsTo(this, c->GetTrack())) continue;
            auto copy = MakeRef<ClipTrackItem>(c->GetMediaType(), c->GetChildClipImpl()->CopyFrom(kTime_Zero),
                                               c->GetChain()->Copy());
            ClipTrackItem::State s;
            s.start = c->GetStart();
            s.end = c->GetEnd();
            if (c->GetState().link != 0) {
                auto& mapped = links[c->GetState().link];
                if (mapped == 0) mapped = NewLinkId();
                s.link = mapped;
            }
            // The state is applied directly, without a transaction: the copy is on no track, so
            // the sequence does not change.
            copy->ApplyState(s);
            copy->SetHomeTrackIndex(c->GetTrackIndex());
            out->Add(Ref<ITrackItem>(copy.get()));
        }
    }
    return Ref<ITrackItemSelection>(out.get());
}

// Keeps the listed items themselves; the copies are made when the action runs, so they show the
// clips as they are at that moment.
Ref<IAction> Sequence::CreateInsertCopiesAction(const Ref<ITrackItemSelection>& items, TickTime time,
                                                bool targetTracksOnly) {
    std::vector<Ref<ITrackItem>> list;
    if (Ref<ITrackItemGroup> group{items}) list = group->GetAllItems();
    Ref<Sequence> self(this);
    return MakeAction([self, list, time, targetTracksOnly] { return self->InsertCopies(list, time, targetTracksOnly); });
}

}  // namespace BE::Model
