// The edits a sequence's actions perform. Each runs inside the executor's
// transaction, which records the states it changes.
#include <algorithm>
#include <cmath>
#include <map>

#include "Actions.h"
#include "Project.h"
#include "Sequence.h"
#include "TrackItemSelection.h"

namespace BE::Model {

using qelcore::classref::MakeRef;
using qelmediatypes::kTime_Zero;

namespace {

bool BelongsTo(const Sequence* seq, Track* track) { return track && track->GetSequence() == seq; }

TickTime LeadIn(TickTime duration, float alignment) {
    const double before = static_cast<double>(duration.GetTicks()) * (1.0 - static_cast<double>(alignment));
    return TickTime(static_cast<TickTime::TickCount>(std::llround(before)));
}

Ref<ClipTrackItem> MakeRightPart(const ClipTrackItem& clip, TickTime time) {
    auto right = MakeRef<ClipTrackItem>(clip.GetMediaType(), clip.GetChildClipImpl()->CopyFrom(time - clip.GetStart()),
                                        clip.GetChain()->Copy());
    right->SetDisabled(clip.IsDisabledFlag());
    return right;
}

}  // namespace

bool Sequence::RemoveItems(const std::vector<Ref<ITrackItem>>& items, bool ripple) {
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
    for (auto& [track, clips] : byTrack) {
        std::sort(clips.begin(), clips.end(), [](auto* a, auto* b) { return a->GetStart() > b->GetStart(); });
        clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
        // Latest first, so each later clip moves by the room of every removed
        // clip before it.
        for (auto* c : clips) {
            const TickTime end = c->GetEnd();
            const TickTime length = c->GetDuration();
            track->RemoveClip(txn, c);
            if (ripple) track->ShiftFrom(txn, end, kTime_Zero - length);
        }
    }
    return true;
}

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
            if (partner->GetStart() < time && time < partner->GetEnd()) targets.push_back(partner);
        }
    }
    const std::uint32_t newLink = targets.size() > 1 ? NewLinkId() : 0;
    for (auto* c : targets) {
        Track* t = c->GetTrack();
        auto right = MakeRightPart(*c, time);
        auto rs = right->GetState();
        rs.start = time;
        rs.end = c->GetEnd();
        rs.link = newLink;
        rs.group = c->GetState().group;
        right->SetState(txn, rs);
        TransitionTrackItem* tail = t->FindTransitionAnchored(c, true);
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

std::int32_t Sequence::QueryApplyTransition(const Ref<IClipTrack>& clipTrack, TickTime edit, TickTime duration,
                                            float alignment) const {
    auto* track = dynamic_cast<Track*>(clipTrack.get());
    if (!BelongsTo(this, track)) return kTransition_NoClip;
    if (track->IsLocked()) return kTransition_Locked;
    if (duration <= kTime_Zero || !(alignment >= 0.0f && alignment <= 1.0f)) return kTransition_TooShort;
    ClipTrackItem* left = track->FindClipEndingAt(edit);
    ClipTrackItem* right = track->FindClipStartingAt(edit);
    const TickTime leadIn = LeadIn(duration, alignment);
    const TickTime leadOut = duration - leadIn;
    if (!left && !right) return kTransition_NoClip;
    if ((leadIn > kTime_Zero && !left) || (leadOut > kTime_Zero && !right)) return kTransition_NoClip;
    // Room inside each clip, less what its other transition already takes.
    if (left && leadIn > kTime_Zero) {
        TickTime used = kTime_Zero;
        if (auto* head = track->FindTransitionAnchored(left, false)) used = head->GetDuration() - head->GetLeadIn();
        if (leadIn + used > left->GetDuration()) return kTransition_TooShort;
    }
    if (right && leadOut > kTime_Zero) {
        TickTime used = kTime_Zero;
        if (auto* tail = track->FindTransitionAnchored(right, true)) used = tail->GetLeadIn();
        if (leadOut + used > right->GetDuration()) return kTransition_TooShort;
    }
    return kTransition_OK;
}

bool Sequence::ApplyTransition(Track* track, const Ref<ITransitionDefinition>& definition, TickTime edit,
                               TickTime duration, float alignment) {
    EditTransaction& txn = Txn();
    if (QueryApplyTransition(Ref<IClipTrack>(track), edit, duration, alignment) != kTransition_OK) return false;
    ClipTrackItem* left = track->FindClipEndingAt(edit);
    ClipTrackItem* right = track->FindClipStartingAt(edit);
    // A new transition replaces the one on the same edit.
    if (left)
        if (auto* old = track->FindTransitionAnchored(left, true)) track->RemoveTransition(txn, old);
    if (right)
        if (auto* old = track->FindTransitionAnchored(right, false)) track->RemoveTransition(txn, old);
    auto transition = MakeRef<TransitionTrackItem>(track->GetMediaType(), definition);
    TransitionTrackItem::State s;
    if (left && alignment < 1.0f) s.left = Ref<ClipTrackItem>(left);
    if (right && alignment > 0.0f) s.right = Ref<ClipTrackItem>(right);
    s.duration = duration;
    s.alignment = alignment;
    transition->SetState(txn, s);
    track->AddTransition(txn, transition);
    return true;
}

bool Sequence::RemoveTransition(TransitionTrackItem* transition) {
    EditTransaction& txn = Txn();
    Track* track = transition ? transition->GetState().track : nullptr;
    if (!BelongsTo(this, track) || track->IsLocked()) return true;
    track->RemoveTransition(txn, transition);
    return true;
}

bool Sequence::Rotate(ClipTrackItem* clip, bool left) {
    EditTransaction& txn = Txn();
    if (!clip || !BelongsTo(this, clip->GetTrack()) || clip->GetTrack()->IsLocked()) return true;
    ComponentChain* chain = clip->GetChain().get();
    chain->SetRotation(txn, chain->GetRotation() + (left ? -90 : 90));
    return true;
}

bool Sequence::InsertCopies(const std::vector<Ref<ITrackItem>>& items, TickTime time, bool targetTracksOnly) {
    EditTransaction& txn = Txn();
    std::vector<ClipTrackItem*> sources;
    for (const auto& i : items)
        if (auto* c = AsClip(i.get())) sources.push_back(c);
    if (sources.empty()) return true;
    TickTime first = sources.front()->GetStart();
    TickTime last = sources.front()->GetEnd();
    for (auto* c : sources) {
        first = std::min(first, c->GetStart());
        last = std::max(last, c->GetEnd());
    }
    const TickTime span = last - first;
    // Every item needs an unlocked track of its index.
    std::vector<Track*> targets;
    for (auto* c : sources) {
        Track* t = FindTrack(c->GetMediaType(), c->GetTrackIndex());
        if (!t || t->IsLocked()) return false;
        targets.push_back(t);
    }
    for (auto* t : AllTracks()) {
        if (t->IsLocked()) continue;
        if (targetTracksOnly && std::find(targets.begin(), targets.end(), t) == targets.end()) continue;
        if (ClipTrackItem* across = t->FindClipAt(time); across && across->GetStart() < time)
            Split(time, t->GetMediaType(), t->GetIndex(), false);
        t->ShiftFrom(txn, time, span);
    }
    std::map<std::uint32_t, std::uint32_t> links;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        ClipTrackItem* src = sources[k];
        auto copy = MakeRef<ClipTrackItem>(src->GetMediaType(), src->GetChildClipImpl()->CopyFrom(kTime_Zero),
                                           src->GetChain()->Copy());
        ClipTrackItem::State s;
        s.start = time + (src->GetStart() - first);
        s.end = s.start + src->GetDuration();
        if (src->GetState().link != 0) {
            auto& mapped = links[src->GetState().link];
            if (mapped == 0) mapped = NewLinkId();
            s.link = mapped;
        }
        copy->SetState(txn, s);
        targets[k]->InsertClip(txn, copy);
    }
    return true;
}

Ref<IAction> Sequence::CreateRemoveItemsAction(const Ref<ITrackItemSelection>& selection, bool ripple,
                                               const MediaType& type, bool /*alignToFrames*/) {
    std::vector<Ref<ITrackItem>> items;
    if (Ref<ITrackItemGroup> group{selection}) items = group->GetItems(type);
    Ref<Sequence> self(this);
    return MakeAction([self, items, ripple] { return self->RemoveItems(items, ripple); });
}

Ref<IAction> Sequence::CreateSplitAction(TickTime time, const MediaType& type, std::int32_t trackIndex, bool linked) {
    Ref<Sequence> self(this);
    return MakeAction([self, time, type, trackIndex, linked] { return self->Split(time, type, trackIndex, linked); });
}

Ref<IAction> Sequence::CreateApplyTransitionAction(const Ref<IClipTrack>& clipTrack,
                                                   const Ref<ITransitionDefinition>& definition, TickTime edit,
                                                   TickTime duration, float alignment) {
    Ref<Sequence> self(this);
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
            copy->ApplyState(s);
            copy->SetHomeTrackIndex(c->GetTrackIndex());
            out->Add(Ref<ITrackItem>(copy.get()));
        }
    }
    return Ref<ITrackItemSelection>(out.get());
}

Ref<IAction> Sequence::CreateInsertCopiesAction(const Ref<ITrackItemSelection>& items, TickTime time,
                                                bool targetTracksOnly) {
    std::vector<Ref<ITrackItem>> list;
    if (Ref<ITrackItemGroup> group{items}) list = group->GetAllItems();
    Ref<Sequence> self(this);
    return MakeAction([self, list, time, targetTracksOnly] { return self->InsertCopies(list, time, targetTracksOnly); });
}

}  // namespace BE::Model
