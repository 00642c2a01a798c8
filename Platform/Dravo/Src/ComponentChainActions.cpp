/*
 * Rotates the selected video clips by a quarter turn to the left or right. RotateSelectedClips
 * checks the selection, gathers one rotate action per component chain into a compound, and
 * executes that compound once, so the clips turn together.
 */
#include "Dravo/ComponentChainActions.h"

#include "BE/ISelection.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SequenceUtils.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::ComponentChainActions {

// The chain must not be null; RotateSelectedClips tests for it before calling.
BE::Ref<BE::IAction> RotateAction(const BE::Ref<BE::IComponentChain>& chain, bool left) {
    return chain->CreateRotateAction(left);
}

bool ExecuteRotateActions(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ICompoundAction>& compound,
                          bool left) {
    // The two escaped bytes are the degree sign in UTF-8. The space after them also ends the hex
    // escape, which would otherwise take in any hex digits that followed.
    const char* name = left ? "$$$/Dravo/RotateLeftActionName=Rotate 90\xC2\xB0 Left"
                            : "$$$/Dravo/RotateRightActionName=Rotate 90\xC2\xB0 Right";
    return ExecuteAction(BE::Ref<BE::IExecutor>{sequence}, BE::Ref<BE::IAction>{compound},
                         SequenceActions::kAction_Rotate, qelcore::config::Localizer::Get()->Localize(name));
}

bool RotateSelectedClips(const BE::Ref<BE::ISequence>& sequence, bool left) {
    if (!CanRotateSelectedClips(sequence)) return false;
    const BE::Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    const auto compound = qelcore::classref::CreateClassInstanceRef<BE::ICompoundAction>(BE::kCompoundActionClassID);
    if (!group || !compound) return false;
    for (const auto& item : group->GetItems(BE::kMediaType_Video))
        if (const BE::Ref<BE::IComponentOwner> owner{item}; owner && owner->GetComponentChain())
            compound->AddAction(RotateAction(owner->GetComponentChain(), left));
    // If no selected item had a chain, the compound is empty and nothing is executed, so no undo
    // step is asked for.
    return !compound->IsEmpty() && ExecuteRotateActions(sequence, compound, left);
}

// True means that the selection holds stills or video, not that a rotation will succeed:
// RotateSelectedClips can still find no chain to turn.
bool CanRotateSelectedClips(const BE::Ref<BE::ISequence>& sequence) {
    return sequence && (SequenceUtils::SelectionHasStills(sequence) ||
                        SequenceUtils::SelectionHasMediaType(sequence, BE::kMediaType_Video));
}

}  // namespace Dravo::ComponentChainActions
