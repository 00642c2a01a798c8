#pragma once
// What each kind of pop-up holds, one function per kind: the rows of its
// controls and the edits they run (PopupEdits.h, ScoreSettings.h).
#include "ContextualBay/ContextualPopup.h"
#include "Tesk/ContextualControls.h"

namespace ContextualBay {

// Fills the pop-up (after its Begin) for the launch; false when the launch
// names nothing to show (an item of another kind).
bool FillPopup(ContextualPopup& popup, const Tesk::ContextualLaunch& launch);

}  // namespace ContextualBay
