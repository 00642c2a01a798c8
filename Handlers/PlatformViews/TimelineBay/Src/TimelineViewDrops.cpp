// What the timeline takes from a drag: clips from Project Assets land on the
// track under the pointer from the time under it, titles of the Titles panel
// on a video track and the audio panel's music on an audio track likewise;
// an effect goes onto the clip under the pointer and a transition onto the
// edit nearest to it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/MediaFactory.h"
#include "BaySupport/DraggedItems.h"
#include "BaySupport/PanelClips.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceActions.h"
#include "Tesk/Scores.h"
#include "Tesk/Transitions.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/DataTransfer.h"
#include "Varn/EffectModules.h"

namespace TimelineBay {

namespace {
using BaySupport::ClipList;
using BaySupport::DraggedClips;
using BaySupport::AddMissingToProject;
using BaySupport::DraggedEffect;
using BaySupport::DraggedTitles;
using BaySupport::Pointed;
using TransitionRef = BE::Ref<Varn::ITransitionModule>;

// A transition lands on an edit within this many pixels of the pointer.
constexpr int kTransitionTolerance = 15;

const TransitionRef* DraggedTransition(const Tuvex::DataObject& data) {
    const TransitionRef* module = Pointed<TransitionRef>(data, Tuvex::kDataTypeName_Transition);
    return module && *module ? module : nullptr;
}

// The piece of the audio panel's music a drag carries: its record rides on
// the clip-list type, and the music type's flag byte, when set, says it is
// a score, whose assets this view does not assemble.
const Tesk::MusicItem* DraggedMusic(const Tuvex::DataObject& data) {
    if (!data.IsDataAvailable(Tuvex::kDataTypeName_TunewellScores)) return nullptr;
    std::uint8_t score = 0;
    if (data.GetDragData(Tuvex::kDataTypeName_TunewellScores, &score, sizeof(score)) && score != 0) return nullptr;
    return Pointed<Tesk::MusicItem>(data, Tuvex::kDataTypeName_MasterClipVector);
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
    const bool video = mLayout.Rows()[std::size_t(mLayout.RowAt(point.y))].video;
    if ((DraggedTitles(data) && video) || (DraggedMusic(data) && !video)) return Tuvex::kDropEffectCopy;
    return Tuvex::kDropEffectNone;
}

bool TimelineView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point& point) {
    const int row = mLayout.RowAt(point.y);
    if (!mSequence || row < 0 || point.x < TimelineLayout::kHeaderWidth) return false;
    if (DraggedEffect(data)) return DropEffect(data, point);
    if (DraggedTransition(data)) return DropTransition(data, point);
    const TrackRow& track = mLayout.Rows()[std::size_t(row)];
    if (DraggedTitles(data) || DraggedMusic(data)) return DropFromPanel(data, track, point);
    const ClipList* clips = DraggedClips(data);
    if (!clips) return false;
    // The list belongs to the drag's source: copied before the edit runs.
    const ClipList dropped = *clips;
    if (!PlaceClips(mSequence, dropped, mLayout.Scale().TimeAt(point.x), track.video, track.index)) return false;
    ReportGuidedUse(GuidedUse::kDrop, GuidedTrack{track.video, track.index});
    return true;
}

bool TimelineView::DropFromPanel(const Tuvex::DataObject& data, const TrackRow& track, const Tuvex::Point& point) {
    ClipList clips;
    GuidedUse use = GuidedUse::kTitleDrop;
    if (const ClipList* titles = DraggedTitles(data); titles && track.video) {
        clips = *titles;
    } else if (const Tesk::MusicItem* music = DraggedMusic(data); music && !track.video) {
        if (auto clip = music->GetFullResMasterClip(Dravo::GetProject())) clips.push_back(std::move(clip));
        use = GuidedUse::kMusicDrop;
    }
    std::erase_if(clips, [](const auto& clip) { return !clip; });
    if (clips.empty()) return false;
    AddMissingToProject(clips);
    if (!PlaceClips(mSequence, clips, mLayout.Scale().TimeAt(point.x), track.video, track.index)) return false;
    const GuidedTrack on{track.video, track.index};
    if (!ReportGuidedUse(use, on) && use == GuidedUse::kTitleDrop) ReportGuidedUse(GuidedUse::kTitleDropDone, on);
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
