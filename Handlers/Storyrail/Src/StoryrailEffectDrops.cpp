// Drops that apply something to clips already on the video row: a
// transition at the nearest edit, effects, effect presets and looks on the
// clip under the pointer (or on the whole selection when that clip is
// selected).
#include "ActiveModel.h"
#include "BE/Backend.h"
#include "BackendSupport.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "DragData.h"
#include "GuidedEditState.h"
#include "GuidedStepReactions.h"
#include "Dravo/EffectActions.h"
#include "Dravo/ToolMessages.h"
#include "Localize.h"
#include "Preferences.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Launchers.h"
#include "Tesk/MovieLooks.h"
#include "Tesk/Player.h"
#include "Tesk/Transitions.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

using internal::Localize;

namespace {

// 'ApPa' goes to the application's own commander (the root of the command
// chain), not to whatever view has the focus.
void PostPresetApplied() {
    // The null check covers a command chain that has no root; the notice is then dropped and the
    // edit itself stands.
    if (auto* root = Tuvex::Commander::GetRootCommander()) root->PostCommand(Tuvex::Command(kCmdEffectPresetApplied), false);
}

using BE::Ref;
using internal::Model;
using qelmediatypes::TickTime;
using EffectTargetList = std::vector<std::shared_ptr<StoryrailGenericTrackItem>>;

constexpr char kPresetUndoText[] = "$$$/Dravo/DravoApplyFilterPresetActionName=Apply Effect Preset";
// A transition lands on an edit within this many pixels' worth of time.
constexpr double kTransitionTolerancePixels = 15;

// The end is exclusive, so two clips that meet never both claim a time: with clips at 0-10 s and
// 10-20 s, a drop at 10 s belongs to the second alone. A null item, or one without a backend item,
// spans nothing.
bool Spans(const std::shared_ptr<StoryrailGenericTrackItem>& item, TickTime time) {
    const auto trackItem = item ? item->GetTrackItem() : nullptr;
    return trackItem && trackItem->GetStart() <= time && time < trackItem->GetEnd();
}

// Hands out a copy of the list, so callers can go on using it after a later click or drop changes
// the selection. No handler or no list gives an empty result.
EffectTargetList SelectedVideoItems() {
    const auto selection = GetSelectionHandler();
    const auto items = selection ? selection->GetSelectedItemsOfKind(kRowVideo) : nullptr;
    return items ? *items : EffectTargetList{};
}

// The clips an effect dropped at the time goes to: the selection when one of
// its clips is under the time, else the clip under it, selected as a click
// would select it.
EffectTargetList EffectTargets(TickTime time) {
    // Read before anything is selected below, so this is the selection as the user left it.
    auto selected = SelectedVideoItems();
    for (const auto& item : selected)
        if (Spans(item, time)) return selected;
    const auto items = Model()->GetItemsOfKind(kRowVideo);
    if (items)
        for (const auto& item : *items)
            if (Spans(item, time)) {
                // Selecting comes before the second read, which makes the returned targets
                // whatever the selection handler then holds rather than the bare clip found here.
                if (const auto selection = GetSelectionHandler()) selection->SelectTrackItem(item, Tuvex::kKeyModNone);
                return SelectedVideoItems();
            }
    // No clip spans the time: the selection is neither changed nor cleared, and is returned as it
    // was, possibly empty.
    return selected;
}

// The player follows the drop unless it already stands in one of the targets.
void FollowWithPlayer(const EffectTargetList& targets, std::int32_t dropX) {
    // Both sides of the test are row pixels: a target at x 100 with width 50 keeps the player
    // where it is for 100 through 149. Otherwise, also with no targets at all, the player moves to
    // the time under dropX.
    const auto model = Model();
    const std::int32_t x = model->GetCurrentTimeX();
    for (const auto& item : targets)
        if (item && x >= item->GetRect().x && x < item->GetRect().x + item->GetRect().width) return;
    TickTime time;
    model->PixelToTime(time, dropX);
    if (const auto player = model->GetPlayer()) player->SetPosition(time);
}

// An empty ref stands for a media type that no effect drop serves; callers skip that preset or end
// the drop.
Ref<BE::IClipTrack> TrackFor(const Ref<BE::ISequence>& sequence, const BE::MediaType& type) {
    if (type != BE::kMediaType_Video && type != BE::kMediaType_Audio) return {};
    return internal::TrackOf(sequence, type, 0);
}

// The guided-edit steps that the drop itself completes (the step table says
// which, and why the luma-key edit's are not among them).
bool StepWaitsForTransition() {
    return internal::ReactsAt(internal::ActiveGuidedEditStep(), internal::kAwaitTransitionDrop);
}

// Absent, read-only or of another kind: false.
bool ContextualPopUpsOn() {
    // The kind is tested before GetBool, so a preference stored as something else is not read as a
    // flag.
    const Ref<BE::IProperties> properties{BE::GetBackend()};
    BE::SerializeableValue value(false);
    return internal::ReadPreference(properties, Dravo::kPrefsGeneralShowContextualPopUps, value) &&
           value.GetKind() == BE::ValueKind::kBool && value.GetBool();
}

}  // namespace

// Tries the data types in a fixed order: transition, look, effect presets, plain effect. The first
// one present decides, even if the object carries several. True means the data was of a known
// kind, also when nothing could be applied; false is left for data that none of the branches
// takes.
bool StoryrailMouseEventHandler::ApplyDroppedEffect(const StoryrailDropTarget& target, const Tuvex::DataObject& data) {
    if (data.IsDataAvailable(Tuvex::kDataTypeName_Transition)) {
        DropTransition(target, data);
        return true;
    }
    const auto model = Model();
    const auto sequence = model->GetActiveSequence();
    TickTime time = qelmediatypes::kTime_Zero;
    // Called for the time it writes into its second argument; the result is ignored. All branches
    // below use this one time to choose their clips.
    model->GetInsertionMarkerRect(AdjustDropPoint({target.x, target.y}), time, false, true, false);
    // A missing pointer and an empty list look the same to the callers, which then stop before
    // touching the selection or the player.
    const auto presetsOf = [&](std::string_view type) {
        const auto* presets = internal::ReadPointer<const internal::FilterPresetList>(data, type);
        return presets ? *presets : internal::FilterPresetList{};
    };

    if (data.IsDataAvailable(Tuvex::kDataTypeName_MovieLooksFilterPreset)) {
        const auto presets = presetsOf(Tuvex::kDataTypeName_MovieLooksFilterPreset);
        if (presets.empty()) return true;
        // This may change the user's selection, which is why the empty preset list is turned away
        // first.
        const auto targets = EffectTargets(time);
        // The look action takes a backend selection, so one is built from the targets, leaving out
        // items that have no backend item.
        const auto selection = BE::TrackItemSelectionFactory::CreateSelection();
        for (const auto& item : targets)
            if (item && item->GetTrackItem()) selection->Add(item->GetTrackItem());
        const auto compound = internal::CreateCompound();
        if (const auto action =
                Tesk::MovieLooks::CreateActionToAddMovieLookPreset(sequence, selection, BE::kMediaType_Video, presets))
            compound->AddAction(action);
        // Runs before the check for an empty compound, so the player follows the drop even when
        // the look yields no action.
        FollowWithPlayer(targets, target.x);
        // A look that applies to nothing leaves no empty step behind.
        if (compound->IsEmpty()) return true;
        Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                             Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset, Localize(kPresetUndoText));
        PostPresetApplied();
        return true;
    }

    if (data.IsDataAvailable(Tuvex::kDataTypeName_FilterPresetVector)) {
        const auto presets = presetsOf(Tuvex::kDataTypeName_FilterPresetVector);
        if (presets.empty()) return true;
        // Settled once, before the loop, because EffectTargets can select a clip on the first
        // preset. Without a hit, the first pass selects the clip under the time and later passes
        // find it already selected, so all presets reach the same clip.
        const bool selectionHit = [&] {
            for (const auto& item : SelectedVideoItems())
                if (Spans(item, time)) return true;
            return false;
        }();
        // Lives outside the loops because it is still needed after them, to decide whether the
        // compound may run.
        std::int32_t status = 0;
        const auto compound = internal::CreateCompound();
        EffectTargetList targets;
        for (const auto& preset : presets) {
            if (!preset) continue;
            // Looked up for each preset, since one dropped list can mix video and audio presets. A
            // preset without a track is skipped and the others still count.
            const auto track = TrackFor(sequence, preset->GetMediaType());
            if (!track) continue;
            targets = selectionHit ? SelectedVideoItems() : EffectTargets(time);
            for (const auto& item : targets) {
                const auto trackItem = item ? item->GetTrackItem() : nullptr;
                if (!trackItem) continue;
                // Only creates the action; nothing changes in the sequence until the compound is
                // executed. The clip is identified by the track and its start time.
                const auto action = Dravo::SequenceActions::CreateAppendTrackItemFilterPresetAction(
                    sequence, track, preset, trackItem->GetStart(), status);
                if (status < 0) {
                    Tesk::PluginErrorDialog::DisplayDialog(status, preset->GetComponentDisplayName());
                    break;
                }
                if (action) compound->AddAction(action);
            }
            FollowWithPlayer(targets, target.x);
        }
        // A negative status left after the loop discards the compound together with the actions
        // already collected, so neither the edit nor the notice follows.
        if (status < 0 || compound->IsEmpty()) return true;
        // The collected actions run as one compound under one name, whatever the number of presets
        // and clips.
        Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                             Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset, Localize(kPresetUndoText));
        PostPresetApplied();
        return true;
    }

    if (data.IsDataAvailable(Tuvex::kDataTypeName_FilterVector)) {
        const auto* modules = internal::ReadPointer<const internal::FilterModuleList>(data, Tuvex::kDataTypeName_FilterVector);
        // Only the first module of the list is applied, so an empty list or a null first entry
        // ends the drop.
        if (!modules || modules->empty() || !modules->front()) return true;
        const auto& module = modules->front();
        const auto track = TrackFor(sequence, module->GetMediaType());
        if (!track) return true;
        const auto targets = EffectTargets(time);
        // Each clip gets the effect as its own edit, as the editing layer makes it.
        for (const auto& item : targets) {
            const auto trackItem = item ? item->GetTrackItem() : nullptr;
            if (!trackItem) continue;
            const std::int32_t result =
                Dravo::SequenceActions::AppendTrackItemFilter(sequence, track, module, trackItem->GetStart());
            // Clips handled before the failing one keep the effect, because their edits are
            // already made; the clips after it are not tried.
            if (result < 0) {
                Tesk::PluginErrorDialog::DisplayDialog(result, module->GetDisplayName());
                break;
            }
        }
        FollowWithPlayer(targets, target.x);
        return true;
    }
    return false;
}

// Works in two phases. The first finds the nearest edit and applies the transition, returning
// without a change if a condition fails. The second, run only with pop-ups switched on or a guided
// edit active, opens the controls, moves the player and selects the new transition.
void StoryrailMouseEventHandler::DropTransition(const StoryrailDropTarget& target, const Tuvex::DataObject& data) {
    const auto model = Model();
    const auto sequence = model->GetActiveSequence();
    const auto row = model->GetBackgroundTrack(kRowVideo);
    const auto* module = internal::ReadPointer<const Ref<Varn::ITransitionModule>>(data, Tuvex::kDataTypeName_Transition);
    if (!sequence || !row || !module || !*module) return;

    TickTime duration = qelmediatypes::kTime_Zero;
    // Only the duration is wanted here; the transition applied is the dropped module. If the
    // duration stays at zero, the check against one frame below ends the drop.
    Tesk::FindDefaultTransition(sequence, BE::kMediaType_Video, &duration);
    const TickTime minimum = qelmediatypes::kTime_Zero.AddFrames(1, sequence->GetVideoFrameRate());
    if (duration < minimum) return;
    // Converting pixels to time keeps the reach constant on screen at every zoom: at 0.02 s per
    // pixel, 15 pixels are 0.3 s.
    const double seconds = kTransitionTolerancePixels * model->GetTimePerPixel();
    const TickTime tolerance = TickTime::FromSeconds(seconds);

    TickTime time = qelmediatypes::kTime_Zero;
    model->GetInsertionMarkerRect(AdjustDropPoint({target.x, target.y}), time, true, false, false);
    const TickTime edit = Dravo::SequenceActions::FindNearestEdit(row, time);
    // The invalid time must be ruled out before the subtraction. The distance counts on both sides
    // and the limit itself is accepted: with a tolerance of 0.3 s and an edit at 10 s, drops from
    // 9.7 s to 10.3 s qualify.
    if (edit == qelmediatypes::kTime_Invalid || (edit > time ? edit - time : time - edit) > tolerance) return;
    const Ref<BE::ITrack> track{row};
    // Asks with the same edit, duration and 0.5f that the call below uses; any answer but 0 ends
    // the drop with the sequence unchanged.
    if (Dravo::SequenceActions::QueryApplyTransition(sequence, track, *module, edit, duration, 0.5f, false, true,
                                                     nullptr) != 0)
        return;
    if (!Dravo::SequenceActions::ApplyTransition(sequence, track, *module, edit, duration, 0.5f, false, true, true))
        return;

    const bool guided = internal::GuidedEditActive();
    // The transition is already in the sequence here, so returning skips only the pop-up, the
    // player move and the selection.
    if (!ContextualPopUpsOn() && !guided) return;
    // ApplyTransition reports only whether it worked, so the new item is looked up again at its
    // edit.
    const auto transition = StoryrailBackend::FindTransitionAtEdit(row, edit, false);
    if (!transition) return;
    SetLastDroppedItem(qelcore::classref::InterfaceRef<>(transition.get()));
    Tesk::ContextualControlLauncher::LaunchTransitionsContextualControl(Tuvex::Commander::GetCurrentTarget(),
                                                                       {target.screenX, target.screenY}, transition);
    if (const auto player = model->GetPlayer()) player->SetPosition(transition->GetStart());
    if (StepWaitsForTransition())
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
    const std::uint8_t none = 0;
    StoryrailBackend::AddToSelectionInBackend(sequence, transition, &none);
}

}  // namespace StoryrailBay
