// Delete and close the gap: a selected gap closes through the editing layer;
// selected clips go with the captions wholly over them, and the room they
// leave on their track closes in the same undo step.
#include <algorithm>
#include <vector>

#include "ActiveModel.h"
#include "BackendSupport.h"
#include "BE/ISelection.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/RichTitles.h"
#include "Dravo/TrimActions.h"
#include "GuidedEditState.h"
#include "GuidedStepReactions.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tuvex/Commander.h"
#include "Tuvex/PlayerControl.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelui/utility/ModKeys.h"

namespace StoryrailBay {

using internal::Model;

namespace {

namespace Backend = StoryrailBackend;
using BE::Ref;
using qelmediatypes::TickTime;

// The application state in which the storyboard's delete does nothing.
constexpr int kDeleteIgnoredState = 6;
// A caption lying wholly inside the clip's span (FindTitleForClip's kind).
constexpr std::int32_t kTitleInsideClip = 1;
constexpr char kDeleteAndCloseGapName[] = "$$$/Dravo/DravoRippleDeleteActionName=Delete and Close Gap";
constexpr char kDeleteName[] = "$$$/Dravo/DravoDeleteActionName=Delete";

// Moves everything on the track from the end of the gap at time back onto the
// gap's start, run when the compound reaches it (after the removal before it
// has made the gap). Linked items move as their groups when asked to.
Ref<BE::IAction> CloseGapAction(const Ref<BE::ISequence>& sequence, const BE::MediaType& type,
                                std::int32_t trackIndex, TickTime time, bool withLinkedGroups) {
    return BE::NewFunctionAction([sequence, type, trackIndex, time, withLinkedGroups] {
        const auto track = internal::TrackOf(sequence, type, trackIndex);
        if (!track) return true;
        const auto gap = track->GetTrackItem(BE::kTrackItemType_Empty, time);
        if (!gap || gap->GetType() != BE::kTrackItemType_Empty || !(gap->GetEnd() < sequence->GetEnd())) return true;
        const TickTime gapStart = gap->GetStart();
        const TickTime gapEnd = gap->GetEnd();
        auto moved = BE::TrackItemSelectionFactory::CreateSelection();
        for (const auto& item : track->GetTrackItemsInRange(BE::kTrackItemType_Clip, gapEnd, sequence->GetEnd())) {
            if (!item || item->GetType() == BE::kTrackItemType_Empty) continue;
            const Ref<BE::IClipTrackItem> clip{item};
            const auto group = withLinkedGroups && clip && clip->IsLinked() ? sequence->GetLinkGroup(item, true)
                                                                            : Ref<BE::ITrackItemGroup>();
            if (group) moved->AddGroup(group);
            else moved->Add(item);
        }
        if (moved->IsEmpty()) return true;
        if (withLinkedGroups) {
            // Both complete the selection they are handed and then let go of
            // the reference: hand each its own to keep `moved`.
            auto synced = moved;
            Backend::SyncOtherVideoTracksWithSelection(sequence, 0, synced, false);
            auto collected = moved;
            Backend::CollectTrackItemsUnderSelection(sequence, 0, collected);
        }
        const auto step = internal::CreateCompound();
        Dravo::SequenceActions::MoveItems(sequence, sequence, moved, gapStart - gapEnd, 0, 0, false, true, false,
                                          false, true, true, false, step);
        return step->IsEmpty() || Ref<BE::IAction>{step}->Do();
    });
}

void ExecuteAsOneStep(const Ref<BE::ISequence>& sequence, const Ref<BE::ICompoundAction>& compound,
                      const char* undoName) {
    Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                         Dravo::SequenceActions::kAction_RemoveItems, internal::Localize(undoName));
    Backend::NotifySelectionChanged(sequence);
}

void ReportGuidedEditDelete() {
    if (!internal::ReactsAt(internal::ActiveGuidedEditStep(), internal::kDoneOnDelete)) return;
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
}

}  // namespace

bool StoryrailView::RunDelete(const Tuvex::Command& command) {
    if (auto* application = Tuvex::VoskApplication::Instance();
        application && application->GetInteractionState() == kDeleteIgnoredState)
        return true;
    if (const auto titles = Dravo::RichTitles::RichTitleEditManager::Instance(); titles && titles->IsEditingInProgres())
        Tuvex::PostCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle), false);
    Tuvex::PlayerControl::StopAllPlayers();
    const auto selection = GetSelectionHandler();
    const bool hadVideo = selection && selection->HasSelectedItemsOfKind(kRowVideo);
    const bool result = DeleteSelectedItems(command);
    if (hadVideo) {
        const auto model = Model();
        const auto player = model ? model->GetPlayer() : nullptr;
        if (player && selection) selection->SelectVideoItemStartingAt(player->GetCurrentPosition());
    }
    qelcore::threads::AsyncCallFromMainThread(
        [] { Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false); });
    return result;
}

bool StoryrailView::DeleteSelectedItems(const Tuvex::Command&) {
    const auto model = Model();
    const auto sequence = model ? model->GetActiveSequence() : Ref<BE::ISequence>();
    if (!sequence) return false;
    const auto handler = GetSelectionHandler();
    ItemPtr gap;
    if (handler) handler->GetSelectedGapItem(gap);
    const auto selection = sequence->GetCurrentSelection();
    const Ref<BE::ITrackItemGroup> items{selection};
    if (!items) throw qelcore::classref::NullInterfaceException();
    for (const auto& item : items->GetItems(BE::kMediaType_Video)) Dravo::Utilities::CancelStabilizerEffect(item);

    if (gap) {
        const auto gapItem = gap->GetTrackItem();
        if (gapItem && gapItem->GetType() == BE::kTrackItemType_Empty)
            Dravo::SequenceActions::RippleDeleteEmptyItem(sequence, gapItem);
        return true;
    }

    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor) throw qelcore::classref::NullInterfaceException();
    const auto compound = internal::CreateCompound();
    if (handler && handler->HasSelectedItemsOfKind(kRowVideo) && !handler->HasSelectionOutsideKind(kRowVideo)) {
        // Only video clips: their linked sound and the captions wholly over
        // them go with them. The removal leaves the room where it was on every
        // track; the later clips then close it with their sound, overlays and
        // captions, so what was under and over each clip stays there (a ripple
        // of each track by its own removed length would leave the sound behind
        // and move later captions off their clips).
        const std::uint8_t mods = static_cast<std::uint8_t>(qelui::utility::GetCurrentModKeys());
        std::vector<TickTime> starts;
        for (const auto& item : items->GetAllItems()) {
            if (!item || item->GetMediaType() != BE::kMediaType_Video || item->GetType() != BE::kTrackItemType_Clip)
                continue;
            if (item->GetTrackIndex() == 0) starts.push_back(item->GetStart());
            if (const Ref<BE::IClipTrackItem> clip{item}; clip && clip->IsLinked())
                selection->AddGroup(sequence->GetLinkGroup(item, true));
            Ref<BE::ITrackItem> title;
            std::int32_t placement = 0;
            model->FindTitleForClip(title, item, placement);
            if (title && placement == kTitleInsideClip) Backend::AddToSelectionInBackend(sequence, title, &mods);
        }
        if (items->GetItemCount() == 0) return true;
        compound->AddAction(editor->CreateRemoveItemsAction(selection, false, BE::kMediaType_Any, false));
        // Latest first: closing a later room moves nothing an earlier one needs.
        std::sort(starts.begin(), starts.end(), [](TickTime x, TickTime y) { return y < x; });
        for (const TickTime start : starts)
            compound->AddAction(CloseGapAction(sequence, BE::kMediaType_Video, 0, start, true));
        ExecuteAsOneStep(sequence, compound, kDeleteAndCloseGapName);
        ReportGuidedEditDelete();
        return true;
    }

    // The general case: the first clip on a first track anchors the gap to
    // close; a clip on a background audio track does so until one is found.
    std::int32_t anchorTrack = -1;
    bool mainAnchor = false;
    TickTime a = qelmediatypes::kTime_Zero;
    for (const auto& item : items->GetAllItems()) {
        if (!item || item->GetType() != BE::kTrackItemType_Clip) continue;
        const std::int32_t index = item->GetTrackIndex();
        if (index == 0 && item->GetMediaType() == BE::kMediaType_Video) {
            anchorTrack = 0;
            mainAnchor = true;
            a = item->GetStart();
            break;
        }
        if (index > 0 && item->GetMediaType() == BE::kMediaType_Audio &&
            Dravo::SequenceActions::IsBackgroundTrack(internal::TrackOf(sequence, BE::kMediaType_Audio, index))) {
            anchorTrack = index;
            a = item->GetStart();
        }
    }
    if (items->GetItemCount() == 0) return true;
    compound->AddAction(editor->CreateRemoveItemsAction(selection, false, BE::kMediaType_Any, true));
    // Clips after a main anchor take their linked sound along; a background
    // track's sounds have none.
    if (anchorTrack != -1)
        compound->AddAction(CloseGapAction(sequence, mainAnchor ? BE::kMediaType_Video : BE::kMediaType_Audio,
                                           anchorTrack, a, mainAnchor));
    ExecuteAsOneStep(sequence, compound, anchorTrack != -1 ? kDeleteAndCloseGapName : kDeleteName);
    ReportGuidedEditDelete();
    return true;
}

}  // namespace StoryrailBay
