#pragma once
// One track of a sequence: its clips in time order (never overlapping) and
// the transitions on its edits.
#include <map>
#include <unordered_map>
#include <vector>

#include "AnchorList.h"
#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "BE/ModelChanges.h"
#include "ClipTrackItem.h"
#include "SlabPool.h"
#include "TransitionTrackItem.h"

namespace BE::Model {

class Sequence;

class Track final : public UnknownImpl<IClipTrack, ITrack> {
public:
    struct State {
        std::vector<Ref<ClipTrackItem>> clips;  // sorted by start
        std::vector<Ref<TransitionTrackItem>> transitions;
    };

    Track(Sequence* sequence, MediaType type, TrackKind kind);
    ~Track() override;

    Sequence* GetSequence() const { return mSequence; }
    void Detach();
    void SetIndex(std::int32_t index) {
        if (index != mIndex) NoteLayoutChange();
        mIndex = index;
    }
    const std::vector<Ref<ClipTrackItem>>& GetClips() const { return mState.clips; }
    const std::vector<Ref<TransitionTrackItem>>& GetTransitions() const { return mState.transitions; }

    // The clip whose span holds t (the one starting at t on an edit); null when none.
    ClipTrackItem* FindClipAt(TickTime t) const;
    ClipTrackItem* FindClipEndingAt(TickTime t) const;
    ClipTrackItem* FindClipStartingAt(TickTime t) const;
    TransitionTrackItem* FindTransitionAnchored(const ClipTrackItem* clip, bool clipIsLeft) const;
    TransitionTrackItem* FindTransitionAtEdit(TickTime edit) const;

    // Keeps the lists in step with the items' states (called by the items).
    void Link(const Ref<ClipTrackItem>& clip);
    void Unlink(ClipTrackItem* clip);
    void LinkTransition(const Ref<TransitionTrackItem>& transition);
    void UnlinkTransition(TransitionTrackItem* transition);
    // Something on the track changed: listings are made afresh.
    void Touched();
    // Re-sorts the clips when a replayed change left them out of order.
    void EnsureSorted();
    std::size_t FirstClipStartingAtOrAfter(TickTime t) const;

    // Edits. Each records what it changes in the transaction.
    void InsertClip(EditTransaction& txn, const Ref<ClipTrackItem>& clip);
    void RemoveClip(EditTransaction& txn, ClipTrackItem* clip);
    // Moves every clip that starts at or after from by delta.
    void ShiftFrom(EditTransaction& txn, TickTime from, TickTime delta);
    void RemoveTransition(EditTransaction& txn, TransitionTrackItem* transition);
    // The transitions anchored to the clip are to be judged again at the next
    // DropBrokenTransitions (the clip moved, changed length or left).
    void SuspectTransitionsOf(const ClipTrackItem* clip);
    // The transition changed: it and those sharing a clip with it are to be judged again.
    void SuspectTransition(TransitionTrackItem* transition);
    // The transition's anchors are about to change, or just did, on this track.
    void UnindexTransition(TransitionTrackItem* transition);
    void IndexTransition(TransitionTrackItem* transition);
    // Drops every transition whose anchoring an edit broke, of those changed
    // or touched since the last call: an edit costs what it touched, not the
    // number of transitions on the track.
    void DropBrokenTransitions(EditTransaction& txn);
    bool IsTransitionValid(const TransitionTrackItem& t) const;

    // IClipTrack
    std::vector<Ref<ITrackItem>> GetTrackItems(std::int32_t flags, bool withTrailing) const override;
    Ref<ITrackItem> GetTrackItem(TrackItemType type, TickTime time) const override;
    std::vector<Ref<ITrackItem>> GetTrackItemsInRange(TrackItemType type, TickTime start, TickTime end) const override;
    TickTime GetEnd() const override;

    // ITrack
    std::int32_t GetIndex() const override { return mIndex; }
    MediaType GetMediaType() const override { return mMediaType; }
    TrackKind GetKind() const override { return mKind; }
    bool IsLocked() const override { return mLocked; }
    void SetLocked(bool locked) override {
        if (locked != mLocked) NoteModelChange();
        mLocked = locked;
    }
    bool IsMuted() const override { return mMuted; }
    void SetMuted(bool muted) override {
        if (muted != mMuted) NoteModelChange();
        mMuted = muted;
    }

private:
    Ref<ITrackItem> GetGap(TickTime start, TickTime end) const;
    void RefreshCache() const;
    void Suspect(TransitionTrackItem* transition);
    void ForgetSuspects();
    std::uint64_t mRevision = 0;

    Sequence* mSequence;
    MediaType mMediaType;
    TrackKind mKind;
    std::int32_t mIndex = 0;
    bool mLocked = false;
    bool mMuted = false;
    State mState;

    // The transitions by the clips they are anchored to, each list in the
    // order of the track's own list (by link serial), so lookups by clip need
    // no scan of the track.
    struct Anchored {
        AnchorList asLeft;
        AnchorList asRight;
    };
    using AnchorEntry = std::pair<const ClipTrackItem* const, Anchored>;
    std::unordered_map<const ClipTrackItem*, Anchored, std::hash<const ClipTrackItem*>,
                       std::equal_to<const ClipTrackItem*>, PooledAllocator<AnchorEntry>>
        mAnchors;
    std::uint64_t mNextLinkSerial = 0;
    std::vector<Ref<TransitionTrackItem>> mSuspects;

    // Empty items are made on demand and kept until the next edit, so that
    // listing twice gives the same objects.
    mutable std::uint64_t mCacheRevision = ~std::uint64_t{0};
    mutable std::map<std::pair<TickTime::TickCount, TickTime::TickCount>, Ref<ITrackItem>> mGaps;
};

class MasterTrack;

class TrackGroup final : public UnknownImpl<ITrackGroup, IAudioTrackGroup> {
public:
    TrackGroup(MediaType type, qelmediatypes::FrameRate rate);
    ~TrackGroup() override;
    void Detach();
    std::vector<Ref<Track>>& Tracks() { return mTracks; }
    const std::vector<Ref<Track>>& Tracks() const { return mTracks; }
    void Renumber();

    MediaType GetMediaType() const override { return mMediaType; }
    std::int32_t GetTrackCount() const override { return static_cast<std::int32_t>(mTracks.size()); }
    Ref<IClipTrack> GetTrack(std::int32_t index) const override;
    std::vector<Ref<IClipTrack>> GetTracks() const override;
    qelmediatypes::FrameRate GetFrameRate() const override { return mRate; }

    // Only an audio group answers IAudioTrackGroup.
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    Ref<IComponentOwner> GetMasterTrack() const override;

private:
    MediaType mMediaType;
    qelmediatypes::FrameRate mRate;
    std::vector<Ref<Track>> mTracks;
    Ref<MasterTrack> mMaster;
};

}  // namespace BE::Model
