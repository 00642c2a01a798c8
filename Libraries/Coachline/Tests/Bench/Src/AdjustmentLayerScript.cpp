// The panels of the adjustment-layer guided edit: Panel Options in Project
// Assets, the layer dragged onto 'Video 2', its trim handle, and the Adjust
// panel with its Temperature & Tint section and presets.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/MediaFactory.h"
#include "BenchCalls.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Varn/Testing/ModuleMakers.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

namespace LayerSteps = GE::Steps::AdjustmentLayer;

// At one second for each click on "layer end", the first stretch takes the dropped layer from
// [0,3) to [0,4).
constexpr double kAdjustmentLayerSeconds = 3;
// Counted from zero, so 1 is the second video track. The drop, the lookup and the effect all use
// it and have to agree on it.
constexpr std::int32_t kAdjustmentLayerTrackIndex = 1;

// The first clip of 'Video 2'.
BE::Ref<BE::ITrackItem> AdjustmentLayerOnVideo2() {
    // With no active sequence the group stays empty, and the check below turns that into an empty
    // result for the caller.
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    // The count is tested before the track is fetched: with a single video track, 1 <= 1 returns
    // early instead of asking for a track that isn't there.
    if (!group || group->GetTrackCount() <= kAdjustmentLayerTrackIndex) return {};
    // The list includes gaps, so a layer that doesn't start at zero may have a gap listed before
    // it. The type check skips that.
    for (const auto& item : group->GetTrack(kAdjustmentLayerTrackIndex)->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) return item;
    return {};
}

}  // namespace

// Each view is optional and is skipped when absent. The handlers capture this, so the bench must
// outlive the controls. HighlightAt ties a step to a control by its label, so both texts have to
// stay identical.
void GuidedEditBench::ScriptAdjustmentLayerViews() {
    if (auto* project = View(WSP::kProjectViewID)) {
        project->AddControl({"Panel Options", {136, 420, 120, 28}, [this] { MakeAdjustmentLayer(); }});
        // The click handler is left empty, as this control only reacts to being dropped. The drop
        // point arrives in screen coordinates, hence the comparison with the target's screen
        // rectangle.
        project->AddControl({"layer", {264, 420, 120, 60}, {}, [this](const Tuvex::Point& screen) {
                                 Tuvex::Rect target;
                                 auto* timeline = View(WSP::kTimelineViewID);
                                 // target holds a usable rectangle only when ControlScreenRect
                                 // succeeds, so the order of these conditions matters. A drop
                                 // anywhere else does nothing.
                                 if (timeline && timeline->ControlScreenRect("Video 2", target) &&
                                     target.Contains(screen))
                                     DropLayerOnVideo2();
                             }});
        project->HighlightAt(LayerSteps::kAddAdjustmentLayer, "Panel Options", GE::kArrowLeft);
        project->HighlightAt(LayerSteps::kDragProjectAsset, "layer", GE::kArrowLeft);
    }
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // It has no handler of its own and exists as the drop target that the layer control looks
        // up by this name.
        timeline->AddControl({"Video 2", {640, 72, 160, 28}, {}});
        timeline->AddControl({"layer end", {808, 72, 80, 28}, [this] { StretchLayer(1.0); }});
        timeline->HighlightAt(LayerSteps::kResizeLayerRight, "layer end", GE::kArrowDown);
    }
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // Reports only at its own step, so a click made too early or too late doesn't push the
        // session forward. "Temperature & Tint" follows the same rule.
        clipOptions->AddControl({"Adjust", {244, 8, 70, 24}, [] {
                                     if (BenchCalls::Step() == LayerSteps::kHighlightAdjustmentButton)
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        clipOptions->AddControl({"Temperature & Tint", {8, 204, 160, 28}, [] {
                                     if (BenchCalls::Step() == LayerSteps::kHighlightTempTint)
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        clipOptions->AddControl({"temperature preset", {176, 204, 160, 60}, [this] { ApplyTemperaturePreset(); }});
        clipOptions->HighlightAt(LayerSteps::kHighlightAdjustmentButton, "Adjust", GE::kArrowUp);
        clipOptions->HighlightAt(LayerSteps::kHighlightTempTint, "Temperature & Tint", GE::kArrowLeft);
        clipOptions->HighlightAt(LayerSteps::kOpenAdjustmentPanel, "temperature preset", GE::kArrowLeft);
    }
}

// Must run before DropAdjustmentLayer, which places the clip stored here.
bool GuidedEditBench::MakeAdjustmentLayer() {
    // Made by the editor, so its trim handle stretches it as far as wanted.
    const auto layer =
        BenchCalls::VideoMaster("Adjustment Layer", kAdjustmentLayerSeconds, BE::ContentType::kSynthetic);
    if (!layer) return false;
    // Flags are read, changed in one place and written back, so that the others keep their values.
    auto flags = layer->GetFlags();
    flags.adjustmentLayer = true;
    layer->SetFlags(flags);
    // Held as a plain interface reference; DropAdjustmentLayer asks it for the master clip again.
    // Another call replaces the stored layer, and the drop then uses the newer one.
    mAdjustmentLayer = qelcore::classref::InterfaceRef<>(layer->GetUnknown());
    std::vector<BE::Ref<BE::IProjectItem>> items;
    if (auto item = layer->GetProjectItem()) items.push_back(item);
    Dravo::ProjectActions::AddImportedFilesToProject(Dravo::GetProject(), {}, qelcore::utility::Guid(), items, false,
                                                     false);
    // Reported last, once the layer has been handed to the project, so the drag step doesn't begin
    // before there is something to drag. At any other step the layer is still made, but the
    // session doesn't move.
    if (BenchCalls::Step() == LayerSteps::kAddAdjustmentLayer) BenchCalls::Report(GE::GEStepDoneMessage());
    return true;
}

bool GuidedEditBench::DropAdjustmentLayer(std::int32_t videoTrack) {
    const auto sequence = Dravo::GetActiveSequence();
    const BE::Ref<BE::IMasterClip> layer(mAdjustmentLayer);
    // The layer reference is empty if none has been made yet, and the drop then fails without
    // touching the sequence.
    if (!sequence || !layer) return false;
    const auto selection =
        BE::TrackItemSelectionFactory::CreateSelection(std::vector<BE::Ref<BE::IMasterClip>>{layer},
                                                       sequence->GetVideoFrameRate(), {}, false, false, sequence, false);
    // Only the receiving track moves: 'Video 1' keeps its clips under the layer.
    const bool placed = Dravo::SequenceActions::AddItems(sequence, selection, qelmediatypes::kTime_Zero, videoTrack, 0,
                                                         false, false, true, false, false, {}, false, false, {}, false,
                                                         false) == 0;
    // AddItems signals success with 0. A drop on another track still returns true but isn't
    // reported, because the step asks for 'Video 2'.
    if (placed && videoTrack == kAdjustmentLayerTrackIndex && BenchCalls::Step() == LayerSteps::kDragProjectAsset)
        BenchCalls::Report(GE::GEStepDoneMessage());
    return placed;
}

// Lengthens the layer at its end by the given seconds. Unlike the other actions here it sends no
// step report itself.
bool GuidedEditBench::StretchLayer(double seconds) {
    const auto layer = AdjustmentLayerOnVideo2();
    if (!layer) return false;
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(layer);
    return Dravo::SequenceActions::TrimItems(Dravo::GetActiveSequence(), selection, {},
                                             qelmediatypes::TickTime::FromSeconds(seconds), true, true, false, false,
                                             true, true, {});
}

bool GuidedEditBench::ApplyTemperaturePreset() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto layer = AdjustmentLayerOnVideo2();
    if (!sequence || !layer) return false;
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    // The group and the track need no check of their own: the layer was found on this very track
    // just above.
    const BE::Ref<BE::IClipTrack> track(group->GetTrack(kAdjustmentLayerTrackIndex));
    const auto module = Varn::Testing::MakeFilterModule(u"Temperature", u"Temperature & Tint", Pell::kMediaType_Video);
    // The clip is addressed by track and start time, not passed directly, so the start is read
    // from the layer found now.
    const bool applied =
        Dravo::SequenceActions::AppendTrackItemFilter(sequence, track, module, layer->GetStart()) ==
        Dravo::SequenceActions::kAppend_OK;
    // Only a filter that was really added finishes the step; after a failure the session stays
    // where it is and the caller gets false.
    if (applied && BenchCalls::Step() == LayerSteps::kOpenAdjustmentPanel) BenchCalls::Report(GE::GEStepDoneMessage());
    return applied;
}

}  // namespace GEW::Testing
