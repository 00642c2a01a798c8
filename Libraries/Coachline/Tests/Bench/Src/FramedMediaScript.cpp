// The panels of the fill-frame and luma-fade guided edits: media of a given
// frame brought in by the Add Media child, the same media dragged from
// Project Assets onto 'Video 2', the clip on 'Video 1' selected on the
// timeline, the Applied Effects panel's scale, the Gaussian Blur dropped on
// the clip and its blurriness; the timeline's report of an exported freeze
// frame.
#include <algorithm>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "BE/MediaFactory.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Varn/FilterModules.h"
#include "Varn/MatchNames.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

namespace FramedFillSteps = GE::Steps::BackgroundFade;
namespace FramedLumaSteps = GE::Steps::LumaKeyTransition;
namespace FramedMediaSteps = GE::Steps::AddMedia;

// Track indexes count from zero, so 1 is the track the panels call 'Video 2'.
constexpr std::int32_t kFramedCopyTrackIndex = 1;

// Gaps are asked for together with the clips and then dropped by their type, so the result holds
// clips only. No sequence, no video group or no such track gives an empty list, which lets callers
// loop over it or test empty() without further checks.
std::vector<BE::Ref<BE::ITrackItem>> FramedClipsOfTrack(const BE::Ref<BE::ISequence>& sequence, std::int32_t index) {
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    // With two tracks the count is 2, so index 1 passes and index 2 returns empty.
    if (!group || group->GetTrackCount() <= index) return {};
    std::vector<BE::Ref<BE::ITrackItem>> clips;
    for (const auto& item : group->GetTrack(index)->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) clips.push_back(item);
    return clips;
}

// The master clip comes from a description alone; no file is opened here. The description says
// there is no audio, and the frame size and pixel aspect come straight from the caller, as they
// are what the fill-frame edit is about.
BE::Ref<BE::IMasterClip> FramedMaster(const FramedClip& clip) {
    BE::MediaDescription description;
    description.name = qelcore::utility::UTF8to16(clip.name);
    // A photo gets an .mp4 path as well: only the content type set below tells it from a video.
    description.path = qelcore::utility::UTF8to16("/media/" + clip.name + ".mp4");
    description.hasAudio = false;
    description.duration = qelmediatypes::TickTime::FromSeconds(clip.seconds);
    description.width = clip.width;
    description.height = clip.height;
    description.pixelAspect = clip.pixelAspect;
    if (clip.photo) description.content = BE::ContentType::kStill;
    return BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
}

// Walks from the track item to its clip item, its child clip and the master clip. A null at one
// link is carried to the end, so a gap or a null item gives a null master and callers must test
// for it.
BE::Ref<BE::IMasterClip> FramedMasterOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    const auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    return child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
}

}  // namespace

// Puts the clips on one track, makes the flagged ones the selection and tells a waiting Add Media
// child. With no sequence or no clips it returns false before it has changed anything.
bool GuidedEditBench::PlaceFramedClips(const std::vector<FramedClip>& clips, const FramedPlace& place) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || clips.empty()) return false;
    // Finds the latest end on the track, starting from zero, so an empty track gives zero. Clips
    // ending at 3 s and 5 s give 5 s, and new media then follows the last clip.
    auto at = qelmediatypes::kTime_Zero;
    for (const auto& existing : FramedClipsOfTrack(sequence, place.track)) at = std::max(at, existing->GetEnd());
    // A time named by the caller wins over the end of the track, even where clips already stand
    // there.
    const auto start = place.seconds ? qelmediatypes::TickTime::FromSeconds(*place.seconds) : at;
    // One master is pushed for each clip in the same order, so masters[i] belongs to clips[i]. The
    // selection loop below relies on that pairing.
    std::vector<BE::Ref<BE::IMasterClip>> masters;
    for (const auto& clip : clips) masters.push_back(FramedMaster(clip));
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(masters, sequence->GetVideoFrameRate(), {},
                                                                          false, false, sequence, false);
    // AddItems answers 0 for success. Its eighth argument is true only when the caller named a
    // time; media appended after the last clip passes false.
    if (Dravo::SequenceActions::AddItems(sequence, selection, start, place.track, 0, false, false,
                                         place.seconds.has_value(), false, false, {}, false, false, {}, false,
                                         false) != 0)
        return false;
    // The new selection is gathered in an object of its own, so the sequence's selection changes
    // once, when the list is complete.
    auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
    for (const auto& item : FramedClipsOfTrack(sequence, place.track)) {
        // Clips that begin before the insertion point were on the track already. With a start of 5
        // s, a clip at 0 s is passed over.
        if (item->GetStart() < start) continue;
        // The match is by object identity, not by name: a clip with the same name but another
        // master, placed earlier, is not selected.
        const auto master = FramedMasterOf(item);
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i].selected && master && master->GetUnknown() == masters[i]->GetUnknown()) chosen->Add(item);
    }
    // When no clip is flagged, an empty selection is copied, so whatever was selected before does
    // not stay selected.
    sequence->GetCurrentSelection()->CopyFrom(chosen);
    // The step is read after the clips are placed. At another step the clips are still placed, but
    // the guided edit hears nothing.
    if (BenchCalls::Step() == FramedMediaSteps::kDragProjectAsset) BenchCalls::Report(GE::GEStepDoneMessage());
    Settle();
    return true;
}

// Takes the first selected video item and puts its master clip on 'Video 2' at the same start, so
// that the copy stands right above the original. A clip selected at 3 s gives a copy that starts
// at 3 s.
bool GuidedEditBench::CopySelectedToVideo2() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    const BE::Ref<BE::ITrackItemGroup> selected{sequence->GetCurrentSelection()};
    // Without a selection object the list is simply empty, which the master test below handles
    // like a selection with no video in it.
    const auto items = selected ? selected->GetItems(BE::kMediaType_Video) : std::vector<BE::Ref<BE::ITrackItem>>{};
    const auto master = items.empty() ? BE::Ref<BE::IMasterClip>() : FramedMasterOf(items.front());
    // This one test covers an empty selection and an item without a master clip. It also makes
    // items.front() valid further down, since a master was only looked up when the list had an
    // item.
    if (!master) return false;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{master}, sequence->GetVideoFrameRate(), {}, false, false, sequence, false);
    if (Dravo::SequenceActions::AddItems(sequence, selection, items.front()->GetStart(), kFramedCopyTrackIndex, 0, false,
                                         false, true, false, false, {}, false, false, {}, false, false) != 0)
        return false;
    // Reports the fill-frame edit's step alone. The glass-pane edit uses the same drag, and its
    // script reports its own step from a second handler on the same control.
    if (BenchCalls::Step() == FramedFillSteps::kDragProjectAsset) BenchCalls::Report(GE::GEStepDoneMessage());
    return true;
}

// Appends the filter to the first selected video item. The call names the clip by 'Video 1' and a
// start time rather than by the item itself, so the selection has to stand on that track.
bool GuidedEditBench::ApplyEffectToSelectedClip(const std::string& matchName) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || !mProject) return false;
    const BE::Ref<BE::ITrackItemGroup> selected{sequence->GetCurrentSelection()};
    const auto items = selected ? selected->GetItems(BE::kMediaType_Video) : std::vector<BE::Ref<BE::ITrackItem>>{};
    if (items.empty()) return false;
    // The module is looked up by its match name, which the filter registry takes as UTF-16.
    // Success is the explicit kAppend_OK, not zero or true.
    return Dravo::SequenceActions::AppendTrackItemFilter(sequence, mProject->Track(BE::kMediaType_Video, 0),
                                                         Varn::FindFilterModule(qelcore::utility::UTF8to16(matchName)),
                                                         items.front()->GetStart()) ==
           Dravo::SequenceActions::kAppend_OK;
}

// Runs once while the bench is being built. A view that is missing or belongs to the platform
// comes back null and its block is skipped. The handlers run later, on a click or a drop, and read
// the sequence and the step at that moment.
void GuidedEditBench::ScriptFramedMediaViews() {
    if (auto* project = View(WSP::kProjectViewID)) {
        project->AddControl({"same media", {136, 490, 120, 40}, {}, [this](const Tuvex::Point& screen) {
                                 // The rectangle of 'Video 2' is asked for at the drop, in screen
                                 // coordinates like the drop point. A drop anywhere else does
                                 // nothing.
                                 Tuvex::Rect target;
                                 auto* timeline = View(WSP::kTimelineViewID);
                                 if (timeline && timeline->ControlScreenRect("Video 2", target) &&
                                     target.Contains(screen))
                                     CopySelectedToVideo2();
                             }});
        project->HighlightAt(FramedFillSteps::kDragProjectAsset, "same media", GE::kArrowLeft);
    }
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // The clip under the copy on 'Video 2', clicked: it becomes the selection.
        timeline->AddControl({"Video 1 media", {400, 188, 120, 28}, [this] {
                                  const auto sequence = Dravo::GetActiveSequence();
                                  // This list is empty without a sequence too, so the return below
                                  // also guards the use of the sequence further down.
                                  const auto copies = FramedClipsOfTrack(sequence, kFramedCopyTrackIndex);
                                  if (copies.empty()) return;
                                  auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
                                  // The clip under the copy is found by its start time:
                                  // CopySelectedToVideo2 gives the copy exactly the start of its
                                  // original, so equality is enough. The first copy on the track
                                  // decides.
                                  for (const auto& item : FramedClipsOfTrack(sequence, 0))
                                      if (item->GetStart() == copies.front()->GetStart()) chosen->Add(item);
                                  sequence->GetCurrentSelection()->CopyFrom(chosen);
                                  if (BenchCalls::Step() == FramedFillSteps::kSelectTrackItem)
                                      BenchCalls::Report(GE::GEStepDoneMessage());
                              }});
        // The freeze-frame window's Export, which the timeline reports.
        timeline->AddControl({"Export frame", {342, 40, 100, 24}, [] {
                                  // Nothing is exported here: the click is just the timeline's
                                  // report, and it counts only at the freeze-frame step.
                                  if (BenchCalls::Step() == FramedLumaSteps::kExportFreezeFrame)
                                      BenchCalls::Report(GE::GEStepDoneMessage());
                              }});
        timeline->HighlightAt(FramedFillSteps::kSelectTrackItem, "Video 1 media", GE::kArrowDown);
    }
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        clipOptions->AddControl({"scale", {116, 512, 100, 24}, [this] {
                                     // The effect is applied on every click; only the report
                                     // depends on the step. The order matters, as a filter that
                                     // could not be added must not move the edit on.
                                     if (ApplyEffectToSelectedClip(qelcore::utility::UTF16to8(Varn::kMatchnameMotion)) &&
                                         BenchCalls::Step() == FramedFillSteps::kAdjustScale)
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        // The blur dragged from the effects onto the clip; the editor
        // reports the drop to the guided edit as it happens.
        clipOptions->AddControl({"Gaussian Blur", {224, 512, 90, 24}, [this] {
                                     // This goes to the manager whatever the step is, as the drop
                                     // itself is the news. The guided edit decides whether it was
                                     // waiting for it.
                                     if (ApplyEffectToSelectedClip("Gaussian Blur"))
                                         Send(GE::GEDragNDropDoneMessage(1));
                                 }});
        clipOptions->AddControl({"blurriness", {322, 512, 90, 24}, [this] {
                                     // A filter of its own name stands for the changed blurriness.
                                     // The result is not used and nothing is reported.
                                     ApplyEffectToSelectedClip("Gaussian Blur Blurriness");
                                 }});
        // Each line ties a step to the control to light up and the arrow's direction. The control
        // is found by its text, so a name here must match the one given to AddControl, including
        // names such as "Transitions" that another script placed.
        clipOptions->HighlightAt(FramedFillSteps::kHighlightAppliedEffectsButton, "Applied Effects", GE::kArrowUp);
        clipOptions->HighlightAt(FramedFillSteps::kAdjustScale, "scale", GE::kArrowLeft);
        clipOptions->HighlightAt(FramedFillSteps::kHighlightEffectsButtonBlur, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(FramedFillSteps::kOpenEffectsPanelBlur, "Gaussian Blur", GE::kArrowLeft);
        clipOptions->HighlightAt(FramedFillSteps::kAdjustEffectBlur, "blurriness", GE::kArrowLeft);
        clipOptions->HighlightAt(FramedLumaSteps::kTransition, "Transitions", GE::kArrowUp);
        clipOptions->HighlightAt(FramedLumaSteps::kApplyTransition, "transition list", GE::kArrowLeft);
    }
}

}  // namespace GEW::Testing
