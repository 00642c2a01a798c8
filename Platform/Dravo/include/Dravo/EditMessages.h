#pragma once
// Messages about edits, titles and navigation that the editing layer's
// views exchange (the receivers are the views; the editing layer defines them).
#include <cstdint>

#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelcore/messaging/Message.h"

namespace Dravo {

// What a move or ripple gesture is doing: kind 0 at its start, 1 while it
// moves, 2 at its end. The storyboard fills it under its own name
// (StoryrailBay::StoryrailEditOccurringInfo); a listener sees every field the
// sender set. Copies count the sequence and the selection, nothing else.
struct EditOccurringInfo {
    std::int32_t kind = 0;
    BE::Ref<BE::ISequence> sequence;
    BE::Ref<BE::ITrackItemSelection> selection;
    BE::MediaType mediaType;
    std::int64_t value = 0;
    // Not counted: the sender keeps the object alive while the message is out.
    qelcore::classref::Unknown* reference = nullptr;
    std::uint32_t frameAlignment = 0;
    std::int64_t extra1 = 0;
    std::int64_t extra2 = 0;
};

template <class Derived>
class EditOccurringMessageBase : public qelcore::messaging::MessageImpl<Derived> {
public:
    EditOccurringMessageBase(EditOccurringInfo info, std::int32_t flag1, std::int32_t flag2)
        : mInfo(std::move(info)), mFlag1(flag1), mFlag2(flag2) {}
    const EditOccurringInfo& GetInfo() const { return mInfo; }
    std::int32_t GetFlag1() const { return mFlag1; }
    std::int32_t GetFlag2() const { return mFlag2; }

private:
    EditOccurringInfo mInfo;
    std::int32_t mFlag1;
    std::int32_t mFlag2;
};

class MoveEditOccurringMessage : public EditOccurringMessageBase<MoveEditOccurringMessage> {
public:
    using EditOccurringMessageBase::EditOccurringMessageBase;
};
class RippleEditOccurringMessage : public EditOccurringMessageBase<RippleEditOccurringMessage> {
public:
    using EditOccurringMessageBase::EditOccurringMessageBase;
};

// On kStation_SequenceNavigation: go somewhere in the sequence (the kind says where).
class NavigateSequenceMessage : public qelcore::messaging::MessageImpl<NavigateSequenceMessage> {
public:
    NavigateSequenceMessage(BE::Ref<BE::ISequence> sequence, std::int32_t kind)
        : mSequence(std::move(sequence)), mKind(kind) {}
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    std::int32_t GetKind() const { return mKind; }

private:
    BE::Ref<BE::ISequence> mSequence;
    std::int32_t mKind;
};

// The monitor scrubbed to a sequence time.
class ScrubbingByMonitor : public qelcore::messaging::MessageImpl<ScrubbingByMonitor> {
public:
    explicit ScrubbingByMonitor(qelmediatypes::TickTime time) : mTime(time) {}
    qelmediatypes::TickTime GetTime() const { return mTime; }

private:
    qelmediatypes::TickTime mTime;
};

// On a sequence's own station: select this clip.
class SelectClipInSequenceMessage : public qelcore::messaging::MessageImpl<SelectClipInSequenceMessage> {
public:
    SelectClipInSequenceMessage(BE::Ref<BE::ISequence> sequence, BE::Ref<BE::ITrackItem> item)
        : mSequence(std::move(sequence)), mItem(std::move(item)) {}
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    const BE::Ref<BE::ITrackItem>& GetTrackItem() const { return mItem; }

private:
    BE::Ref<BE::ISequence> mSequence;
    BE::Ref<BE::ITrackItem> mItem;
};

// On kStation_TitleTrackChanges: the title in the title panel should last
// this many whole seconds.
class TitleTrackDurationChangedMessage : public qelcore::messaging::MessageImpl<TitleTrackDurationChangedMessage> {
public:
    explicit TitleTrackDurationChangedMessage(std::uint32_t seconds) : mSeconds(seconds) {}
    std::uint32_t GetSeconds() const { return mSeconds; }

private:
    std::uint32_t mSeconds;
};

// On kStation_TitleActivation: a title clip was opened for editing.
class TitleTrackItemOpenedMessage : public qelcore::messaging::MessageImpl<TitleTrackItemOpenedMessage> {
public:
    TitleTrackItemOpenedMessage(BE::Ref<BE::ISequence> sequence, BE::Ref<BE::ITrackItem> item)
        : mSequence(std::move(sequence)), mItem(std::move(item)) {}
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    const BE::Ref<BE::ITrackItem>& GetTrackItem() const { return mItem; }

private:
    BE::Ref<BE::ISequence> mSequence;
    BE::Ref<BE::ITrackItem> mItem;
};

// On kStation_TitleActivation: a title template was added (its master clip).
class TitleTrackItemAddedMessage : public qelcore::messaging::MessageImpl<TitleTrackItemAddedMessage> {
public:
    explicit TitleTrackItemAddedMessage(BE::Ref<BE::IMasterClip> clip) : mClip(std::move(clip)) {}
    const BE::Ref<BE::IMasterClip>& GetMasterClip() const { return mClip; }

private:
    BE::Ref<BE::IMasterClip> mClip;
};

// On kStation_TitleActivation: add a caption of that duration at the current time.
class AddCaptionInStoryrailWithDuration : public qelcore::messaging::MessageImpl<AddCaptionInStoryrailWithDuration> {
public:
    explicit AddCaptionInStoryrailWithDuration(qelmediatypes::TickTime duration) : mDuration(duration) {}
    qelmediatypes::TickTime GetDuration() const { return mDuration; }

private:
    qelmediatypes::TickTime mDuration;
};

// On kStation_TitleViewClose, before playing while a title is open for editing.
class TitleViewClosingMessage : public qelcore::messaging::MessageImpl<TitleViewClosingMessage> {};
// On kStation_TitlerRightPanel.
class TitlerRightPanelOpened : public qelcore::messaging::MessageImpl<TitlerRightPanelOpened> {};

// On kStation_MasterClipActivation: a clip whose media is offline was opened.
class OfflineClipOpenedMessage : public qelcore::messaging::MessageImpl<OfflineClipOpenedMessage> {
public:
    explicit OfflineClipOpenedMessage(BE::Ref<BE::IMasterClip> clip) : mClip(std::move(clip)) {}
    const BE::Ref<BE::IMasterClip>& GetMasterClip() const { return mClip; }

private:
    BE::Ref<BE::IMasterClip> mClip;
};

}  // namespace Dravo
