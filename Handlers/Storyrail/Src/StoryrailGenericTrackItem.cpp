/*
 * Turns a filled record into a row item that keeps its own copy of the record's values and tracks
 * whether relinking its media has finished. The record is filled first, then handed to the
 * constructor; later changes arrive through the colour setter or as relinking messages.
 */
#include "StoryrailBay/StoryrailGenericTrackItem.h"

#include "Dravo/MediaRelinking.h"
#include "Dravo/Stations.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

// Overwrites every field it is given and returns the same record, so the call can stand directly
// as a constructor argument.
StoryrailTrackItemRecord& MakeTrackItemRecord(StoryrailTrackItemRecord& record, const BE::Ref<BE::ITrackItem>& item,
                                              const Rect& rect, RowKind kind, bool enabled, bool secondFlag,
                                              const Color& fill, const Color& outerFrame, const Color& innerFrame,
                                              const qelcore::utility::PlatformString& label,
                                              const qelcore::utility::ImmutableString& iconName) {
    record.trackItem = item;
    record.rect = rect;
    record.kind = kind;
    record.enabled = enabled;
    record.secondFlag = secondFlag;
    record.fill = fill;
    record.outerFrame = outerFrame;
    record.innerFrame = innerFrame;
    record.label = label;
    record.iconName = iconName;
    return record;
}

StoryrailGenericTrackItem::StoryrailGenericTrackItem(const StoryrailTrackItemRecord& record)
    : mTrackItem(record.trackItem),
      mRect(record.rect),
      mKind(record.kind),
      mEnabled(record.enabled),
      mSecondFlag(record.secondFlag),
      mFill(record.fill),
      mOuterFrame(record.outerFrame),
      mInnerFrame(record.innerFrame),
      mLabel(record.label),
      mIconName(record.iconName) {}

// Leaves the stations while the members still exist, so no message reaches a half-destroyed item.
StoryrailGenericTrackItem::~StoryrailGenericTrackItem() { LeaveAllStations(); }

void StoryrailGenericTrackItem::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* progress = message.As<Dravo::MediaRelinkingProgress>())
        SetRelinkComplete(progress->GetDone(), progress->GetTotal());
}

void StoryrailGenericTrackItem::SetColors(const Color& fill, const Color& outerFrame, const Color& innerFrame) {
    mFill = fill;
    mOuterFrame = outerFrame;
    mInnerFrame = innerFrame;
}

// Recomputed on each report, so it can turn false again: 5 of 5 is complete, a later 5 of 8 is
// not, and 0 of 0 counts as complete.
bool StoryrailGenericTrackItem::SetRelinkComplete(std::uint32_t done, std::uint32_t total) {
    mRelinkComplete = done == total;
    return mRelinkComplete;
}

}  // namespace StoryrailBay
