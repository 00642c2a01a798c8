// The storyboard view's command entry: which ids it runs, the one-call
// actions, the pastes, the fades, the title drop cell and cancel.
#include "ActiveModel.h"
#include "BE/ISelection.h"
#include "BackendSupport.h"
#include "Captionsmith/TCTitler.h"
#include "Dravo/EditMessages.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Sequence.h"
#include "Dravo/Stations.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Fades.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tuvex/Commander.h"
#include "Tuvex/PlayerControl.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelui/utility/ModKeys.h"

namespace StoryrailBay {

using internal::Model;

namespace {

namespace Backend = StoryrailBackend;
using qelmediatypes::TickTime;

void StopPlayers() { Tuvex::PlayerControl::StopAllPlayers(); }

// The end of the last item of a row; zero for an empty row.
TickTime RowEnd(RowKind kind) {
    // Works for whichever row is asked for, so MenuPointPasteTime can use it on the row that was
    // clicked.
    const auto model = Model();
    const auto items = model ? model->GetItemsOfKind(kind) : GenericItemList();
    if (!items || items->empty() || !items->back()) return qelmediatypes::kTime_Zero;
    const auto item = items->back()->GetTrackItem();
    return item ? item->GetEnd() : qelmediatypes::kTime_Zero;
}

// May return null, so callers test the result before moving the playhead.
std::shared_ptr<Tesk::Player> ActivePlayer() {
    const auto model = Model();
    return model ? model->GetPlayer() : nullptr;
}

// Narrowed to one byte because PasteAtEnd passes the address of that byte on to
// Backend::AddToSelectionInBackend.
std::uint8_t CurrentModKeys() { return static_cast<std::uint8_t>(qelui::utility::GetCurrentModKeys()); }

}  // namespace

// Tries three routes in order: the import button becomes an Add Media command, the view's own ids
// go to OnCommand, and what is left goes to the base handler.
bool StoryrailView::ObeyCommand(const Tuvex::Command& command) {
    // The audio row's import button: sound from the computer comes in
    // through Add Media.
    if (command.GetID() == kCmdImportAudioFiles) return PostCommand(Tuvex::Command(WSP::kCmdAddMedia));
    // A false from OnCommand is not the end of the command: the base handler then gets it too.
    // That covers a missing sequence, a backend call that reports failure, and cases that return
    // false on purpose.
    if (IsViewCommandID(command.GetID()) && OnCommand(command)) return true;
    return Tuvex::CommandHandler::ObeyCommand(command);
}

// The return value decides who acts next: true ends the command here, false lets ObeyCommand pass
// it on. Cases that return true outright consume the id even if nothing was changed.
bool StoryrailView::OnCommand(const Tuvex::Command& command) {
    // Done before the sequence check, so an open tool tip window is closed even when the command
    // then goes nowhere.
    if (const auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
    const auto model = Model();
    const auto sequence = model ? model->GetActiveSequence() : BE::Ref<BE::ISequence>();
    if (!sequence) return false;
    const auto selection = GetSelectionHandler();
    // Read before the switch, so copy and cut judge the selection as it stood before the players
    // are stopped.
    const bool otherRowSelected = selection && selection->HasSelectionOutsideKind(kRowVideo);

    switch (command.GetID()) {
        case Tuvex::kCmdCopy:
            // Returning true swallows the command, so the base handler does not copy something
            // else in its place.
            if (otherRowSelected) return true;
            StopPlayers();
            return Backend::CopyItems(sequence);
        case Tuvex::kCmdCut: {
            if (otherRowSelected) return true;
            StopPlayers();
            BE::Ref<BE::ITrackItemSelection> none;
            // The other video tracks are brought in line with the selection before the cut;
            // afterwards the selected items would already be gone.
            Backend::SyncOtherVideoTracksWithSelection(sequence, 0, none, false);
            return Backend::CutItems(sequence);
        }
        case kCmdPasteAtEnd: return PasteAtEnd(sequence);
        case kCmdPasteAtMenuPoint: return PasteAtMenuPoint(sequence);
        case Tuvex::kCmdClear:
        case WSP::kCmdDeleteAndCloseGap: return RunDelete(command);
        case kCmdFadeInOut: return ToggleFadeInOut(sequence);
        case kCmdApplyAutoFix: StopPlayers(); return Backend::ApplyAutoFix(sequence);
        case kCmdRotateLeft: StopPlayers(); return Backend::RotateSelection(sequence, true);
        case kCmdRotateRightFromMenu:
        case WSP::kCmdRotateRight:
            // If the titler has an interactive UI open, the title view is told to close before the
            // clip under it is turned.
            StopPlayers();
            if (Captionsmith::TCTitler().GetInteractiveUI())
                qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleViewClose, Dravo::TitleViewClosingMessage());
            return Backend::RotateSelection(sequence, false);
        case kCmdDeleteAudio:
            // Guarded like the status query: with a transition selected nothing is cleared, yet
            // the id still counts as handled.
            if (!selection || !selection->IsTransitionSelected()) Backend::ClearSelectedAudioItems(sequence);
            return true;
        case kCmdBreakApartTrimwise: StopPlayers(); return Backend::BreakApartMTItems(sequence);
        case kCmdTrimwiseOptions: Tesk::Trimwise::DoTrimwiseOptionsDialog(Tuvex::Commander::GetTarget()); return true;
        case kCmdDefaultTransition: StopPlayers(); return Backend::ApplyDefaultTransition(sequence);
        case kCmdEditOriginal: StopPlayers(); return Backend::EditOriginal(sequence);
        case Tuvex::kCmdSelectAll:
            StopPlayers();
            if (selection) selection->SelectAll();
            return true;
        case kCmdDeselectAll:
            // The view's selection is cleared first, so those who hear of the change find it
            // already empty.
            if (selection) selection->ClearSelection();
            Backend::NotifySelectionChanged(sequence);
            return true;
        case kCmdPasteAttributes: Dravo::Sequence(sequence).PasteAttributes(); return true;
        case kCmdRemoveDiscMarkers: Backend::RemoveAllDVDMarkers(sequence); return true;
        case kCmdTrimwiseSTrS: RunTrimwiseCommandSTrS(); return true;
        case kCmdTrimwiseSTss: RunTrimwiseCommandSTss(); return true;
        case kCmdTrimwiseOneClip: RunTrimwiseCommandUSTr(); return true;
        case WSP::kCmdTrimwiseMode: EnterTrimwiseMode(); return true;
        // Both go-to commands move the playhead and then return false, so ObeyCommand still hands
        // them to the base handler. Returning true would keep them from it.
        case kCmdGoToSequenceStart:
            if (const auto player = ActivePlayer()) player->SetPosition(qelmediatypes::kTime_Zero);
            return false;
        case kCmdGoToSequenceEnd:
            if (const auto player = ActivePlayer()) player->SetPosition(sequence->GetEnd());
            return false;
        // The two flags are video, then audio. The three removal ids differ only in these, so
        // swapping them would strip the wrong effects.
        case kCmdRemoveAudioEffects: ClearEffects(sequence, false, true); return true;
        case kCmdRemoveVideoEffects: ClearEffects(sequence, true, false); return true;
        case kCmdRemoveAllEffects: ClearEffects(sequence, true, true); return true;
        case WSP::kCmdClipSpeed: ChangeClipSpeed(command); return true;
        case kCmdDeleteProjectPreviews: DeleteProjectPreviewFiles(command); return true;
        case kCmdDeleteAllPreviews: DeleteAllPreviewFiles(command); return true;
        case WSP::kCmdRender: OnPreviewCommand(command); return true;
        case kCmdRandomPanAndZoom:
        case kCmdRandomPanAndZoom2:
        case kCmdRandomPanAndZoom3: ApplyRandomPanAndZoomPreset(command); return true;
        case WSP::kCmdMotionTracking: ToggleObjectTracking(sequence); return true;
        case kCmdShowTitleDropCell: ShowOrHideTitleDropCell(true); return true;
        case kCmdHideTitleDropCell: ShowOrHideTitleDropCell(false); return true;
        case kCmdCancel: CancelCommand(); return true;
        default: return false;  // fades in or out alone, the effects mask, the split: the chain's
    }
}

// Uses the model without a null check, relying on OnCommand having already taken the sequence from
// it.
bool StoryrailView::PasteAtEnd(const BE::Ref<BE::ISequence>& sequence) {
    StopPlayers();
    const auto player = ActivePlayer();
    // The playhead is only the fallback; when the video row has a last item, its end replaces this
    // time just below.
    TickTime t = player ? player->GetCurrentPosition() : qelmediatypes::kTime_Zero;
    const auto model = Model();
    const auto items = model->GetItemsOfKind(kRowVideo);
    if (items && !items->empty() && items->back() && items->back()->GetTrackItem())
        t = items->back()->GetTrackItem()->GetEnd();
    // The time must be settled before pasting. It is both the insertion point and, further down,
    // the mark that separates pasted clips from those already there.
    const bool ok = Backend::PasteItems(sequence, t);
    const auto selection = GetSelectionHandler();
    // The old selection is dropped so that the clips added to it below are just the pasted ones.
    if (selection) selection->ClearSelection();
    const std::uint8_t mods = CurrentModKeys();
    // The rows are rebuilt only when the sequence's change arrives: whether a
    // pasted clip got selected is read from the sequence itself.
    bool selected = false;
    // Only the first video track is searched, the one the row's clips are looked for on here;
    // without it nothing gets selected and the playhead stays put.
    if (const auto track = internal::TrackOf(sequence, BE::kMediaType_Video, 0)) {
        // A clip counts as pasted if it starts at or after the paste time. With a row that ended
        // at 12 s, new clips at 12 s and 15 s are selected, and an old one starting at 8 s is not.
        for (const auto& item : track->GetTrackItems(BE::kTrackItemType_Clip, false))
            if (item && item->GetType() != BE::kTrackItemType_Empty && !(item->GetStart() < t)) {
                Backend::AddToSelectionInBackend(sequence, item, &mods);
                selected = true;
            }
    }
    // The playhead goes to the start of the pasted clips, and only if one was found. The return
    // value reports the paste itself, not the selecting.
    if (selected && player) player->SetPosition(t);
    return ok;
}

// Turns the last menu click into a paste time without changing anything, because the status query
// calls it too. With no model or mouse handler the answer is zero.
TickTime StoryrailView::MenuPointPasteTime() const {
    const auto model = Model();
    const auto handler = GetMouseEventHandler();
    if (!model || !handler) return qelmediatypes::kTime_Zero;
    const auto& click = handler->GetMenuClickRecord();
    const auto kind = static_cast<RowKind>(click.rowKind);
    TickTime t;
    // The time comes back through the first argument and can be kTime_Invalid, so it must not be
    // used before the checks below.
    model->PixelToTime(t, click.x);
    // The end of the clicked row caps the time on the video row. If that row ends at 20 s, a click
    // at 25 s pastes at 20 s and one at 8 s stays at 8 s.
    const TickTime last = RowEnd(kind);
    // A click beyond the cells maps to no time: it pastes at the row's end too.
    if (kind == kRowVideo && (t == qelmediatypes::kTime_Invalid || last < t)) t = last;
    // This matters for the other rows, where a click past the last item keeps its own time and
    // only an unmapped one moves to the row's end.
    if (t == qelmediatypes::kTime_Invalid) t = last;
    return t;
}

bool StoryrailView::PasteAtMenuPoint(const BE::Ref<BE::ISequence>& sequence) {
    StopPlayers();
    TickTime start = qelmediatypes::kTime_Zero;
    TickTime end = qelmediatypes::kTime_Zero;
    // The clipboard's span is read before pasting; its length is needed later to place the
    // playhead.
    Backend::GetClipboardSelection(sequence, start, end);
    // Worked out before the paste, since pasting can move the row's end that this time is measured
    // against.
    const TickTime t = MenuPointPasteTime();
    const bool ok = Backend::PasteItems(sequence, t);
    // The playhead lands after the pasted material: a paste at 8 s of a span from 3 s to 7 s puts
    // it at 8 + 4 = 12 s. A failed paste leaves it where it was.
    if (ok)
        if (const auto player = ActivePlayer()) player->SetPosition(t + (end - start));
    return ok;
}

bool StoryrailView::ToggleFadeInOut(const BE::Ref<BE::ISequence>& sequence) {
    StopPlayers();
    // Both directions are read before anything is applied. The last argument below is true only if
    // both fades are present, so clips faded in but not out pass false.
    const bool in = Tesk::IsAlreadyFaded(sequence, true, true, true);
    const bool out = Tesk::IsAlreadyFaded(sequence, false, true, true);
    return Tesk::ApplyFadeInOut(sequence, true, true, in && out);
}

// The drop cell changes at once, while the panel switch and the closing of popups are handed over
// as separate calls, in that order.
void StoryrailView::ShowOrHideTitleDropCell(bool show) {
    if (mVideoRow) mVideoRow->ShowTitleDropCell(show, false);
    // Showing the cell leads to the titles panel, hiding it leads back to Add Media.
    const Tuvex::CommandID panel = show ? kTitlesPanelCommand : WSP::kCmdAddMedia;
    // The panel id is captured by value because the call may run after this method has returned; a
    // reference to the local would then dangle.
    qelcore::threads::AsyncCallFromMainThread([panel] { Tuvex::PostCommand(Tuvex::Command(panel), true); });
    qelcore::threads::AsyncCallFromMainThread(
        [] { Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false); });
}

void StoryrailView::CancelCommand() {
    // A drag is cancelled before the refresh, so the rows are redrawn from their state without it.
    if (const auto handler = GetMouseEventHandler(); handler && handler->IsDragActive()) {
        handler->CancelDrag();
        FullRefresh();
    }
    // Runs whether or not a drag was cancelled. Rows that have no view are skipped.
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio})
        if (const auto row = GetRowView(kind)) row->CommitTrim();
}

void StoryrailView::ClearEffects(const BE::Ref<BE::ISequence>& sequence, bool video, bool audio) {
    // With no selection object nothing is cleared, though OnCommand still reports the command as
    // handled. Of the flags passed on, only video and audio vary; the rest are fixed to false.
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    if (selection)
        Dravo::SequenceActions::ClearTrackItemEffects(sequence, selection, false, false, video, audio, false, false);
}

}  // namespace StoryrailBay
