#pragma once
// A clip on a track. The object lives as long as anyone holds it; an edit
// that removes it only marks it as in no track, so undo can put it back.
#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "BE/ITrackItemTiming.h"
#include "ChildClip.h"
#include "LayoutSerial.h"
#include "SlabPool.h"

namespace BE::Model {

class EditTransaction;
class Track;

class ClipTrackItem final : public UnknownImpl<ITrackItem, IClipTrackItem, IComponentOwner, ITrackItemTiming>,
                            public PooledItem<ClipTrackItem> {
public:
    struct State {
        Track* track = nullptr;  // null while the clip is in no track
        TickTime start;
        TickTime end;
        std::uint32_t link = 0;   // link group id, 0 for none
        std::uint32_t group = 0;  // group id, 0 for none
    };

    ClipTrackItem(MediaType type, Ref<ChildClip> clip, Ref<ComponentChain> chain);
    ~ClipTrackItem() override;

    const State& GetState() const { return mState; }
    // Records the change in the transaction, then applies it.
    void SetState(EditTransaction& txn, const State& s);
    // Puts the clip in its state's track at its state's time (the track's
    // list follows); used by undo, redo and for clips in no sequence.
    void ApplyState(const State& s);
    // Keeps in `target` the fields that a write changed from `before` to `after`.
    static bool Compose(State& target, const State& before, const State& after);
    // The track went away: the clip is in no track, without a record.
    void ForgetTrack() {
        mState.track = nullptr;
        NoteLayoutChange();
    }
    // Moves the clip by delta inside its track without a record (the caller
    // records the shift); the track's order is the caller's to keep.
    void ShiftBy(TickTime delta) {
        mState.start += delta;
        mState.end += delta;
        NoteLayoutChange();
    }

    bool IsInTrack() const { return mState.track != nullptr; }
    Track* GetTrack() const { return mState.track; }
    const Ref<ChildClip>& GetChildClipImpl() const { return mChildClip; }
    const Ref<ComponentChain>& GetChain() const { return mChain; }
    bool IsDisabledFlag() const { return mDisabled; }
    // The track index a clipboard copy reports while it is in no track.
    void SetHomeTrackIndex(std::int32_t index) {
        mHomeTrackIndex = index;
        NoteLayoutChange();
    }
    void SetDisabled(bool disabled) { mDisabled = disabled; }

    // ITrackItem
    TrackItemType GetType() const override { return kTrackItemType_Clip; }
    MediaType GetMediaType() const override { return mMediaType; }
    std::int32_t GetTrackIndex() const override;
    TickTime GetStart() const override { return mState.start; }
    TickTime GetEnd() const override { return mState.end; }
    TickTime GetDuration() const override { return mState.end - mState.start; }

    // IClipTrackItem
    Ref<IChildClip> GetChildClip() const override { return Ref<IChildClip>(mChildClip.get()); }
    Lent<IChildClip> LendChildClip() const override { return Lent<IChildClip>::Borrow(mChildClip.get()); }
    bool IsDisabled() const override { return mDisabled; }
    bool IsLinked() const override;
    bool IsGrouped() const override;
    Ref<ITransitionTrackItem> GetHeadTransition() const override;
    Ref<ITransitionTrackItem> GetTailTransition() const override;
    Ref<IAction> CreateTailTransitionAction(const Ref<ITransitionTrackItem>& transition) override;

    // IComponentOwner
    Ref<IComponentChain> GetComponentChain() const override { return Ref<IComponentChain>(mChain.get()); }
    Lent<IComponentChain> LendComponentChain() const override { return Lent<IComponentChain>::Borrow(mChain.get()); }

    // ITrackItemTiming (SequenceTrim.cpp)
    Ref<IAction> CreateSetStartAndEndAction(TickTime start, TickTime end, bool flag1, bool flag2,
                                            bool flag3) override;

private:
    MediaType mMediaType;
    Ref<ChildClip> mChildClip;
    Ref<ComponentChain> mChain;
    State mState;
    bool mDisabled = false;
    std::int32_t mHomeTrackIndex = -1;
};

}  // namespace BE::Model
