#pragma once
// A transition on an edit, anchored to the clip on its left and/or right.
// Its place follows from the anchors: the edit is where the left clip ends
// (or the right one starts); alignment a puts a*duration after the edit.
#include "BE/ITrackItem.h"
#include "ClipTrackItem.h"
#include "SlabPool.h"

namespace BE::Model {

class TransitionTrackItem final : public UnknownImpl<ITrackItem, ITransitionTrackItem>,
                                  public PooledItem<TransitionTrackItem> {
public:
    struct State {
        Track* track = nullptr;
        Ref<ClipTrackItem> left;
        Ref<ClipTrackItem> right;
        TickTime duration;
        float alignment = 0.5f;
    };

    TransitionTrackItem(MediaType type, Ref<Varn::ITransitionModule> module);

    const State& GetState() const { return mState; }
    // Records the change in the transaction, then applies it.
    void SetState(EditTransaction& txn, const State& s);
    // Puts the transition in its state's track (the track's list follows).
    void ApplyState(const State& s);
    static bool Compose(State& target, const State& before, const State& after);
    void ForgetTrack() {
        mState.track = nullptr;
        NoteLayoutChange();
    }
    // The track the transition was last on (to put it back after a removal).
    Track* GetLastTrack() const { return mLastTrack; }
    bool IsInTrack() const { return mState.track != nullptr; }
    // The track's bookkeeping: when the transition joined it, and the track
    // whose list of transitions to judge again holds it.
    std::uint64_t linkSerial = 0;
    Track* suspectedOn = nullptr;

    // The part of the duration before the edit.
    TickTime GetLeadIn() const;
    TickTime GetEdit() const;

    // ITrackItem
    TrackItemType GetType() const override { return kTrackItemType_Transition; }
    MediaType GetMediaType() const override { return mMediaType; }
    std::int32_t GetTrackIndex() const override;
    TickTime GetStart() const override { return GetEdit() - GetLeadIn(); }
    TickTime GetEnd() const override { return GetStart() + mState.duration; }
    TickTime GetDuration() const override { return mState.duration; }

    // ITransitionTrackItem
    PlatformString GetName() const override;
    float GetAlignment() const override { return mState.alignment; }
    Ref<Varn::ITransitionModule> GetModule() const override { return mModule; }
    Ref<ITrackItem> GetLeftClip() const override { return Ref<ITrackItem>(mState.left.get()); }
    Ref<ITrackItem> GetRightClip() const override { return Ref<ITrackItem>(mState.right.get()); }
    TickTime GetEditTime() const override { return GetEdit(); }

private:
    MediaType mMediaType;
    Ref<Varn::ITransitionModule> mModule;
    State mState;
    Track* mLastTrack = nullptr;
};

// An empty stretch of a track as a listing shows it.
class EmptyTrackItem final : public UnknownImpl<ITrackItem> {
public:
    EmptyTrackItem(MediaType type, std::int32_t trackIndex, TickTime start, TickTime end)
        : mMediaType(type), mTrackIndex(trackIndex), mStart(start), mEnd(end) {}
    TrackItemType GetType() const override { return kTrackItemType_Empty; }
    MediaType GetMediaType() const override { return mMediaType; }
    std::int32_t GetTrackIndex() const override { return mTrackIndex; }
    TickTime GetStart() const override { return mStart; }
    TickTime GetEnd() const override { return mEnd; }
    TickTime GetDuration() const override { return mEnd - mStart; }

private:
    MediaType mMediaType;
    std::int32_t mTrackIndex;
    TickTime mStart;
    TickTime mEnd;
};

}  // namespace BE::Model
