/*
 * Queues the edits that keep a caption from outlasting a clip that is being shortened. A new
 * duration becomes a new end time, and the caption is then removed, trimmed or left alone
 * depending on how much of it remains. A trim first asks the sequence editor how far the end edge
 * may move. The queued steps go into the compound action the caller passes in.
 */
#include "StoryrailBay/StoryrailCaptionFitting.h"

#include "BE/ISelection.h"
#include "Dravo/TrimActions.h"
#include "Tesk/Fades.h"

namespace StoryrailBay {

namespace {

using BE::Ref;
using qelmediatypes::TickTime;

Ref<BE::ITrackItemSelection> SelectionOf(const Ref<BE::ITrackItem>& item) {
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(item);
    return selection;
}

}  // namespace

void FitCaptionToImageDuration(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& clip,
                               const Ref<BE::ITrackItem>& caption, TickTime duration,
                               const Ref<BE::ICompoundAction>& compound) {
    if (!sequence || !clip || !caption || !compound) return;
    const TickTime newEnd = clip->GetStart() + duration;
    // Only a shorter clip affects its caption; an equal or longer duration queues nothing.
    if (!(newEnd < clip->GetEnd())) return;
    FitCaptionToEnd(sequence, caption, newEnd, compound);
}

void FitCaptionToEnd(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& caption, TickTime newEnd,
                     const Ref<BE::ICompoundAction>& compound) {
    if (!sequence || !caption || !compound) return;
    const auto selection = SelectionOf(caption);
    // Less than one second of caption is removed outright: for a start at 10 s, a new end of 10.5
    // s removes it, while 11 s leaves exactly one second and goes on to the trim.
    if (!(caption->GetStart() < newEnd) || newEnd - caption->GetStart() < qelmediatypes::kTime_OneSecond) {
        const Ref<BE::ISequenceEditor> editor{sequence};
        if (!editor) throw qelcore::classref::NullInterfaceException();
        compound->AddAction(editor->CreateRemoveItemsAction(selection, false, BE::kMediaType_Video, false));
        return;
    }
    if (!(newEnd < caption->GetEnd())) return;
    Tesk::RemoveFadeInFadeOut(sequence, selection, compound);
    TrimCaptionEnd(sequence, caption, caption->GetEnd() - newEnd, compound);
}

void TrimCaptionEnd(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& caption, TickTime amount,
                    const Ref<BE::ICompoundAction>& compound) {
    if (!sequence || !caption || caption->GetType() == BE::kTrackItemType_Empty) return;
    const Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor) throw qelcore::classref::NullInterfaceException();
    const auto selection = SelectionOf(caption);
    // The end moves back: a negative change of the end edge.
    const TickTime allowed =
        editor->GetAllowedTrim(selection, 1, -amount, true, true, false, true, false, false, BE::kMediaType_Video, 0);
    // The editor may allow less than was asked for; its answer, not amount, is what gets applied,
    // and zero queues nothing.
    if (allowed == qelmediatypes::kTime_Zero) return;
    Dravo::SequenceActions::TrimItems(sequence, selection, qelmediatypes::kTime_Zero, allowed, true, true, false,
                                      false, true, true, compound);
}

}  // namespace StoryrailBay
