// What the timeline takes from a drag: clips from Project Assets land on the
// track under the pointer from the time under it (or the start or a clip's
// edge a few pixels away), titles of the Titles panel
// on a video track and the audio panel's music and scores on an audio track
// likewise (online scores fetched first); an effect goes onto the clip under
// the pointer and a transition onto the edit nearest to it (a Gradient Wipe
// once its settings have given it an image).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"
#include "BE/MediaFactory.h"
#include "BaySupport/BinClips.h"
#include "BaySupport/DraggedItems.h"
#include "BaySupport/PanelClips.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Project.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/SequenceActions.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Import.h"
#include "Tesk/Scores.h"
#include "Tesk/Transitions.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineLayout.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/DataTransfer.h"
#include "Varn/EffectModules.h"
#include "Varn/GradientWipe.h"
#include "Varn/MatchNames.h"
#include "qelcore/messaging/Messaging.h"

namespace TimelineBay {

namespace {
using BaySupport::ClipList;
using BaySupport::DraggedClips;
using BaySupport::AddMissingToProject;
using BaySupport::DraggedEffect;
using BaySupport::DraggedTitles;
using BaySupport::Pointed;

// A drop this near (in pixels) to the sequence's start or to the edge of a
// clip lands on it exactly, as the user meant: a drop a pixel or two off the
// start would leave black frames before the first clip.
constexpr int kDropSnapReach = 8;

// The time a drop at x lands at: the nearest of the sequence's start and the
// clips' edges (on any track) within reach, else the time under the pointer.
TickTime DropTime(const TimelineLayout& layout, int x) {
    const TimeScale& scale = layout.Scale();
    TickTime landed = scale.TimeAt(x);
    int nearest = kDropSnapReach + 1;
    const auto consider = [&](TickTime time) {
        const int distance = std::abs(scale.X(time) - x);
        if (distance >= nearest) return;
        nearest = distance;
        landed = time;
    };
    consider(qelmediatypes::kTime_Zero);
    for (const ItemBox& box : layout.Items()) {
        if (box.kind == ItemKind::kTransition || !box.item) continue;
        consider(box.item->GetStart());
        consider(box.item->GetEnd());
    }
    return landed;
}

using TransitionRef = BE::Ref<Varn::ITransitionModule>;

// A transition lands on an edit within this many pixels of the pointer.
constexpr int kTransitionTolerance = 15;

const TransitionRef* DraggedTransition(const Tuvex::DataObject& data) {
    const TransitionRef* module = Pointed<TransitionRef>(data, Tuvex::kDataTypeName_Transition);
    return module && *module ? module : nullptr;
}

// The kind of online content the Music panel's scores are.
constexpr char kOnlineScoreKind[] = "music_score";

// A drag's one-byte flag; false when it is missing.
bool DragFlag(const Tuvex::DataObject& data, std::string_view type) {
    std::uint8_t flag = 0;
    return data.IsDataAvailable(type) && data.GetDragData(type, &flag, sizeof(flag)) && flag != 0;
}

// The piece of the audio panel's music a drag carries: its record rides on
// the clip-list type, and the music type's flag byte says whether it is a
// score (which goes in as scores do).
const Tesk::MusicItem* DraggedMusic(const Tuvex::DataObject& data, bool score) {
    if (!data.IsDataAvailable(Tuvex::kDataTypeName_TunewellScores)) return nullptr;
    if (DragFlag(data, Tuvex::kDataTypeName_TunewellScores) != score) return nullptr;
    return Pointed<Tesk::MusicItem>(data, Tuvex::kDataTypeName_MasterClipVector);
}

// The online scores of a drag from the Music panel: their record rides on
// the clip-list type while the online flag is set.
const Tesk::OnlineContentDragData* DraggedOnlineScores(const Tuvex::DataObject& data) {
    if (!DragFlag(data, Tuvex::kDataTypeName_OnlineTunewellScoreSelection)) return nullptr;
    const auto* online = Pointed<Tesk::OnlineContentDragData>(data, Tuvex::kDataTypeName_MasterClipVector);
    return online && !online->items.empty() ? online : nullptr;
}

bool DraggedScores(const Tuvex::DataObject& data) { return DraggedMusic(data, true) || DraggedOnlineScores(data); }

bool GuidedEditRuns() {
    const auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive();
}
}  // namespace

std::int32_t TimelineView::DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                         const Tuvex::Point& point) {
    return DragOverSelf(data, mods, point);
}

std::int32_t TimelineView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point& point) {
    if (!mSequence || point.x < TimelineLayout::HeaderWidth() || mLayout.RowAt(point.y) < 0) return Tuvex::kDropEffectNone;
    const bool overClip = mLayout.ItemAt(point) >= 0;
    if (DraggedClips(data) || DraggedTransition(data) || (DraggedEffect(data) && overClip)) return Tuvex::kDropEffectCopy;
    const bool video = mLayout.Rows()[std::size_t(mLayout.RowAt(point.y))].video;
    if (DraggedTitles(data) && video) return Tuvex::kDropEffectCopy;
    if ((DraggedMusic(data, false) || DraggedScores(data)) && !video) return Tuvex::kDropEffectCopy;
    return Tuvex::kDropEffectNone;
}

bool TimelineView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point& point) {
    const int row = mLayout.RowAt(point.y);
    if (!mSequence || row < 0 || point.x < TimelineLayout::HeaderWidth()) return false;
    if (DraggedEffect(data)) return DropEffect(data, point);
    if (DraggedTransition(data)) return DropTransition(data, point);
    const TrackRow& track = mLayout.Rows()[std::size_t(row)];
    if (DraggedTitles(data) || DraggedMusic(data, false)) return DropFromPanel(data, track, point);
    if (DraggedScores(data)) return DropScores(data, track, point);
    const ClipList* clips = DraggedClips(data);
    if (!clips) return false;
    // The list belongs to the drag's source: copied before the edit runs.
    const ClipList dropped = *clips;
    if (!PlaceClips(mSequence, dropped, DropTime(mLayout, point.x), track.video, track.index)) return false;
    // What landed is chosen, as a click on it would choose it: it starts
    // under the pointer.
    Rebuild();
    if (const int hit = mLayout.ItemAt(point); hit >= 0)
        ClickSelect(mSequence, mLayout.Items()[std::size_t(hit)].item, Tuvex::kKeyModNone);
    ReportGuidedUse(GuidedUse::kDrop, GuidedTrack{track.video, track.index});
    return true;
}

bool TimelineView::DropFromPanel(const Tuvex::DataObject& data, const TrackRow& track, const Tuvex::Point& point) {
    ClipList clips;
    GuidedUse use = GuidedUse::kTitleDrop;
    if (const ClipList* titles = DraggedTitles(data); titles && track.video) {
        clips = *titles;
    } else if (const Tesk::MusicItem* music = DraggedMusic(data, false); music && !track.video) {
        if (auto clip = music->GetFullResMasterClip(Dravo::GetProject())) clips.push_back(std::move(clip));
        use = GuidedUse::kMusicDrop;
    }
    std::erase_if(clips, [](const auto& clip) { return !clip; });
    if (clips.empty()) return false;
    AddMissingToProject(clips);
    if (!PlaceClips(mSequence, clips, DropTime(mLayout, point.x), track.video, track.index)) return false;
    const GuidedTrack on{track.video, track.index};
    if (!ReportGuidedUse(use, on) && use == GuidedUse::kTitleDrop) ReportGuidedUse(GuidedUse::kTitleDropDone, on);
    return true;
}

bool TimelineView::DropScores(const Tuvex::DataObject& data, const TrackRow& track, const Tuvex::Point& point) {
    if (track.video) return false;
    ClipList scores;
    if (const Tesk::MusicItem* score = DraggedMusic(data, true)) {
        scores.push_back(score->GetFullResMasterClip(Dravo::GetProject()));
    } else if (const Tesk::OnlineContentDragData* online = DraggedOnlineScores(data)) {
        // The record is the dragging panel's: the download gets a copy.
        Tesk::OnlineContentDragData wanted = *online;
        if (!Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips(kOnlineScoreKind, wanted, scores)) {
            // A guided edit waiting for a score points at the panel again.
            if (GuidedEditRuns())
                qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEDragNDropDoneMessage(0));
            return false;
        }
    }
    std::erase_if(scores, [](const auto& clip) { return !clip; });
    switch (PlaceScores(mSequence, scores, DropTime(mLayout, point.x), track.index)) {
        case ScorePlacement::kPlaced: break;
        case ScorePlacement::kAssetsMissing: Dravo::SoundScoreUtils::AssetMissingForScore(); return false;
        case ScorePlacement::kRefused: return false;
    }
    ReportGuidedUse(GuidedUse::kMusicDrop, GuidedTrack{false, track.index});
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
    TransitionRef transition = *module;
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
    const bool wipe = transition->GetMatchName() == Varn::kMatchnameGradientWipe;
    if (wipe) {
        // The wipe's image is asked before it goes on: cancelled, nothing changes.
        std::vector<qelcore::utility::PlatformString> stills;
        // The files of the project's stills, in the order they came (folders
        // in their place), for the Gradient Wipe's image.
        if (const auto project = Dravo::GetProject())
            for (const auto& clip : BaySupport::BinClips(project->GetRootBin()))
                if (clip->GetContentType() == BE::ContentType::kStill)
                    if (const auto media = clip->GetMedia(0); media && !media->GetPath().empty())
                        stills.push_back(media->GetPath());
        qelcore::utility::PlatformString image;
        if (!Tesk::GradientWipeDialog::Run(stills, image)) return false;
        transition = Varn::MakeGradientWipe(image);
    }
    if (!Dravo::SequenceActions::ApplyTransition(mSequence, described, transition, edit, duration, 0.5f, false, true,
                                                 true))
        return false;
    ReportGuidedUse(GuidedUse::kTransitionDrop);
    if (wipe) ReportGuidedUse(GuidedUse::kTransitionImage);
    return true;
}

}  // namespace TimelineBay
