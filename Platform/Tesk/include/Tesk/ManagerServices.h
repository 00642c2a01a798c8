#pragma once
// Services of the handler-support library the workspace manager calls:
// automatic ducking and the progress dialog. The services are outside this
// system: calls are recorded (Dravo/Testing/CallLog.h) and answers are
// settable.
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "Dravo/TalecutManager.h"

namespace Tuvex {
class Commander;
}

namespace Tesk {

// Lowers the music under the dialogue of the sequence; true when it did.
bool PerformAutoDucking(const BE::Ref<BE::ISequence>& sequence);

class ProgressDialog {
public:
    static constexpr int kDialogID = 4500;
    // Runs the operation under a modal progress dialog; false when it failed
    // or the user cancelled.
    static bool DoProgressDialog(const qelcore::utility::PlatformString& title,
                                 const BE::Ref<Dravo::ITalecutProcessStoryOperation>& operation,
                                 Tuvex::Commander* parent, int dialogID);
};

namespace Testing {
void SetAutoDuckingResult(bool done);
void ResetManagerServices();
}  // namespace Testing

}  // namespace Tesk
