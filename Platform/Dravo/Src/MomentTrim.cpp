/*
 * Adds one break-apart action, made by the active sequence's editor, to the caller's compound
 * action; running that compound is left to the caller.
 */
#include "Dravo/MomentTrim.h"

#include "BE/ISequence.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"

namespace Dravo::MTUtils {

bool BreakApartMTTrackItem(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<BE::ICompoundAction>& compound) {
    BE::Ref<BE::ISequenceEditor> editor{GetActiveSequence()};
    if (!editor || !compound || !IsMTTrackItem(item)) return false;
    compound->AddAction(editor->CreateBreakApartAction(item));
    return true;
}

}  // namespace Dravo::MTUtils
