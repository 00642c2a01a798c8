// Default transitions, rotation, automatic fix, break apart, disc markers
// and the status checks of the clip commands.
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/IDVDMarkers.h"
#include "BackendSupport.h"
#include "Dravo/AutoFix.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/ComponentChainActions.h"
#include "Dravo/DVDMarkerActions.h"
#include "Dravo/EditOriginal.h"
#include "Dravo/MomentTrim.h"
#include "Dravo/SequenceUtils.h"
#include "Dravo/TransitionActions.h"
#include "Dravo/Trimwise.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "Tesk/Transitions.h"
#include "TransitionIndex.h"
#include "Tuvex/MessageBox.h"

namespace StoryrailBay::StoryrailBackend {

using namespace internal;

// Puts the default transition on each edit where one selected item meets another on the same
// track. With clips at 0 to 10, 10 to 20 and 20 to 30 all selected, the edits at 10 and 20
// qualify. With only the outer two selected, none does. The result is true even if nothing was
// applied.
bool ApplyDefaultTransition(SequenceRef sequence) {
    if (!sequence || !Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence)) return true;
    const auto group = SelectionGroup(sequence);
    // Every qualifying edge in one compound, so the command is one undo step.
    const auto compound = CreateCompound();
    for (const auto& item : group->GetAllItems()) {
        const BE::MediaType type = item->GetMediaType();
        const TickTime end = item->GetEnd();
        const auto track = TrackOf(sequence, type, item->GetTrackIndex());
        if (!track) continue;
        const auto next = track->GetTrackItem(BE::kTrackItemType_Clip, end);
        // The lookup at the item's end must give a different item that is also selected. A gap or
        // an unselected neighbour ends the work for this edge.
        if (!next || next == item || !group->Contains(next) || !Ref<BE::IClipTrackItem>{item}) continue;
        // Filled in through the pointer along with the transition. For other media types no
        // default is looked up, the transition stays null and the edge is skipped.
        TickTime duration = qelmediatypes::kTime_Zero;
        Ref<Varn::ITransitionModule> transition;
        if (type == BE::kMediaType_Audio || type == BE::kMediaType_Video)
            transition = Tesk::FindDefaultTransition(sequence, type, &duration);
        if (!transition) continue;
        const Ref<BE::ITrack> trackView{track};
        // The query takes the same values as the action created below. Any result other than zero
        // drops this edge only, and the remaining ones are still tried.
        if (Dravo::SequenceActions::QueryApplyTransition(sequence, trackView, transition, end, duration, 0.5f, false,
                                                         true, nullptr) != 0)
            continue;
        compound->AddAction(Dravo::SequenceActions::CreateApplyTransitionAction(sequence, trackView, transition, end,
                                                                                duration, 0.5f, false, true));
    }
    // An empty compound is not executed, so a selection without qualifying edges leaves no undo
    // step.
    if (!compound->IsEmpty())
        Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                             Dravo::SequenceActions::kAction_ApplyTransition,
                             Localize("$$$/Dravo/ApplyTransitionActionName=Apply Transition"));
    return true;
}

// A single clip is turned down because a transition here needs two selected items that meet. A
// true answer does not promise that such an edge exists, as that is found out only when the
// command runs.
bool CanApplyDefaultTransition(SequenceRef sequence) {
    return Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence) && !IsSingleClipSelection(sequence);
}

// Gives true on every path. A null sequence or an empty selection is treated as handled with
// nothing to do.
bool RotateSelection(SequenceRef sequence, bool left) {
    if (!sequence || !Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence)) return true;
    Dravo::ComponentChainActions::RotateSelectedClips(sequence, left);
    return true;
}

bool CanRotateSelection(SequenceRef sequence) { return Dravo::ComponentChainActions::CanRotateSelectedClips(sequence); }

bool ApplyAutoFix(SequenceRef sequence) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    if (SelectionGroup(sequence)->GetItemCount() == 0) return false;
    // Handed to the analysis and tested again further down: the message that no fix is needed
    // appears only if it is still true by then.
    bool flag = true;
    Dravo::CAUtils::DoContentAnalysisForTrackItems(selection, flag);
    // Checked after the analysis, in line with CanApplyAutoFix, which consults this check only
    // once the analysis is done. If a fix is required but no action can be made, the function
    // still returns true and shows no message.
    if (Dravo::AutoFix::CheckAutoFixRequired(sequence, selection)) {
        if (const auto action = Dravo::AutoFix::CreateActionToApplyAutoFix(sequence, selection))
            Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, action,
                                 Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset,
                                 Localize("$$$/Handlers/StoryrailHandler/AutoFixString=Apply Effect Preset"));
    } else if (flag) {
        Tuvex::MessageBoxW(
            Localize(
                "$$$/Handlers/StoryrailHandler/FixwiseNotRequiredDescStr= Fixwise did not find problems in this clip!"),
            Localize("$$$/Handlers/StoryrailHandler/FixwiseNotRequiredHeadingStr=Fixwise"), Tuvex::MBFlag::kOK,
            Tuvex::MBIcon::kInformation, Tuvex::MBResult::kNone, {}, {}, {});
    }
    return true;
}

bool CanApplyAutoFix(SequenceRef sequence) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    // Before the analysis it is not known whether a fix is needed, so the command stays available
    // and ApplyAutoFix runs the analysis itself.
    if (!Dravo::AutoFix::IsAutoAnalysisForAutoFixDone(selection)) return true;
    return Dravo::AutoFix::CheckAutoFixRequired(sequence, selection) &&
           !Dravo::AutoFix::CheckIfAutoFixedForAllItems(selection);
}

// Items that do not qualify are skipped rather than failing the command. False means nothing was
// broken apart. All qualifying items share one compound and so one undo step.
bool BreakApartMTItems(SequenceRef sequence) {
    if (!sequence || !Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence)) return false;
    const auto compound = CreateCompound();
    for (const auto& item : SelectionGroup(sequence)->GetAllItems())
        if (Dravo::MTUtils::IsMTTrackItem(item) && item->GetMediaType() == BE::kMediaType_Video)
            Dravo::MTUtils::BreakApartMTTrackItem(item, compound);
    if (compound->IsEmpty()) return false;
    Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound}, Dravo::MTUtils::kAction_ExplodeMT,
                         Localize("$$$/Handlers/Storyrail/DravoMTSmartExplodeActionName=Break Apart Trimwise"));
    return true;
}

// Uses the same item test as BreakApartMTItems. Both must change together, or the command would be
// offered for selections it cannot handle.
bool SelectionHasMTItems(SequenceRef sequence) {
    if (!Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence)) return false;
    const auto listing = SelectionGroup(sequence)->ShareAllItems();
    for (const auto& item : *listing)
        if (Dravo::MTUtils::IsMTTrackItem(item) && item->GetMediaType() == BE::kMediaType_Video) return true;
    return false;
}

namespace {
// Gives an empty reference for a null sequence, for anything but a single selected clip, and for a
// clip without a child clip. Callers need only test the result.
Ref<BE::IMasterClip> SingleSelectedMasterClip(const SequenceRef& sequence) {
    if (!sequence) return {};
    Ref<BE::ITrackItem> item;
    Ref<BE::ITrackItemGroup> group;
    if (!Dravo::SequenceUtils::IsSingleClipSelection(sequence, &item, &group, true) || !item) return {};
    const Ref<BE::IClipTrackItem> clip{item};
    // A selected item that passed the single-clip test but does not offer the clip interface is a
    // broken assumption, so it throws instead of returning empty.
    if (!clip) throw qelcore::classref::NullInterfaceException();
    const auto child = clip->GetChildClip();
    return child ? child->GetMasterClip() : nullptr;
}
}  // namespace

bool CanEditOriginal(SequenceRef sequence) {
    const auto master = SingleSelectedMasterClip(sequence);
    return master && Dravo::EditOriginal::CanEditOriginal(master);
}

bool EditOriginal(SequenceRef sequence) {
    const auto master = SingleSelectedMasterClip(sequence);
    // The test of CanEditOriginal is repeated here, so the command may be called without asking
    // first.
    if (!master || !Dravo::EditOriginal::CanEditOriginal(master)) return false;
    Dravo::EditOriginal::EditOriginal(master);
    return true;
}

namespace {
// A sequence that does not offer the marker owner interface leads to an exception, not to an empty
// result, for both functions below.
Ref<BE::IDVDMarkers> MarkersOf(const SequenceRef& sequence) {
    const Ref<BE::IDVDMarkerOwner> owner{sequence};
    if (!owner) throw qelcore::classref::NullInterfaceException();
    return owner->GetDVDMarkers();
}
}  // namespace

void RemoveAllDVDMarkers(SequenceRef sequence) {
    Dravo::DVDMarkerActions::RemoveAllSequenceMarkers(MarkersOf(sequence), sequence);
}

bool HasDVDMarkers(SequenceRef sequence) {
    return Dravo::DVDMarkerActions::GetNumberOfMarkers(MarkersOf(sequence)) != 0;
}

bool CanApplyFades(SequenceRef sequence, bool audioOnlyQualifies, bool videoOnlyQualifies) {
    if (!sequence) return false;
    const bool a = Dravo::SequenceUtils::SelectionHasMediaType(sequence, BE::kMediaType_Audio);
    const bool v = Dravo::SequenceUtils::SelectionHasMediaType(sequence, BE::kMediaType_Video);
    // Audio and video together qualify whatever the flags say, and neither gives false. With audio
    // alone audioOnlyQualifies decides, with video alone videoOnlyQualifies.
    return a ? (v || audioOnlyQualifies) : (v && videoOnlyQualifies);
}

// A null sequence or an empty selection gives true, since no item speaks against it. Callers that
// need at least one transition must check for that themselves.
bool SelectionHasOnlyTransitions(SequenceRef sequence) {
    if (!sequence) return true;
    const auto listing = SelectionGroup(sequence)->ShareAllItems();
    for (const auto& item : *listing)
        if (item->GetType() != BE::kTrackItemType_Transition) return false;
    return true;
}

bool CanApplyEffectsMaskCommand(SequenceRef sequence) {
    // Because SelectionHasOnlyTransitions is true for null and empty selections, the command
    // counts as applicable for them as well, and the lines below are reached only with a sequence
    // and at least one item.
    if (IsSingleClipSelection(sequence) || SelectionHasOnlyTransitions(sequence)) return true;
    return Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence) &&
           Dravo::EffectsMask::IsEffectsMaskedSelection(sequence->GetCurrentSelection());
}

Ref<BE::ITrackItem> FindTransitionAtEdit(const Ref<BE::IClipTrack>& track, TickTime editTime, bool afterOnly) {
    // Builds an index of the track for this one lookup. Code with many edits to check on one track
    // should build the index once and reuse it, as CollectTrackItemsUnderSelection does.
    return internal::FindTransitionAtEdit(TransitionIndex(track), editTime, afterOnly);
}

std::int32_t GetTransitionAlignmentKind(const Ref<BE::ITrackItem>& transition) {
    const Ref<BE::ITransitionTrackItem> view{transition};
    if (!view) throw qelcore::classref::NullInterfaceException();
    const float a = view->GetAlignment();
    // The comparison is exact and the numbering runs against the alignment: 0.0 gives 2, 1.0 gives
    // 0, and anything else, such as 0.5 or 0.99, gives 1.
    if (a == 0.0f) return 2;
    if (a == 1.0f) return 0;
    return 1;
}

}  // namespace StoryrailBay::StoryrailBackend
