// Media dropped on the timeline: clips dragged from Project Assets land on
// the track under the pointer, from the time under it.
#include <vector>

#include "BE/IMasterClip.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/DataTransfer.h"

namespace TimelineBay {

namespace {
using ClipList = std::vector<BE::Ref<BE::IMasterClip>>;

// The clip list a drag from this process points at; null for any other.
const ClipList* DraggedClips(const Tuvex::DataObject& data) {
    if (!data.IsSameProcess()) return nullptr;
    const ClipList* clips = nullptr;
    if (!data.GetDragData(Tuvex::kDataTypeName_MasterClipVector, &clips, sizeof(clips))) return nullptr;
    return clips;
}
}  // namespace

std::int32_t TimelineView::DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                         const Tuvex::Point& point) {
    return DragOverSelf(data, mods, point);
}

std::int32_t TimelineView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point& point) {
    const ClipList* clips = DraggedClips(data);
    if (!mSequence || !clips || clips->empty() || point.x < TimelineLayout::kHeaderWidth) return Tuvex::kDropEffectNone;
    return mLayout.RowAt(point.y) >= 0 ? Tuvex::kDropEffectCopy : Tuvex::kDropEffectNone;
}

bool TimelineView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point& point) {
    const ClipList* clips = DraggedClips(data);
    const int row = mLayout.RowAt(point.y);
    if (!mSequence || !clips || row < 0 || point.x < TimelineLayout::kHeaderWidth) return false;
    const TrackRow& track = mLayout.Rows()[std::size_t(row)];
    // The list belongs to the drag's source: copy it before the edit runs.
    const ClipList dropped = *clips;
    if (!PlaceClips(mSequence, dropped, mLayout.Scale().TimeAt(point.x), track.video, track.index)) return false;
    const TimelineGuidedStep* step = FindTimelineGuidedStep(mGuidedStep);
    if (step && step->track.video == track.video && step->track.index == track.index)
        ReportGuidedUse(GuidedUse::kDrop);
    return true;
}

}  // namespace TimelineBay
