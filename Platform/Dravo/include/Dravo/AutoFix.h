#pragma once
// The automatic fix (a preset the content analysis picks for a clip). The
// analysis is outside this system: whether a fix is needed is settable;
// the fix action marks the clips fixed.
#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"

namespace Dravo::AutoFix {

bool IsAutoAnalysisForAutoFixDone(const BE::Ref<BE::ITrackItemSelection>& selection);
// A selected video clip needs the fix (and is not fixed yet).
bool CheckAutoFixRequired(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection);
// Every selected video clip was fixed.
bool CheckIfAutoFixedForAllItems(const BE::Ref<BE::ITrackItemSelection>& selection);
// The action that fixes the selected video clips; empty when none needs it.
BE::Ref<BE::IAction> CreateActionToApplyAutoFix(const BE::Ref<BE::ISequence>& sequence,
                                                const BE::Ref<BE::ITrackItemSelection>& selection);

namespace Testing {
struct AutoFixAnswers {
    bool analysisDone = true;
    bool required = false;  // what the analysis found for every clip
};
AutoFixAnswers& Answers();
void ResetAutoFix();
}  // namespace Testing

}  // namespace Dravo::AutoFix
