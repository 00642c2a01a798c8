/*
 * Works out which stretch of media a clip shows and answers for its picture, gain and undo through
 * other objects. The times come from the media in point, the speed and the owning item's duration;
 * the picture comes from the master clip, the gain from the owner's component chain, and edits go
 * to the sequence the owner sits in. The owner is a plain pointer that may be null, so each method
 * that needs it has an answer without it.
 */
#include "ChildClip.h"

#include <cmath>
#include <vector>

#include "Actions.h"
#include "BE/IComponent.h"
#include "EditTransaction.h"
#include "ClipTrackItem.h"
#include "Sequence.h"
#include "Track.h"
#include "Varn/MatchNames.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

// Both ends count: from 10 to 20 includes keyframes at 10 and at 20. They come out in the order
// they were set.
std::vector<TickTime> TimeRemapping::GetKeyframes(TickTime from, TickTime to) const {
    std::vector<TickTime> out;
    for (const auto& k : mKeyframes)
        if (k >= from && k <= to) out.push_back(k);
    return out;
}

ChildClip::ChildClip(Ref<IMasterClip> master, PlatformString name, TickTime mediaIn)
    : mMaster(std::move(master)), mName(std::move(name)), mMediaIn(mediaIn) {}

Ref<ITimeRemapping> ChildClip::GetTimeRemapping() const {
    if (!mRemapping) mRemapping = MakeRef<TimeRemapping>();
    return Ref<ITimeRemapping>(mRemapping.get());
}

// The clip's duration times the size of its speed, added to the in point: in 100, duration 50 and
// speed 2 give 200. Direction does not matter, as a reversed clip covers the same media. Without
// an owner there is no duration, and the range is empty.
TickTime ChildClip::GetMediaOutPoint() const {
    if (!mOwner) return mMediaIn;
    const double used = static_cast<double>(mOwner->GetDuration().GetTicks()) * std::fabs(mSpeed);
    return mMediaIn + TickTime(static_cast<TickTime::TickCount>(used));
}

// Looks one level deep and at video tracks only: a nested sequence with 3 clips on one track and 2
// on another gives 6, and a sequence nested inside that one adds just 1.
std::int32_t ChildClip::GetCount() const {
    // A clip of a nested sequence stands for itself and the clips inside it.
    if (!mMaster || mMaster->GetContentType() != ContentType::kSequence) return 1;
    const auto nested = mMaster->GetSequence();
    const auto group = nested ? nested->GetTrackGroup(kMediaType_Video) : nullptr;
    std::int32_t count = 1;
    for (std::int32_t i = 0; group && i < group->GetTrackCount(); ++i)
        if (const auto track = group->GetTrack(i))
            for (const auto& item : track->GetTrackItems(kListClipsAndGaps, false))
                count += item && item->GetType() == kTrackItemType_Clip ? 1 : 0;
    return count;
}

// With duration 100, in point 10 and speed 2, the part at offset 0 of length 40 starts at media 10
// when played forward. Reversed, 100 - 0 - 40 = 60 of clip time lies before it in the media, so it
// starts at 10 + 120 = 130.
TickTime ChildClip::PartMediaIn(TickTime offset, TickTime length) const {
    // Time of the clip before the part's first media: its offset, or for a
    // reversed clip what follows the part.
    TickTime before = offset;
    if (mReversed) before = mOwner ? mOwner->GetDuration() - offset - length : qelmediatypes::kTime_Zero;
    const double media = static_cast<double>(before.GetTicks()) * std::fabs(mSpeed);
    return mMediaIn + TickTime(static_cast<TickTime::TickCount>(media));
}

// The part runs to the clip's end, so for a reversed clip nothing follows it and the copy keeps
// the same media in point. The copy has no owner yet and starts as not prepared for editing.
Ref<ChildClip> ChildClip::CopyFrom(TickTime offset) const {
    const TickTime length = mOwner ? mOwner->GetDuration() - offset : qelmediatypes::kTime_Zero;
    auto c = MakeRef<ChildClip>(mMaster, mName, PartMediaIn(offset, length));
    c->mSpeed = mSpeed;
    c->mReversed = mReversed;
    c->mFrameHoldMode = mFrameHoldMode;
    // Tests the member instead of calling GetTimeRemapping, which would make an empty remapping on
    // the source.
    if (mRemapping)
        c->GetTimeRemapping()->SetKeyframes(
            mRemapping->GetKeyframes(qelmediatypes::kTime_Min, qelmediatypes::kTime_Max));
    return c;
}

// Falls back to 1, which leaves the level unchanged, when the clip is not on an audio item or has
// no intrinsic volume with a level.
float ChildClip::GetGain() const {
    if (!mOwner || mOwner->GetMediaType() != kMediaType_Audio) return 1.0f;
    const auto chain = mOwner->GetComponentChain();
    for (const auto& component : chain ? chain->GetComponents() : std::vector<Ref<IComponent>>{})
        // The clip's own volume, as the mixer reads it; an added effect of the
        // same kind is not the clip's gain.
        if (component && component->IsIntrinsic() && component->GetMatchName() == Varn::kMatchnameVolume)
            if (const auto level = component->FindParam(u"Level")) return level->GetValueAt(qelmediatypes::kTime_Zero);
    return 1.0f;
}

// May be null, so each caller brings its own default: square pixels, an empty rectangle, or no
// scaling.
Ref<IVideoClip> ChildClip::MasterVideo() const {
    return mMaster ? Ref<IVideoClip>(mMaster->GetClip(kMediaType_Video, 0)) : Ref<IVideoClip>();
}

qelmediatypes::PixelAspectRatio ChildClip::GetPixelAspectRatio() const {
    const auto video = MasterVideo();
    return video ? video->GetPixelAspectRatio() : qelmediatypes::kPixelAspectRatio_Square;
}

qelcore::geom::Rect ChildClip::GetFrameRect() const {
    const auto video = MasterVideo();
    return video ? video->GetFrameRect() : qelcore::geom::Rect{};
}

Ref<> ChildClip::GetComponent() const { return Ref<>(mMaster); }

ClipTimeRange ChildClip::GetTimeRange(const MediaType&) const { return {mMediaIn, GetMediaOutPoint()}; }

bool ChildClip::GetScaleToFrameSize() const {
    const auto video = MasterVideo();
    return video && video->GetScaleToFrameSize();
}

// The setting is written to the master's video clip; this clip keeps no copy of it.
void ChildClip::SetScaleToFrameSize(bool scale) {
    if (const auto video = MasterVideo()) video->SetScaleToFrameSize(scale);
}

Ref<IAction> ChildClip::CreatePrepareForEditingAction(bool forEditing) {
    // The reference keeps the clip alive until the action runs; the flag changes only then, not
    // when the action is made.
    Ref<ChildClip> self(this);
    return MakeAction([self, forEditing] {
        self->mPreparedForEditing = forEditing;
        return true;
    });
}

// Looked up on each call and not stored, so a clip moved to another sequence uses that one's undo
// history at once.
IExecutor* ChildClip::SequenceExecutor() const {
    auto* track = mOwner ? mOwner->GetTrack() : nullptr;
    return track ? static_cast<IExecutor*>(track->GetSequence()) : nullptr;
}

bool ChildClip::ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                              bool undoable) {
    auto* executor = SequenceExecutor();
    return executor && executor->ExecuteAction(action, kind, undoName, undoable);
}
bool ChildClip::CanUndo() const {
    auto* executor = SequenceExecutor();
    return executor && executor->CanUndo();
}
bool ChildClip::CanRedo() const {
    auto* executor = SequenceExecutor();
    return executor && executor->CanRedo();
}
bool ChildClip::Undo() {
    auto* executor = SequenceExecutor();
    return executor && executor->Undo();
}
bool ChildClip::Redo() {
    auto* executor = SequenceExecutor();
    return executor && executor->Redo();
}
Ref<IUndoStack> ChildClip::GetUndoStack() {
    auto* executor = SequenceExecutor();
    return executor ? executor->GetUndoStack() : Ref<IUndoStack>();
}

}  // namespace BE::Model
