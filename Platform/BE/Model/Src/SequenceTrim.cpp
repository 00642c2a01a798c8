// Trims and speed changes: edits of a clip's start, end and the media it
// shows. Each runs inside the executor's transaction; the clip's media in
// point and speed are recorded beside its state.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Actions.h"
#include "ClipTiming.h"
#include "EditTransaction.h"
#include "Sequence.h"
#include "TrackItemSelection.h"

namespace BE::Model {

using qelcore::classref::MakeRef;
using qelmediatypes::kTime_Max;
using qelmediatypes::kTime_Zero;

namespace {

bool BelongsTo(const Sequence* seq, Track* track) { return track && track->GetSequence() == seq; }

// Our own selection class gives every item held, so the type is filtered here; another selection
// is asked through the group interface, which takes the type itself. A selection that offers
// neither gives an empty list.
std::vector<ClipTrackItem*> DistinctClipsOf(const Ref<ITrackItemSelection>& selection, const MediaType& type) {
    std::vector<ClipTrackItem*> out;
    if (auto* impl = dynamic_cast<TrackItemSelection*>(selection.get())) {
        for (const auto& i : impl->GetAllItemsHeld())
            if (auto* c = AsClip(i.get()); c && (type == kMediaType_Any || c->GetMediaType() == type)) out.push_back(c);
    } else if (Ref<ITrackItemGroup> group{selection}) {
        for (const auto& i : group->GetItems(type))
            if (auto* c = AsClip(i.get())) out.push_back(c);
    }
    // Sorting by address brings repeats together for unique to drop. The result is therefore not
    // in timeline order, and callers that care about time must sort again.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TickTime Scale(TickTime t, double factor) {
    return TickTime(static_cast<TickTime::TickCount>(std::llround(static_cast<double>(t.GetTicks()) * factor)));
}

// Stills, titles and synthetic media stretch without end; other media end
// with their duration.
std::optional<TickTime> MediaLength(const ClipTrackItem& clip) {
    // An empty result means that the media sets no limit, which is also the answer for a clip
    // without a master or without media.
    const auto& master = clip.GetChildClipImpl()->GetMasterClip();
    if (!master) return std::nullopt;
    switch (master->GetContentType()) {
        case ContentType::kStill:
        case ContentType::kTitle:
        case ContentType::kSynthetic: return std::nullopt;
        default: break;
    }
    auto media = master->GetMedia(0);
    if (!media) return std::nullopt;
    return media->GetDuration();
}

// The deltas of one edge that the clip allows: [low, high].
struct Range {
    // The defaults allow any move; AllowedRange narrows them.
    TickTime low = qelmediatypes::kTime_Min;
    TickTime high = kTime_Max;
};

// Edge 0 is the clip's start and any other value its end. Deltas are in sequence time, positive
// meaning later, so low bounds a start that gains time and high an end that does. Neighbours,
// media and the one-frame minimum are read as they stand now, before any edit of the caller's.
Range AllowedRange(const ClipTrackItem& clip, std::int32_t edge, TickTime frame) {
    Track* track = clip.GetTrack();
    Range r;
    // Zero at both ends leaves no move but none, so a locked or trackless clip refuses every real
    // trim.
    if (!track || track->IsLocked()) return {kTime_Zero, kTime_Zero};
    const auto& clips = track->GetClips();
    const auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c.get() == &clip; });
    const auto& child = *clip.GetChildClipImpl();
    // A speed of zero counts as 1, or the divisions below would fail; the sign is dropped because
    // direction is handled by the swap.
    const double speed = std::fabs(child.GetSpeed()) > 0 ? std::fabs(child.GetSpeed()) : 1.0;
    const auto length = MediaLength(clip);
    // The clip's time it can gain before its start and after its end from
    // the media before its in point and after its out point; a reversed clip
    // plays its media last first, so its start has the media after.
    std::optional<TickTime> mediaBefore, mediaAfter;
    if (length) {
        // Media time divided by speed is sequence time. With in point 100, length 1000, speed 2
        // and a clip 200 long, 50 ticks are free before it, and 900 / 2 - 200 = 250 after it.
        mediaBefore = Scale(child.GetMediaInPoint(), 1.0 / speed);
        mediaAfter = Scale(*length - child.GetMediaInPoint(), 1.0 / speed) - clip.GetDuration();
        if (child.IsReversed()) std::swap(mediaBefore, mediaAfter);
    }
    if (edge == 0) {
        // The clip before it in the track's list is taken as its neighbour in time, so the list
        // must be in start order. The first clip is bounded by time zero.
        const TickTime previousEnd = it != clips.begin() && it != clips.end() ? (*(it - 1))->GetEnd() : kTime_Zero;
        r.low = previousEnd - clip.GetStart();
        // The start may move later until one frame is left: a clip of 10 frames allows 9.
        r.high = clip.GetDuration() - frame;
        if (mediaBefore) r.low = std::max(r.low, kTime_Zero - *mediaBefore);
    } else {
        const bool hasNext = it != clips.end() && it + 1 != clips.end();
        r.low = frame - clip.GetDuration();
        // With no later clip the end is bounded only by the largest time, less a frame, so that
        // adding the delta cannot overflow.
        r.high = hasNext ? (*(it + 1))->GetStart() - clip.GetEnd() : kTime_Max - clip.GetEnd() - frame;
        if (mediaAfter) r.high = std::min(r.high, *mediaAfter);
    }
    return r;
}

TickTime OneFrame(const Sequence& sequence) { return TickTime(sequence.GetVideoFrameRate().GetTicksPerFrame()); }

}  // namespace

// Cuts the wanted amount down to what every selected clip allows, changing nothing. For an amount
// of 50 with one clip allowing 30 and another 20, the answer is 20. No clips, an unknown edge or a
// clip of another sequence gives zero.
TickTime Sequence::GetAllowedTrim(const Ref<ITrackItemSelection>& selection, std::int32_t edge, TickTime amount, bool,
                                  bool, bool, bool, bool, bool, const MediaType& type, std::int32_t) const {
    const auto clips = DistinctClipsOf(selection, type);
    if (clips.empty() || (edge != 0 && edge != 1)) return kTime_Zero;
    TickTime allowed = amount;
    for (auto* c : clips) {
        if (!BelongsTo(this, c->GetTrack())) return kTime_Zero;
        const Range r = AllowedRange(*c, edge, OneFrame(*this));
        // A range without zero in it allows no common amount. Past this test low <= 0 <= high,
        // which std::clamp needs in order to be valid, and each later clamp can only move the
        // amount toward zero, so it still suits the clips before.
        if (r.low > kTime_Zero || r.high < kTime_Zero) return kTime_Zero;
        allowed = std::clamp(allowed, r.low, r.high);
    }
    return allowed;
}

// Moves the starts by one delta and the ends by the other. The first loop checks every clip before
// the second changes any, so a false return leaves all of them as they were. Unlike GetAllowedTrim
// it refuses a delta that is too large instead of shortening it.
bool Sequence::TrimClips(const std::vector<ClipTrackItem*>& clips, TickTime headDelta, TickTime tailDelta) {
    EditTransaction& txn = RequireTransaction();
    const TickTime frame = OneFrame(*this);
    for (auto* c : clips) {
        if (!BelongsTo(this, c->GetTrack())) return false;
        for (auto [edge, delta] : {std::pair{0, headDelta}, std::pair{1, tailDelta}}) {
            if (delta == kTime_Zero) continue;
            const Range r = AllowedRange(*c, edge, frame);
            if (delta < r.low || delta > r.high) return false;
        }
        // Both edges together must still leave a frame.
        if (c->GetDuration() - headDelta + tailDelta < frame) return false;
    }
    for (auto* c : clips) {
        auto& child = *c->GetChildClipImpl();
        // The media the clip's first frame shows moves with its start; a
        // reversed clip's first media is under its end.
        const TickTime firstMediaDelta = child.IsReversed() ? kTime_Zero - tailDelta : headDelta;
        if (firstMediaDelta != kTime_Zero) {
            ClipTiming t = TimingOf(child);
            // Sequence time becomes media time by multiplying with the speed: at speed 2 a start
            // moved 10 ticks later skips 20 ticks of media.
            t.mediaIn = t.mediaIn + Scale(firstMediaDelta, std::fabs(t.speed));
            SetTiming(txn, child, t);
        }
        auto s = c->GetState();
        s.start += headDelta;
        s.end += tailDelta;
        c->SetState(txn, s);
    }
    return true;
}

// Speed is a positive factor, with direction given apart by reversed. Clips keep their start and
// in point, and their length follows the speed. With ripple, later clips move to follow the new
// end; without it they stay.
bool Sequence::ChangeClipSpeed(const std::vector<ClipTrackItem*>& clips, double speed, bool reversed, bool ripple) {
    EditTransaction& txn = RequireTransaction();
    if (!std::isfinite(speed) || speed <= 0.0) return false;
    const TickTime frame = OneFrame(*this);
    // A picture's linked sound is stretched with it, or the two drift apart;
    // a partner on a locked track stays as the lock promises.
    std::vector<ClipTrackItem*> changed;
    for (auto* c : clips) {
        if (!BelongsTo(this, c->GetTrack()) || c->GetTrack()->IsLocked()) return false;
        changed.push_back(c);
        for (auto* partner : LinkedClips(c->GetState().link, false))
            if (!partner->GetTrack()->IsLocked()) changed.push_back(partner);
    }
    // A clip can come in both as selected and as another's partner; left in twice, it would be
    // stretched twice.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // Linked clips change as one unit, so the room they make is made once.
    std::vector<std::vector<ClipTrackItem*>> units;
    std::map<std::uint32_t, std::size_t> unitOfLink;
    for (auto* c : changed) {
        const std::uint32_t link = c->GetState().link;
        // Link 0 means unlinked, so such clips must not be gathered under it as one unit.
        if (link == 0) {
            units.push_back({c});
            continue;
        }
        // The index offered is the one a new unit would get. If the link is already known, emplace
        // keeps the old index and the clip joins that unit.
        auto [it, added] = unitOfLink.emplace(link, units.size());
        if (added) units.emplace_back();
        units[it->second].push_back(c);
    }
    // A unit is placed by its earliest clip, as linked clips need not start together.
    const auto startOf = [](const std::vector<ClipTrackItem*>& unit) {
        TickTime first = kTime_Max;
        for (auto* c : unit) first = std::min(first, c->GetStart());
        return first;
    };
    // Latest first, so a ripple moves each later clip once per change before it.
    std::stable_sort(units.begin(), units.end(), [&](const auto& a, const auto& b) { return startOf(a) > startOf(b); });
    // The tracks each link spans; a speed change moves no clip to another track.
    std::map<std::uint32_t, std::vector<Track*>> tracksOfLink;
    // A track is listed once for each clip of the link on it; the repeats do no harm, as shifts
    // takes a track only once.
    for (auto* t : AllTracks())
        for (const auto& c : t->GetClips())
            if (const std::uint32_t link = c->GetState().link; link != 0) tracksOfLink[link].push_back(t);
    struct Shift {
        TickTime from;
        TickTime delta;
    };
    for (const auto& unit : units) {
        std::vector<TickTime> lengths;
        std::map<Track*, Shift> shifts;
        for (auto* c : unit) {
            const auto& child = *c->GetChildClipImpl();
            const double oldSpeed = std::fabs(child.GetSpeed()) > 0 ? std::fabs(child.GetSpeed()) : 1.0;
            // The same media at a new speed: 100 ticks going from speed 1 to 2 become 100 * 1 / 2
            // = 50, then aligned to the frame grid and held to at least one frame.
            const TickTime length =
                std::max(Scale(c->GetDuration(), oldSpeed / speed).AlignToFrame(GetVideoFrameRate()), frame);
            const TickTime delta = length - c->GetDuration();
            if (!ripple && delta > kTime_Zero && delta > AllowedRange(*c, 1, frame).high) return false;
            lengths.push_back(length);
            // The shift starts at the clip's old end, so these must all be gathered before any
            // clip of the unit is changed. If the unit has two clips on one track, the first one's
            // shift stands.
            shifts.emplace(c->GetTrack(), Shift{c->GetEnd(), delta});
        }
        if (!ripple) shifts.clear();
        // Every track holding a partner of a clip that moves moves with it.
        std::vector<Track*> pending;
        for (const auto& [track, shift] : shifts) pending.push_back(track);
        // Spreads the shift from track to track. If a clip after the change on V1 is linked to
        // sound on A2, A2 takes the same shift, and its own later clips may bring in more tracks.
        // A track enters shifts once, so the loop ends.
        while (!pending.empty()) {
            Track* track = pending.back();
            pending.pop_back();
            const Shift shift = shifts.at(track);
            for (const auto& later : track->GetClips()) {
                const auto linked = tracksOfLink.find(later->GetState().link);
                // Clips before the shift point don't move. Link 0 was never put in tracksOfLink,
                // so unlinked clips bring in no track.
                if (later->GetStart() < shift.from || linked == tracksOfLink.end()) continue;
                for (Track* other : linked->second)
                    if (!other->IsLocked() && shifts.emplace(other, shift).second) pending.push_back(other);
            }
        }
        // Room is made before the clips grow, and closed only after they have shrunk, so that a
        // clip and its follower don't overlap in between.
        for (const auto& [track, shift] : shifts)
            if (shift.delta > kTime_Zero) track->ShiftFrom(txn, shift.from, shift.delta);
        // lengths was filled in the unit's order, so entry k belongs to clip k.
        for (std::size_t k = 0; k < unit.size(); ++k) {
            auto& child = *unit[k]->GetChildClipImpl();
            SetTiming(txn, child, ClipTiming{child.GetMediaInPoint(), speed, reversed});
            auto s = unit[k]->GetState();
            s.end = s.start + lengths[k];
            unit[k]->SetState(txn, s);
        }
        for (const auto& [track, shift] : shifts)
            if (shift.delta < kTime_Zero) track->ShiftFrom(txn, shift.from, shift.delta);
    }
    return true;
}

Ref<IAction> Sequence::CreateTrimItemsAction(const Ref<ITrackItemSelection>& selection, TickTime headDelta,
                                             TickTime tailDelta, const MediaType& type) {
    std::vector<Ref<ClipTrackItem>> clips;
    for (auto* c : DistinctClipsOf(selection, type)) clips.emplace_back(c);
    Ref<Sequence> self(this);
    // The references keep the clips alive until the action runs. An empty selection makes the
    // action return false.
    return MakeAction([self, clips, headDelta, tailDelta] {
        std::vector<ClipTrackItem*> raw;
        for (const auto& c : clips) raw.push_back(c.get());
        return !raw.empty() && self->TrimClips(raw, headDelta, tailDelta);
    });
}

Ref<IAction> Sequence::CreateClipSpeedAction(const Ref<ITrackItemSelection>& selection, double speed, bool reversed,
                                             bool ripple) {
    std::vector<Ref<ClipTrackItem>> clips;
    for (auto* c : DistinctClipsOf(selection, kMediaType_Any)) clips.emplace_back(c);
    Ref<Sequence> self(this);
    return MakeAction([self, clips, speed, reversed, ripple] {
        std::vector<ClipTrackItem*> raw;
        for (const auto& c : clips) raw.push_back(c.get());
        return !raw.empty() && self->ChangeClipSpeed(raw, speed, reversed, ripple);
    });
}

// Turns absolute times into the two deltas TrimClips takes. They are worked out when the action
// runs, from the clip's times at that moment, so earlier edits are allowed for.
Ref<IAction> ClipTrackItem::CreateSetStartAndEndAction(TickTime start, TickTime end, bool, bool, bool) {
    Ref<ClipTrackItem> self(this);
    return MakeAction([self, start, end] {
        Track* track = self->GetTrack();
        if (!track || !track->GetSequence() || !(start < end)) return false;
        return track->GetSequence()->TrimClips({self.get()}, start - self->GetStart(), end - self->GetEnd());
    });
}

}  // namespace BE::Model

namespace BE {
// The identifier is built on the first call and lives as long as the program, so returning a
// reference to it is sound.
const qelcore::utility::Guid& ITrackItemTiming::GetIID() {
    static const qelcore::utility::Guid id("{6F2B7C1E-3D54-4A8E-9B61-0C7E5A2D9F43}");
    return id;
}
}  // namespace BE

namespace BE::Model {

// Replaces a clip that shows a nested sequence with copies of the clips inside it. Copies and
// target tracks are worked out first; only then are the old clips removed and the pieces inserted.
bool Sequence::BreakApart(ClipTrackItem* clip) {
    EditTransaction& txn = RequireTransaction();
    if (!clip || !BelongsTo(this, clip->GetTrack())) return false;
    const auto& master = clip->GetChildClipImpl()->GetMasterClip();
    auto* nested = master ? dynamic_cast<Sequence*>(master->GetSequence().get()) : nullptr;
    // A master that is no sequence has nothing to break apart, and a sequence can't be unpacked
    // into itself.
    if (!nested || nested == this) return false;
    // The clip and its linked clips, each standing for the nested tracks of its media type.
    std::vector<ClipTrackItem*> parts{clip};
    if (clip->GetState().link != 0)
        for (auto* partner : LinkedClips(clip->GetState().link, false))
            if (partner != clip) parts.push_back(partner);
    struct Piece {
        Ref<ClipTrackItem> item;
        Track* track;
    };
    std::vector<Piece> pieces;
    for (auto* part : parts) {
        if (part->GetTrack()->IsLocked()) return false;
        const double speed =
            std::fabs(part->GetChildClipImpl()->GetSpeed()) > 0 ? std::fabs(part->GetChildClipImpl()->GetSpeed()) : 1.0;
        // in and out bound the stretch of nested time the part shows: in point 100, length 50 and
        // speed 2 give 100 to 200.
        const TickTime in = part->GetChildClipImpl()->GetMediaInPoint();
        const TickTime out = in + Scale(part->GetDuration(), speed);
        const auto& group = nested->Group(part->GetMediaType());
        for (const auto& track : group.Tracks()) {
            // Nested tracks are stacked upward from the part's own: a part on index 2 sends nested
            // index 1 to index 3. A missing target matters only if a visible clip needs it.
            Track* dest = FindTrack(part->GetMediaType(), part->GetTrackIndex() + track->GetIndex());
            for (const auto& c : track->GetClips()) {
                // Clips wholly outside the window are skipped, and so are those that only touch
                // its edge.
                if (!(c->GetStart() < out) || !(in < c->GetEnd())) continue;
                if (!dest || dest->IsLocked()) return false;
                const TickTime from = std::max(c->GetStart(), in);
                const TickTime to = std::min(c->GetEnd(), out);
                // A clip cut by the window's start must begin that much later in its media, hence
                // the offset. The effect chain is copied, so later edits of the piece leave the
                // nested sequence alone.
                auto copy = MakeRef<ClipTrackItem>(
                    c->GetMediaType(), c->GetChildClipImpl()->CopyFrom(from - c->GetStart()), c->GetChain()->Copy());
                ClipTrackItem::State s;
                // Maps nested time to this sequence: with the part at 1000, in at 100 and speed 1,
                // nested time 120 lands on 1020.
                s.start = part->GetStart() + Scale(from - in, 1.0 / speed);
                s.end = part->GetStart() + Scale(to - in, 1.0 / speed);
                copy->ApplyState(s);
                pieces.push_back({copy, dest});
            }
        }
    }
    // The parts go first, since the pieces take their place and the check below would otherwise
    // find them in the way.
    for (auto* part : parts) part->GetTrack()->RemoveClip(txn, part);
    for (const auto& piece : pieces) {
        // Nothing that stays may lie where a piece goes.
        if (!piece.track->GetTrackItemsInRange(kTrackItemType_Clip, piece.item->GetStart(), piece.item->GetEnd())
                 .empty())
            return false;
        piece.track->InsertClip(txn, piece.item);
    }
    return true;
}

Ref<IAction> Sequence::CreateBreakApartAction(const Ref<ITrackItem>& clip) {
    Ref<ClipTrackItem> c(AsClip(clip.get()));
    Ref<Sequence> self(this);
    return MakeAction([self, c] { return c && self->BreakApart(c.get()); });
}

}  // namespace BE::Model
