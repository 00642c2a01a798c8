// What the timeline takes from a drag: clips from Project Assets land on the
// track under the pointer from the time under it, an effect goes onto the
// clip under the pointer and a transition onto the edit nearest to it.
#include <cstdlib>
#include <vector>

#include "BE/IMasterClip.h"
#include "Dravo/EffectActions.h"
#include "Dravo/SequenceActions.h"
#include "Tesk/Transitions.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/DataTransfer.h"
#include "Varn/EffectModules.h"

namespace TimelineBay {

namespace {
using ClipList = std::vector<BE::Ref<BE::IMasterClip>>;
using FilterList = std::vector<BE::Ref<Varn::IFilterModule>>;
using TransitionRef = BE::Ref<Varn::ITransitionModule>;

// A transition lands on an edit within this many pixels of the pointer.
constexpr int kTransitionTolerance = 15;

// The record an item of a drag from this process points at; null for any
// other drag, another size or no address.
template <class T>
const T* Pointed(const Tuvex::DataObject& data, std::string_view type) {
    if (!data.IsSameProcess() || !data.IsDataAvailable(type)) return nullptr;
    const T* address = nullptr;
    if (!data.GetDragData(type, &address, sizeof(address))) return nullptr;
    return address;
}

// The clips of a clip-list drag. The audio panel's music rides on the same
// type with a record of its own, told apart by its flags: not a clip list.
const ClipList* DraggedClips(const Tuvex::DataObject& data) {
    if (data.IsDataAvailable(Tuvex::kDataTypeName_TunewellScores) ||
        data.IsDataAvailable(Tuvex::kDataTypeName_OnlineTunewellScoreSelection))
        return nullptr;
    const ClipList* clips = Pointed<ClipList>(data, Tuvex::kDataTypeName_MasterClipVector);
    return clips && !clips->empty() ? clips : nullptr;
}

const BE::Ref<Varn::IFilterModule>* DraggedEffect(const Tuvex::DataObject& data) {
    const FilterList* modules = Pointed<FilterList>(data, Tuvex::kDataTypeName_FilterVector);
    return modules && !modules->empty() && modules->front() ? &modules->front() : nullptr;
}

const TransitionRef* DraggedTransition(const Tuvex::DataObject& data) {
    const TransitionRef* module = Pointed<TransitionRef>(data, Tuvex::kDataTypeName_Transition);
    return module && *module ? module : nullptr;
}
}  // namespace

std::int32_t TimelineView::DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                         const Tuvex::Point& point) {
    return DragOverSelf(data, mods, point);
}

std::int32_t TimelineView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point& point) {
    if (!mSequence || point.x < TimelineLayout::kHeaderWidth || mLayout.RowAt(point.y) < 0) return Tuvex::kDropEffectNone;
    const bool overClip = mLayout.ItemAt(point) >= 0;
    if (DraggedClips(data) || DraggedTransition(data) || (DraggedEffect(data) && overClip)) return Tuvex::kDropEffectCopy;
    return Tuvex::kDropEffectNone;
}

bool TimelineView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point& point) {
    const int row = mLayout.RowAt(point.y);
    if (!mSequence || row < 0 || point.x < TimelineLayout::kHeaderWidth) return false;
    if (DraggedEffect(data)) return DropEffect(data, point);
    if (DraggedTransition(data)) return DropTransition(data, point);
    const ClipList* clips = DraggedClips(data);
    if (!clips) return false;
    const TrackRow& track = mLayout.Rows()[std::size_t(row)];
    // The list belongs to the drag's source: copied before the edit runs.
    const ClipList dropped = *clips;
    if (!PlaceClips(mSequence, dropped, mLayout.Scale().TimeAt(point.x), track.video, track.index)) return false;
    ReportGuidedUse(GuidedUse::kDrop, GuidedTrack{track.video, track.index});
    return true;
}

bool TimelineView::DropEffect(const Tuvex::DataObject& data, const Tuvex::Point& point) {
    const auto* module = DraggedEffect(data);
    const int hit = mLayout.ItemAt(point);
    if (!module || hit < 0) return false;
    const ItemBox& box = mLayout.Items()[std::size_t(hit)];
    if (box.kind == ItemKind::kTransition || !box.item || (*module)->GetMediaType() != box.item->GetMediaType())
        return false;
    const BE::Ref<Varn::IFilterModule> effect = *module;
    const auto item = box.item;
    const auto track = mLayout.Rows()[box.row].track;
    ClickSelect(mSequence, item, Tuvex::kKeyModNone);
    if (Dravo::SequenceActions::AppendTrackItemFilter(mSequence, track, effect, item->GetStart()) != 0) return false;
    ReportGuidedUse(GuidedUse::kEffectDrop);
    return true;
}

bool TimelineView::DropTransition(const Tuvex::DataObject& data, const Tuvex::Point& point) {
    const auto* module = DraggedTransition(data);
    const int row = mLayout.RowAt(point.y);
    if (!module || row < 0) return false;
    const TransitionRef transition = *module;
    const TrackRow& onRow = mLayout.Rows()[std::size_t(row)];
    const auto& track = onRow.track;
    TickTime duration = qelmediatypes::kTime_Zero;
    Tesk::FindDefaultTransition(mSequence, onRow.video ? BE::kMediaType_Video : BE::kMediaType_Audio, &duration);
    const TickTime edit = Dravo::SequenceActions::FindNearestEdit(track, mLayout.Scale().TimeAt(point.x));
    if (edit == qelmediatypes::kTime_Invalid || std::abs(mLayout.Scale().X(edit) - point.x) > kTransitionTolerance)
        return false;
    const BE::Ref<BE::ITrack> described{track};
    if (Dravo::SequenceActions::QueryApplyTransition(mSequence, described, transition, edit, duration, 0.5f, false,
                                                     true, nullptr) != 0)
        return false;
    if (!Dravo::SequenceActions::ApplyTransition(mSequence, described, transition, edit, duration, 0.5f, false, true,
                                                 true))
        return false;
    ReportGuidedUse(GuidedUse::kTransitionDrop);
    return true;
}

}  // namespace TimelineBay
