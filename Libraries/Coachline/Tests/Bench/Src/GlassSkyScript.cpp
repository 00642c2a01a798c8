// The panels of the glass-pane and animated-sky guided edits: the Graphics
// panel's matte overlay (dropped on 'Video 3') and "Video Background" clip
// (dropped on 'Video 1'), the Effects panel's Track Matte Key, Fast Blur and
// Zentrix Key, the Adjust panel's temperature-and-tint pick, the copy of the
// clip from Project Assets on 'Video 2' and the overlay clicked on the
// timeline. Each drop is one undo step and is reported as the editor's
// panels report it (1 for a drop that took).
#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Varn/Testing/ModuleMakers.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

namespace GlassBenchSteps = GE::Steps::GlassPan;
namespace SkyBenchSteps = GE::Steps::SkyReplacement;

// Zero-based indexes: 2 is 'Video 3' and 1 is 'Video 2'. The sequence under test must already have
// these tracks, since PlaceGraphicClip adds none.
constexpr std::int32_t kGlassOverlayTrack = 2;
constexpr std::int32_t kGlassCopyTrack = 1;
// The length in seconds of the overlay's clip, whatever the length of the copy beneath it.
constexpr double kGlassOverlaySeconds = 4;
// The length in seconds of the background's clip; the photo's own length is not consulted.
constexpr double kSkyBackgroundSeconds = 6;

// Gives a null track when there is no sequence, no video group or no track at the index, so one
// test of the result covers all three.
BE::Ref<BE::IClipTrack> GlassTrack(const BE::Ref<BE::ISequence>& sequence, std::int32_t index) {
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() <= index) return {};
    return BE::Ref<BE::IClipTrack>(group->GetTrack(index));
}

// The clip of the track that starts last.
BE::Ref<BE::ITrackItem> GlassLastClipOf(const BE::Ref<BE::ISequence>& sequence, std::int32_t index) {
    // Each clip found replaces the one before it, so the last in the track's order remains: clips
    // at 0, 3 and 6 s give the one at 6 s. A missing track or one that holds only gaps gives null.
    const auto track = GlassTrack(sequence, index);
    if (!track) return {};
    BE::Ref<BE::ITrackItem> last;
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false))
        if (item && item->GetType() == BE::kTrackItemType_Clip) last = item;
    return last;
}

// The step is read once, before the loop, so a report that moves the edit on cannot match a later
// entry of the same list. A step that is not listed reports nothing.
void GlassReportDrop(std::initializer_list<std::uint32_t> steps) {
    const auto step = BenchCalls::Step();
    for (const auto s : steps)
        if (s == step) BenchCalls::Report(GE::GEDragNDropDoneMessage(1));
}

}  // namespace

// Makes a clip of the given length and puts it on the track at the given second. It reports
// nothing itself: the two drop methods below do that once it has returned true, each with its own
// step.
bool GuidedEditBench::PlaceGraphicClip(const std::string& name, double seconds, std::int32_t videoTrack, double at) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto clip = BenchCalls::VideoMaster(name, seconds);
    // The track is tested before anything is placed, so a sequence with too few tracks gives a
    // plain false and stays as it was.
    if (!sequence || !clip || !GlassTrack(sequence, videoTrack)) return false;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{clip}, sequence->GetVideoFrameRate(), {}, false, false, sequence, false);
    // Zero from AddItems means the clip was placed. The eighth argument is true here, as it is for
    // framed media placed at a named time.
    return Dravo::SequenceActions::AddItems(sequence, selection, qelmediatypes::TickTime::FromSeconds(at), videoTrack,
                                            0, false, false, true, false, false, {}, false, false, {}, false,
                                            false) == 0;
}

bool GuidedEditBench::DropMatteOverlay() {
    // Over the copy on 'Video 2', where the user lines it up.
    const auto copy = GlassLastClipOf(Dravo::GetActiveSequence(), kGlassCopyTrack);
    // Without a copy on 'Video 2' the overlay starts at zero. With a copy at 3 s, the four-second
    // overlay covers 3 s to 7 s on 'Video 3'.
    const double at = copy ? copy->GetStart().GetSeconds() : 0;
    if (!PlaceGraphicClip("Matte Overlay", kGlassOverlaySeconds, kGlassOverlayTrack, at)) return false;
    // Reported only after the overlay is on the track, so a failed drop never moves the guided
    // edit on.
    GlassReportDrop({GlassBenchSteps::kOpenGraphicsPanel});
    return true;
}

bool GuidedEditBench::DropVideoBackground() {
    // The child leaves the photo on 'Video 1', so the background goes on the
    // track above it, lined up with it.
    const auto photo = GlassLastClipOf(Dravo::GetActiveSequence(), 0);
    // A photo that starts at 5 s gets a background from 5 s to 11 s; an empty 'Video 1' puts it at
    // zero.
    const double at = photo ? photo->GetStart().GetSeconds() : 0;
    // The background shares the track index of the glass-pane copy. Changing that constant moves
    // both, and the "background" control on the timeline with them.
    if (!PlaceGraphicClip("Video Background", kSkyBackgroundSeconds, kGlassCopyTrack, at)) return false;
    GlassReportDrop({SkyBenchSteps::kOpenGraphicsPanel});
    return true;
}

// Adds a filter to the last clip of the track, whatever is selected, unlike
// ApplyEffectToSelectedClip. The sequence receives the clip as a track and a start time.
bool GuidedEditBench::ApplyEffectToLastClip(std::int32_t videoTrack, const std::u16string& matchName) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto clip = GlassLastClipOf(sequence, videoTrack);
    // A missing sequence or track gives no clip either, so this is the only test needed.
    if (!clip) return false;
    // The module is made on the spot instead of being looked up in the filter registry, so the
    // effect need not be registered. The same name is passed for both name arguments.
    const auto module = Varn::Testing::MakeFilterModule(matchName, matchName, Pell::kMediaType_Video);
    return Dravo::SequenceActions::AppendTrackItemFilter(sequence, GlassTrack(sequence, videoTrack), module,
                                                         clip->GetStart()) == Dravo::SequenceActions::kAppend_OK;
}

// Writes one line for each clip that has effects, tracks from the lowest up: a clip on the first
// track with Fast Blur reads "V1@", its start, ":" and " Fast Blur". Names are parted by a space
// and may contain spaces themselves, so compare whole lines instead of splitting them.
std::string GuidedEditBench::DescribeEffects() const {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    std::string out;
    // The group is part of the loop's condition, so without a sequence the loop makes no pass and
    // the text stays empty.
    for (std::int32_t index = 0; group && index < group->GetTrackCount(); ++index) {
        const BE::Ref<BE::IClipTrack> track{group->GetTrack(index)};
        if (!track) continue;
        for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
            // Gaps are not sorted out by type here. An item with no component owner or no chain
            // ends up with an empty list of names and is skipped below, as is a clip without
            // effects.
            const BE::Ref<BE::IComponentOwner> owner{item};
            const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
            const auto effects = chain ? chain->GetEffectMatchNames() : std::vector<BE::PlatformString>{};
            if (effects.empty()) continue;
            // The index is zero-based and the printed number is not: index 1 is written as V2,
            // like the track names on the timeline.
            out += "V" + std::to_string(index + 1) + "@" + BE::Testing::FormatTime(item->GetStart()) + ":";
            for (const auto& effect : effects) out += " " + qelcore::utility::UTF16to8(effect);
            out += "\n";
        }
    }
    return out;
}

// Makes the last clip of the track the whole selection. When the track has no clip it returns
// false and the old selection stays.
bool GuidedEditBench::SelectLastClip(std::int32_t videoTrack) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto overlay = GlassLastClipOf(sequence, videoTrack);
    if (!overlay) return false;
    // A fresh selection holding this one clip is copied over the sequence's own, so clips selected
    // before are not kept beside it.
    auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
    chosen->Add(overlay);
    sequence->GetCurrentSelection()->CopyFrom(chosen);
    return true;
}

// ScriptViews calls this after ScriptFramedMediaViews, which placed the "same media" control that
// gets a second handler here. Keep that order when adding scripts. Controls given an empty
// rectangle take no place of their own in the panel.
void GuidedEditBench::ScriptGlassSkyViews() {
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // The action bar's buttons other scripts placed, told these steps too.
        clipOptions->AddControl({"Graphics", {}, [] {
                                     // Both guided edits open the Graphics panel from the same
                                     // button, so the steps of both are listed and the one that is
                                     // current counts.
                                     BenchCalls::DoneAt({GlassBenchSteps::kHighlightGraphicsButton,
                                                         SkyBenchSteps::kHighlightGraphics});
                                 }});
        clipOptions->AddControl({"Effects", {}, [] {
                                     BenchCalls::DoneAt({GlassBenchSteps::kHighlightEffectsButtonMatte,
                                                         GlassBenchSteps::kHighlightEffectsButtonBlur,
                                                         SkyBenchSteps::kHighlightEffectsPanelFirst});
                                 }});
        clipOptions->AddControl(
            {"Adjust", {}, [] { BenchCalls::DoneAt({GlassBenchSteps::kHighlightAdjustmentButton}); }});
        clipOptions->AddControl(
            {"Temperature & Tint", {}, [] { BenchCalls::DoneAt({GlassBenchSteps::kHighlightTempTint}); }});
        clipOptions->AddControl({"temperature pick", {8, 304, 120, 28}, [this] {
                                     // The step is tested before the effect is applied, so a click
                                     // at another step leaves the clip untouched. The effect
                                     // entries below work the other way round: they apply first
                                     // and then look at the step.
                                     if (BenchCalls::Step() != GlassBenchSteps::kOpenAdjustmentPanel) return;
                                     if (ApplyEffectToLastClip(0, u"Temperature & Tint"))
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        // The panels' contents, in the free rows under the other scripts'.
        clipOptions->AddControl({"matte overlay", {136, 480, 88, 24}, [this] { DropMatteOverlay(); }});
        clipOptions->AddControl({"Track Matte Key", {232, 480, 90, 24}, [this] {
                                     // The key goes on the copy on 'Video 2', not on the clip
                                     // below it, and the video-title edit waits for the same drop
                                     // at a step of its own.
                                     if (ApplyEffectToLastClip(kGlassCopyTrack, u"Track Matte Key"))
                                         GlassReportDrop({GlassBenchSteps::kOpenEffectsPanelMatte,
                                                          GE::Steps::VideoTitle::kOpenEffectsPanel});
                                 }});
        clipOptions->AddControl({"Fast Blur", {330, 480, 82, 24}, [this] {
                                     // The blur goes on the last clip of 'Video 1', the one
                                     // beneath the copy.
                                     if (ApplyEffectToLastClip(0, u"Fast Blur"))
                                         GlassReportDrop({GlassBenchSteps::kOpenEffectsPanelBlur});
                                 }});
        clipOptions->AddControl({"Zentrix Key", {264, 440, 70, 24}, [this] {
                                     // The key goes on the photo, which stays on 'Video 1'; the
                                     // background is on the track above it.
                                     if (ApplyEffectToLastClip(0, u"Zentrix Key"))
                                         GlassReportDrop({SkyBenchSteps::kOpenEffectsZentrixKey});
                                 }});
        clipOptions->AddControl({"Video Background", {342, 440, 70, 24}, [this] { DropVideoBackground(); }});
        // The names must equal the controls' texts. "Applied Effects" is lit for three different
        // steps below, as the matte, the blur and the key's colour are all set behind that button.
        clipOptions->HighlightAt(GlassBenchSteps::kHighlightGraphicsButton, "Graphics", GE::kArrowUp);
        clipOptions->HighlightAt(GlassBenchSteps::kOpenGraphicsPanel, "matte overlay", GE::kArrowLeft);
        clipOptions->HighlightAt(GlassBenchSteps::kHighlightEffectsButtonMatte, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(GlassBenchSteps::kOpenEffectsPanelMatte, "Track Matte Key", GE::kArrowLeft);
        clipOptions->HighlightAt(GlassBenchSteps::kTweakTrackMatte, "Applied Effects", GE::kArrowLeft);
        clipOptions->HighlightAt(GlassBenchSteps::kHighlightEffectsButtonBlur, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(GlassBenchSteps::kOpenEffectsPanelBlur, "Fast Blur", GE::kArrowLeft);
        clipOptions->HighlightAt(GlassBenchSteps::kAdjustEffectBlur, "Applied Effects", GE::kArrowLeft);
        clipOptions->HighlightAt(GlassBenchSteps::kHighlightAdjustmentButton, "Adjust", GE::kArrowUp);
        clipOptions->HighlightAt(GlassBenchSteps::kHighlightTempTint, "Temperature & Tint", GE::kArrowLeft);
        clipOptions->HighlightAt(GlassBenchSteps::kOpenAdjustmentPanel, "temperature pick", GE::kArrowLeft);
        clipOptions->HighlightAt(SkyBenchSteps::kHighlightGraphics, "Graphics", GE::kArrowUp);
        clipOptions->HighlightAt(SkyBenchSteps::kOpenGraphicsPanel, "Video Background", GE::kArrowLeft);
        clipOptions->HighlightAt(SkyBenchSteps::kHighlightEffectsPanelFirst, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(SkyBenchSteps::kOpenEffectsZentrixKey, "Zentrix Key", GE::kArrowLeft);
        clipOptions->HighlightAt(SkyBenchSteps::kSelectColorPicker, "Applied Effects", GE::kArrowLeft);
    }
    if (auto* project = View(WSP::kProjectViewID)) {
        // The fill-frame script's copy onto 'Video 2', reported at this step too.
        project->AddControl({"same media", {}, {}, [](const Tuvex::Point&) {
                                 BenchCalls::DoneAt({GlassBenchSteps::kDragProjectAsset});
                             }});
        project->HighlightAt(GlassBenchSteps::kDragProjectAsset, "same media", GE::kArrowLeft);
    }
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // Neither this control nor the next reports a step. They only change the selection, and
        // the bench has selection changes announced by themselves.
        timeline->AddControl({"overlay", {8, 260, 120, 28}, [this] { SelectLastClip(kGlassOverlayTrack); }});
        timeline->AddControl({"background", {136, 260, 120, 28}, [this] { SelectLastClip(kGlassCopyTrack); }});
        // The "clip end" control was placed by ScriptViews, which trims the last clip of 'Video 1'
        // when it is clicked.
        timeline->HighlightAt(SkyBenchSteps::kTrim, "clip end", GE::kArrowDown);
    }
    // Where the platform's monitor points at its picture, the scripted one does.
    if (auto* monitor = View(WSP::kMonitorViewID))
        monitor->HighlightAsMarked(PlatformMarks(WSP::kMonitorViewID), SkyBenchSteps::kSpan, "picture");
}

}  // namespace GEW::Testing
