// The storyboard view's answers to the command chain's status queries: which
// ids it owns and whether each can run now.
#include "ActiveModel.h"
#include "BE/ISelection.h"
#include "Dravo/Sequence.h"
#include "Dravo/SequenceUtils.h"
#include "Dravo/TrimActions.h"
#include "Localize.h"
#include "PreviewFolders.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackItem.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailBay/ModelStatusCache.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Fades.h"
#include "Tesk/Queries.h"

namespace StoryrailBay {

using internal::Model;

namespace {

using qelcore::utility::PlatformString;
namespace Backend = StoryrailBackend;

// Both texts hold a slash-separated key, then "=" and the English wording. GetDeleteStatus picks
// one of them and passes it through internal::Localize.
constexpr char kDeleteAndCloseGapText[] =
    "$$$/Application/QuickRoomMenu/Edit/DeleteAndCloseGapWithOutShortCut=Delete and Close Gap";
constexpr char kDeleteText[] = "$$$/Handlers/Storyrail/Menu/StoryrailAudioOnlyRightClickContext/Edits/Delete=Delete";

// The end of the video row's last item; zero for an empty row.
qelmediatypes::TickTime VideoRowEnd() {
    // With no model, a default-constructed list takes the place of the row's own, and the checks
    // below turn that into time zero.
    const auto model = Model();
    // The row's own list: a copy of it would cost more than the rest of the query.
    const auto items = model ? model->GetVideoItems() : ItemList<StoryrailVideoTrackItem>();
    // The order of these tests matters: back() may be called only once the list is known to exist
    // and to hold something.
    if (!items || items->empty() || !items->back()) return qelmediatypes::kTime_Zero;
    const auto item = items->back()->GetTrackItem();
    return item ? item->GetEnd() : qelmediatypes::kTime_Zero;
}

// Whether a selected clip of the kind carries an effect the user added; off
// for a selection that spans no time.
bool SelectionHasRemovableEffects(const BE::Ref<BE::ISequence>& sequence, const BE::MediaType* type) {
    // The sequence is dereferenced unchecked, so callers must pass a live one; GetCommandStatus
    // returns early when it has none.
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    if (!selection || selection->GetItemCount() == 0) return false;
    // The length is end minus start, so a selection running from 4 s to 4 s gives zero and is
    // turned down before any item is looked at.
    if (!(selection->GetEnd() - selection->GetStart() > qelmediatypes::kTime_Zero)) return false;
    const auto listing = selection->ShareAllItems();
    // A null type accepts clips of either medium, which is how "remove all effects" asks;
    // otherwise the clip's medium must match. The effect test comes last in the condition, so it
    // runs only for clips that passed the others, and the first hit ends the walk.
    for (const auto& item : *listing)
        if (item && (!type || item->GetMediaType() == *type) && item->GetType() == BE::kTrackItemType_Clip &&
            Tesk::HasNonIntrinsicVisibleEffect(item))
            return true;
    return false;
}

}  // namespace

// Returning false means the id is not this view's to answer, which is different from answering
// "disabled": that is true with enabled set to false.
bool StoryrailView::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                      PlatformString& menuText) {
    // Ids off the status list are turned away before the model or the sequence is touched, and the
    // output arguments stay as the caller left them. An id needs both a place on that list and a
    // case in GetCommandStatus to be answered.
    if (!IsStatusCommandID(commandID)) return false;
    return GetCommandStatus(commandID, enabled, checked, mark, menuText);
}

// Answers for both delete ids in three steps: object tracking, then a selected gap, then the
// selected clips. The first two settle enabled; the last one only chooses the wording. It returns
// true on each path, so the delete ids stay owned by this view.
bool StoryrailView::GetDeleteStatus(const BE::Ref<BE::ISequence>& sequence, int commandID, bool& enabled,
                                    PlatformString& menuText) const {
    if (mObjectTrackingActive) {
        enabled = false;
        return true;
    }
    // From here on only a selected gap can switch the command off. The clip search below changes
    // menuText and nothing else.
    enabled = true;
    ItemPtr gap;
    // Without a selection handler gap stays null, and the query goes on to the clips.
    if (const auto selection = GetSelectionHandler()) selection->GetSelectedGapItem(gap);
    const auto gapItem = gap ? gap->GetTrackItem() : BE::Ref<BE::ITrackItem>();
    // A gap is enabled only if the sequence can close it, and menuText keeps the caller's wording
    // on this path.
    if (gapItem && gapItem->GetType() == BE::kTrackItemType_Empty) {
        enabled = Dravo::SequenceActions::CanRippleDeleteEmptyItem(sequence, gapItem);
        return true;
    }
    const BE::Ref<BE::ITrackItemGroup> selection{sequence->GetCurrentSelection()};
    if (selection) {
        const auto listing = selection->ShareAllItems();
        for (const auto& item : *listing) {
            // Only a video clip on the first track anchors the gap the delete
            // closes (a sound on the first audio track leaves the video alone).
            if (!item || item->GetType() != BE::kTrackItemType_Clip || item->GetTrackIndex() != 0 ||
                item->GetMediaType() != BE::kMediaType_Video)
                continue;
            // The first matching clip ends the search. Delete and Close Gap gets its own text
            // here, while kCmdClear leaves menuText as it came in.
            if (commandID == WSP::kCmdDeleteAndCloseGap) menuText = internal::Localize(kDeleteAndCloseGapText);
            return true;
        }
    }
    // Reached when no first-track video clip is selected, or nothing is. Both ids then read plain
    // Delete: with just an audio clip selected, for example, there is no video gap to close.
    menuText = internal::Localize(kDeleteText);
    return true;
}

// Callers must set enabled and checked beforehand, because several cases leave them alone: checked
// is written only for the fades and the Trimwise mode, and the clipboard cases may skip enabled.
// The menu mark is not written at all.
bool StoryrailView::GetCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark&,
                                     PlatformString& menuText) {
    const auto model = Model();
    const auto sequence = model ? model->GetActiveSequence() : BE::Ref<BE::ISequence>();
    // The sequence came from the model, so past this line the model is known to be non-null and is
    // used without another check.
    if (!sequence) return false;
    const auto selection = GetSelectionHandler();
    // These three values go along with each question put to mModelStatus. A question whose answer
    // hangs on something else, such as the last menu click, should not go through fromModel.
    const ModelStatusSources sources{sequence, model->Layout().CellsGeneration(),
                                     selection ? selection->GetCurrentEmptyItem() : nullptr};
    // The work is handed over as a callable, leaving it to Answer to run it. The callables capture
    // locals by reference, so they must not be kept beyond this call. Give each different
    // computation its own ModelQuestion, as the three effect removals have.
    const auto fromModel = [&](ModelQuestion question, auto work) {
        return mModelStatus.Answer(question, sources, work);
    };
    // Only the clipboard ids ask, and the question walks the other rows.
    const auto otherRowSelected = [&] {
        return selection && fromModel(ModelQuestion::kOtherRowSelected,
                                      [&] { return selection->HasSelectionOutsideKind(kRowVideo); });
    };
    const auto canFade = [&] {
        return fromModel(ModelQuestion::kCanApplyFades, [&] { return Backend::CanApplyFades(sequence, true, true); });
    };
    // The two directions are separate questions, since a clip can be faded in without being faded
    // out.
    const auto faded = [&](bool in) {
        return fromModel(in ? ModelQuestion::kFadedIn : ModelQuestion::kFadedOut,
                         [&] { return Tesk::IsAlreadyFaded(sequence, in, true, true); });
    };

    switch (commandID) {
        case Tuvex::kCmdCopy:
            // With something selected outside the video row the id is still claimed, but enabled
            // keeps the caller's value. OnCommand matches this for copy and cut by returning true
            // without doing anything.
            if (!otherRowSelected()) enabled = Backend::CanCopyItems(sequence);
            return true;
        case Tuvex::kCmdCut:
            if (!otherRowSelected()) enabled = Backend::CanCutItems(sequence);
            return true;
        case kCmdPasteAtEnd:
            // The question is put for the time where the video row ends: 12 s if the last item
            // ends there, zero if the row is empty.
            if (!otherRowSelected()) enabled = Backend::CanPasteItems(sequence, VideoRowEnd());
            return true;
        case Tuvex::kCmdClear:
        case WSP::kCmdDeleteAndCloseGap:
            return GetDeleteStatus(sequence, commandID, enabled, menuText);
        case kCmdFadeIn:
        case kCmdFadeOut: {
            const bool in = commandID == kCmdFadeIn;
            enabled = canFade();
            checked = faded(in);
            return true;
        }
        case kCmdFadeInOut:
            enabled = canFade();
            // Checked only when both fades are in place, the same test ToggleFadeInOut uses to
            // choose its direction. If the fade in is missing, the fade out is not asked about.
            checked = faded(true) && faded(false);
            return true;
        case kCmdApplyAutoFix: enabled = Backend::CanApplyAutoFix(sequence); return true;
        // One answer serves the rotations both ways, so the three ids share a question.
        case kCmdRotateLeft:
        case kCmdRotateRightFromMenu:
        case WSP::kCmdRotateRight:
            enabled = fromModel(ModelQuestion::kCanRotate, [&] { return Backend::CanRotateSelection(sequence); });
            return true;
        case kCmdPasteAtMenuPoint:
            // Asking stops nothing: only the paste itself stops the players.
            enabled = Backend::CanPasteItems(sequence, MenuPointPasteTime());
            return true;
        case kCmdDeleteAudio:
            // A selected transition leaves this off, matching OnCommand, which clears no audio in
            // that case. The audio question is asked only once the transition has been ruled out.
            enabled = false;
            if (!selection ||
                !fromModel(ModelQuestion::kTransitionSelected, [&] { return selection->IsTransitionSelected(); }))
                enabled =
                    fromModel(ModelQuestion::kHasAudio, [&] { return Backend::SelectionHasAudioItems(sequence); });
            return true;
        case kCmdEffectsMask:
            enabled =
                fromModel(ModelQuestion::kEffectsMask, [&] { return Backend::CanApplyEffectsMaskCommand(sequence); });
            return true;
        case kCmdBreakApartTrimwise:
            enabled =
                fromModel(ModelQuestion::kHasTrimwiseResults, [&] { return Backend::SelectionHasMTItems(sequence); });
            return true;
        case kCmdDefaultTransition:
            enabled = fromModel(ModelQuestion::kDefaultTransition,
                                [&] { return Backend::CanApplyDefaultTransition(sequence); });
            return true;
        case kCmdDeselectAll:
            // With no selection handler the command stays enabled; OnCommand copes with that by
            // skipping the clear and still sending the notification.
            enabled = !selection || selection->GetSelectionKind() != SelectionKind::kNothing;
            return true;
        case kCmdEditOriginal: enabled = Backend::CanEditOriginal(sequence); return true;
        case kCmdTrimwiseSTrS:
            // With the mode on, what is left to ask is whether a selected clip can be trimmed.
            enabled = IsTrimwiseModeOn() &&
                      fromModel(ModelQuestion::kHasTrimwiseClips, [] { return CanRunTrimwiseCommandSTrS(); });
            return true;
        case kCmdTrimwiseSTss: enabled = CanRunTrimwiseCommandSTss(); return true;
        case kCmdTrimwiseOneClip: enabled = CanRunTrimwiseCommandUSTr(); return true;
        case WSP::kCmdTrimwiseMode:
            // The mode can be chosen at any time and shows its state as a check mark, whereas
            // kCmdTrimwiseModeStatus below reports the same state through enabled.
            enabled = true;
            checked = IsTrimwiseModeOn();
            return true;
        case kCmdTrimwiseModeStatus: enabled = IsTrimwiseModeOn(); return true;
        case kCmdDeleteProjectPreviews: enabled = internal::HasPreviewFiles(); return true;
        case kCmdDeleteAllPreviews:
            // Wider than the project-only command: entries in the preview folder are enough even
            // when there are no preview files. The folder is looked at only if the first test
            // fails.
            enabled = internal::HasPreviewFiles() || internal::PreviewFolderHasEntries();
            return true;
        case kCmdPasteAttributes: enabled = Dravo::Sequence(sequence).CanPasteAttributes(); return true;
        case kCmdRemoveAudioEffects:
            enabled = fromModel(ModelQuestion::kRemovableAudioEffects,
                                [&] { return SelectionHasRemovableEffects(sequence, &BE::kMediaType_Audio); });
            return true;
        case kCmdRemoveVideoEffects:
            enabled = fromModel(ModelQuestion::kRemovableVideoEffects,
                                [&] { return SelectionHasRemovableEffects(sequence, &BE::kMediaType_Video); });
            return true;
        case kCmdRemoveAllEffects:
            enabled = fromModel(ModelQuestion::kRemovableEffects,
                                [&] { return SelectionHasRemovableEffects(sequence, nullptr); });
            return true;
        case kCmdRemoveDiscMarkers:
            enabled = fromModel(ModelQuestion::kDiscMarkers, [&] { return Backend::HasDVDMarkers(sequence); });
            return true;
        // These ids need nothing beyond the active sequence checked at the top.
        case kCmdTrimwiseOptions:
        case WSP::kCmdMotionTracking:
        case kCmdRandomPanAndZoom:
        case kCmdRandomPanAndZoom2:
        case kCmdRandomPanAndZoom3:
        case kCmdShowTitleDropCell:
        case kCmdHideTitleDropCell:
        case Tuvex::kCmdSelectAll:
        case kCmdGoToSequenceStart:
        case kCmdGoToSequenceEnd:
        case Tuvex::kCmdZoomIn:
        case Tuvex::kCmdZoomOut:
        case WSP::kCmdRender: enabled = true; return true;
        // A still has no speed to change: greyed rather than offered and
        // then refused. Other refusals (nothing selected, a score, a
        // stabilised clip) keep their boxes, which say why.
        case WSP::kCmdClipSpeed: enabled = !Dravo::SequenceUtils::SelectionHasStills(sequence); return true;
        default: return false;  // the split, and ids of no rule
    }
}

}  // namespace StoryrailBay
