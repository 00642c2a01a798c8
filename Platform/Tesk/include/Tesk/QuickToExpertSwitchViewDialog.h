#pragma once
// Asks the user before the quick workspace is left for the expert one. The
// dialog is the platform's; its answer is scripted (Testing).
#include "BE/ISequence.h"

namespace Tuvex {
class OSWindow;
}

namespace Tesk {

class QuickToExpertSwitchViewDialog {
public:
    // False: the user declined and the switch should not happen.
    static bool LaunchQuickToExpertSwitchViewDialog(const BE::Ref<BE::ISequence>& sequence, Tuvex::OSWindow* parent);
};

namespace Testing {
// The next answers (true when none is scripted) and the count of launches.
void SetQuickToExpertAnswer(bool answer);
int GetQuickToExpertLaunchCount();
void ResetQuickToExpertDialog();
}  // namespace Testing

}  // namespace Tesk
