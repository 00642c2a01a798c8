#pragma once
// The clip instance behind one clip track item: which master clip, from
// which media time, at which speed, with its effects and time remapping.
#include "BE/IAction.h"
#include "BE/IAudioClip.h"
#include "BE/IClip.h"
#include "BE/IVideoClip.h"
#include "BE/IMasterClip.h"
#include "ComponentChain.h"
#include "SlabPool.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;
class ClipTrackItem;
class EditTransaction;

class TimeRemapping final : public UnknownImpl<ITimeRemapping> {
public:
    std::vector<TickTime> GetKeyframes(TickTime from, TickTime to) const override;
    void SetKeyframes(std::vector<TickTime> keyframes) override { mKeyframes = std::move(keyframes); }

private:
    std::vector<TickTime> mKeyframes;
};

class ChildClip final : public UnknownImpl<IChildClip, IClip, IVideoClip, IAudioClip, IExecutor>,
                        public PooledItem<ChildClip> {
public:
    ChildClip(Ref<IMasterClip> master, PlatformString name, TickTime mediaIn);

    PlatformString GetName() const override { return mName; }
    Ref<IClip> GetClip() const override { return Ref<IClip>(const_cast<ChildClip*>(this)); }
    Ref<IMasterClip> GetMasterClip() const override { return mMaster; }
    Lent<IClip> LendClip() const override { return Lent<IClip>::Borrow(const_cast<ChildClip*>(this)); }
    Lent<IMasterClip> LendMasterClip() const override { return Lent<IMasterClip>::Borrow(mMaster.get()); }

    double GetSpeed() const override { return mSpeed; }
    void SetSpeed(double speed) override { mSpeed = speed; }
    bool IsReversed() const override { return mReversed; }
    void SetReversed(bool reversed) override { mReversed = reversed; }
    // Made when first asked for (on the main thread, as every model write):
    // most clips never carry any.
    Ref<ITimeRemapping> GetTimeRemapping() const override;
    TickTime GetMediaInPoint() const override { return mMediaIn; }
    TickTime GetMediaOutPoint() const override;
    std::int32_t GetCount() const override;

    // IVideoClip: the picture is the master clip's, the time range this
    // clip's stretch of the media.
    qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const override;
    qelcore::geom::Rect GetFrameRect() const override;
    Ref<> GetComponent() const override;
    ClipTimeRange GetTimeRange(const MediaType& type) const override;
    bool GetScaleToFrameSize() const override;
    void SetScaleToFrameSize(bool scale) override;
    Ref<IAction> CreatePrepareForEditingAction(bool forEditing) override;
    bool IsPreparedForEditing() const override { return mPreparedForEditing; }
    bool IsAdjustmentLayer() const override { return mMaster && mMaster->IsAdjustmentLayer(); }
    std::int32_t GetFrameHoldMode() const override { return mFrameHoldMode; }
    void SetFrameHoldMode(std::int32_t mode) override { mFrameHoldMode = mode; }

    // IAudioClip: the level of the owning item's "Volume" at the clip's start.
    float GetGain() const override;

    // IExecutor: the sequence of the clip's item; refuses while the clip is
    // in no sequence.
    bool ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                       bool undoable) override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    bool Undo() override;
    bool Redo() override;
    Ref<IUndoStack> GetUndoStack() override;

    // The clip item that shows this clip; cleared when the item goes.
    void SetOwner(const ClipTrackItem* owner) { mOwner = owner; }
    // Timing written by the trim and speed edits, which record it themselves.
    void SetMediaInPoint(TickTime mediaIn) { mMediaIn = mediaIn; }
    // Another master clip behind the clip (a title restyled); the title
    // edit records it.
    void SetMasterClip(Ref<IMasterClip> master) { mMaster = std::move(master); }
    // The identity of that record, apart from the clip's timing records.
    const void* MasterSlot() const { return &mMaster; }
    // The media in point of the part of the clip [offset, offset + length)
    // of its time. The clip shows the media [in, in + duration × speed); a
    // reversed one plays it last first, so its earlier parts show the later
    // media.
    TickTime PartMediaIn(TickTime offset, TickTime length) const;
    // A copy for the part of the clip from offset to its end.
    Ref<ChildClip> CopyFrom(TickTime offset) const;

private:
    Ref<IMasterClip> mMaster;
    PlatformString mName;
    TickTime mMediaIn;
    double mSpeed = 1.0;
    bool mReversed = false;
    mutable Ref<TimeRemapping> mRemapping;
    const ClipTrackItem* mOwner = nullptr;
    bool mPreparedForEditing = false;
    std::int32_t mFrameHoldMode = 0;

    IExecutor* SequenceExecutor() const;
    Ref<IVideoClip> MasterVideo() const;
};

}  // namespace BE::Model
